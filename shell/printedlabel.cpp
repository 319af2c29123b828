#include "printedlabel.h"

#include "pictures.h"

#include <QEvent>
#include <QPainter>

PrintedLabel::PrintedLabel(const QString& print, QWidget* parent) : QLabel(parent), m_print(print) {}

// The print was made at 96 dpi, where a point is 4/3 of a pixel; at any
// other resolution the text takes another size.
QImage PrintedLabel::print() const
{
    if (logicalDpiX() != 96 || logicalDpiY() != 96)
        return {};
    const qreal ratio = devicePixelRatioF();
    if (ratio != m_imageRatio) {
        m_image = pictures::printed(m_print, ratio);
        m_imageRatio = ratio;
    }
    return m_image;
}

bool PrintedLabel::showsPrint() const
{
    return !print().isNull();
}

QSize PrintedLabel::sizeHint() const
{
    const QImage p = print();
    return p.isNull() ? QLabel::sizeHint() : p.deviceIndependentSize().toSize();
}

QSize PrintedLabel::minimumSizeHint() const
{
    return showsPrint() ? sizeHint() : QLabel::minimumSizeHint();
}

bool PrintedLabel::event(QEvent* event)
{
    // On another screen the print may no longer fit, or fit again.
    if (event->type() == QEvent::ScreenChangeInternal) {
        updateGeometry();
        adjustSize();
    }
    return QLabel::event(event);
}

void PrintedLabel::paintEvent(QPaintEvent* event)
{
    const QImage p = print();
    if (p.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter(this).drawImage(0, 0, p);
}
