#include "infowindows.h"

#include "corestrings.h"
#include "fonts.h"
#include "imagebutton.h"
#include "picturebox.h"
#include "corestrings.h"
#include "windowtexts.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

#include <world/telling.h>

namespace {

// Sets a label's words in the game's face; a one-line label whose text is
// a little too long for it gets a slightly smaller size of the same face
// rather than losing its last words (letters set closer would touch).
void setLabelText(QLabel* l, const QString& text)
{
    const bool bold = l->property("bold").toBool();
    QFont font = fonts::courierNew(bold);
    QString css = QStringLiteral("color: white; background: transparent; ") + fonts::courierNewCss(bold);
    if (l->height() < 2 * QFontMetricsF(font).lineSpacing()) {
        const qreal room = l->width() - 2;
        while (font.pointSizeF() > 6.5 && QFontMetricsF(font).horizontalAdvance(text) > room)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        if (font.pointSizeF() != fonts::courierNew(bold).pointSizeF())
            css += QStringLiteral(" font-size: %1pt;").arg(font.pointSizeF());
    }
    l->setFont(font);
    if (l->styleSheet() != css)
        l->setStyleSheet(css);
    l->setText(text);
}

QLabel* label(QWidget* parent, const char* name, QRect geometry, const Text& text, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(align);
    l->setProperty("bold", bold);
    // The words are set by the window's retranslate(), from this text.
    l->setProperty("gameText", QVariant::fromValue(static_cast<const void*>(&text)));
    return l;
}

ImageButton* closeButton(BorderlessWindow* window, int y)
{
    auto* b = new ImageButton(QStringLiteral("close"), QString(), window);
    b->setObjectName(QStringLiteral("cmdEnd"));
    b->setGeometry(248, y, 73, 33);
    // Closing unloads the window; it is built anew the next time.
    QObject::connect(b, &QAbstractButton::clicked, window, &QWidget::close);
    return b;
}

} // namespace

InfoWindow::InfoWindow(QSize clientSize, const Text& title, QWidget* parent)
    : BorderlessWindow(clientSize, parent), m_title(title)
{
}

void InfoWindow::retranslate()
{
    setWindowTitle(shownQ(m_title));
    QStringList text;
    for (QLabel* l : findChildren<QLabel*>()) {
        if (const auto* words = static_cast<const Text*>(l->property("gameText").value<const void*>())) {
            setLabelText(l, shownQ(*words));
            text.append(l->text());
        }
    }
    // A dialog's text is read when it opens: its description is all of it,
    // for the ear (no symbol for the screen reader to name).
    setAccessibleDescription(qstr(world::spoken(utf8(text.join(QLatin1Char('\n'))))));
    // Its face says "выход", but it closes only this window: a screen
    // reader hears that, once, and no talk of leaving the game.
    if (auto* b = findChild<ImageButton*>(QStringLiteral("cmdEnd"))) {
        b->setWords(shownQ(ui::closeTip));
        b->setAccessibleName(shownQ(ui::close));
        b->setAccessibleDescription(QString());
    }
    update();
}

void InfoWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    BorderlessWindow::keyPressEvent(event);
}

FrmHelp::FrmHelp(QWidget* parent) : InfoWindow(QSize(324, 275), ui::help::title, parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    label(this, "Label2", {2, 16, 41, 17}, ui::help::screenHeading, true);
    label(this, "Label1", {2, 32, 321, 33}, ui::help::picture);
    label(this, "Label3", {2, 64, 321, 33}, ui::help::gauges);
    label(this, "Label5", {2, 104, 225, 17}, ui::help::savingHeading, true);
    label(this, "Label4", {2, 120, 321, 33}, ui::help::savePlaces);
    label(this, "Label6", {2, 152, 321, 17}, ui::help::oneSlot);
    label(this, "Label7", {2, 168, 321, 57}, ui::help::loadRules);
    label(this, "Label8", {2, 224, 321, 17}, ui::help::loadClears);
    label(this, "Label9", {2, 240, 241, 33}, ui::help::oneGo);
    m_cmdEnd = closeButton(this, 240);
    retranslate();
    titleStrip()->raise();
}

FrmAbout::FrmAbout(QWidget* parent) : InfoWindow(QSize(324, 178), ui::about::title, parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* image = new PictureBox(this, QStringLiteral("aboutImage"));
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(8, 24, 100, 100);
    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(8, 24, 100, 100);
    frame->setStyleSheet(QStringLiteral("border: 1px solid white; background: transparent;"));

    label(this, "Label1_0", {112, 24, 209, 17}, ui::about::storyHeading, true);
    label(this, "Label3_0", {112, 40, 209, 33}, ui::about::authors);
    label(this, "Label1_1", {112, 72, 209, 17}, ui::about::picturesHeading, true);
    label(this, "Label3_1", {112, 88, 209, 33}, ui::about::drawn);
    label(this, "Label3_2", {0, 128, 324, 17}, ui::about::thanks, false, Qt::AlignHCenter | Qt::AlignTop);
    m_cmdEnd = closeButton(this, 144);
    retranslate();
    titleStrip()->raise();
}
