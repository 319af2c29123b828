/*
 * Paints a captionless button from one of four pictures chosen by its state, with hover tracked
 * through enter and leave events and a dotted frame while it has focus. Return and Enter click it;
 * every other key goes to the base button.
 */
#include "imagebutton.h"

#include "pictures.h"

#include <QKeyEvent>
#include <QPainter>

ImageButton::ImageButton(const QString& name, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), m_name(name)
{
    setWords(toolTip);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(sizeHint());
}

void ImageButton::setWords(const QString& toolTip)
{
    // A name set again unchanged would still be news to a screen reader.
    if (this->toolTip() != toolTip)
        setToolTip(toolTip);
    if (accessibleName() != toolTip)
        setAccessibleName(toolTip);
    if (accessibleDescription() != toolTip)
        setAccessibleDescription(toolTip);
    update();
}

QString ImageButton::pictureName() const
{
    // Disabled outranks pressed, and pressed outranks hovered: a pressed button named "new" under
    // the mouse draws "btn_new_down".
    const char* state = !isEnabled() ? "disabled" : isDown() ? "down" : m_hovered ? "flat" : "normal";
    return QStringLiteral("btn_%1_%2").arg(m_name, QLatin1String(state));
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black first, so any see-through part of the picture shows black.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, pictures::get(pictureName(), size(), devicePixelRatioF()));
    if (hasFocus()) {
        QPen pen(QColor(0x5f, 0xd7, 0xe6), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ImageButton::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so holding Enter clicks once.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event); // Space
}

void ImageButton::enterEvent(QEnterEvent* event)
{
    // pictureName reads this flag; update() repaints with the flat picture.
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
