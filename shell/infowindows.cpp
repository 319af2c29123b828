#include "infowindows.h"

#include "corestrings.h"
#include "fonts.h"
#include "imagebutton.h"
#include "picturebox.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

#include <world/telling.h>

namespace {

QLabel* label(QWidget* parent, const char* name, QRect geometry, const QString& text, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(align);
    QFont font = fonts::courierNew(bold);
    QString css = QStringLiteral("color: white; background: transparent; ") + fonts::courierNewCss(bold);
    // A one-line label whose text is a little too long for it gets a
    // slightly smaller size of the same face rather than losing its last
    // words; letters set closer would touch.
    if (geometry.height() < 2 * QFontMetricsF(font).lineSpacing()) {
        const qreal room = geometry.width() - 2;
        while (font.pointSizeF() > 6.5 && QFontMetricsF(font).horizontalAdvance(text) > room)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        if (font.pointSizeF() != fonts::courierNew(bold).pointSizeF())
            css += QStringLiteral(" font-size: %1pt;").arg(font.pointSizeF());
    }
    l->setFont(font);
    l->setStyleSheet(css);
    return l;
}

ImageButton* closeButton(BorderlessWindow* window, int y)
{
    auto* b = new ImageButton(QStringLiteral("close"), QStringLiteral("выход"), window);
    b->setObjectName(QStringLiteral("cmdEnd"));
    b->setGeometry(248, y, 73, 33);
    // Closing unloads the window; it is built anew the next time.
    QObject::connect(b, &QAbstractButton::clicked, window, &QWidget::close);
    // It closes this window; "выход" on its face would sound like leaving the game.
    b->setAccessibleName(QStringLiteral("закрыть"));
    b->setAccessibleDescription(QStringLiteral("закрыть окно"));
    // A dialog's text is read when it opens: its description is all of it,
    // for the ear (no dash for the screen reader to name).
    QStringList text;
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            text.append(l->text());
    window->setAccessibleDescription(qstr(world::forTheEar(utf8(text.join(QLatin1Char('\n'))))));
    return b;
}

} // namespace

InfoWindow::InfoWindow(QSize clientSize, QWidget* parent) : BorderlessWindow(clientSize, parent)
{
}

void InfoWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    BorderlessWindow::keyPressEvent(event);
}

FrmHelp::FrmHelp(QWidget* parent) : InfoWindow(QSize(324, 275), parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("помощь"));
    setAttribute(Qt::WA_DeleteOnClose);
    label(this, "Label2", {2, 16, 41, 17}, QStringLiteral("форма"), true);
    label(this, "Label1", {2, 32, 321, 33},
          QStringLiteral("Картинка нужна не столько для облегчения, сколько для декоративности."));
    label(this, "Label3", {2, 64, 321, 33},
          QStringLiteral("Индикатор здоровья показывает здоровье Гракса, а индикатор рядом - силу."));
    label(this, "Label5", {2, 104, 225, 17}, QStringLiteral("сохранение и загрузка"), true);
    label(this, "Label4", {2, 120, 321, 33},
          QStringLiteral("Сохранение возможно только в трёх местах, тогда кнопка сохранения будет работать как остальные."));
    label(this, "Label6", {2, 152, 321, 17}, QStringLiteral("Сохранятся можно только в один слот."));
    label(this, "Label7", {2, 168, 321, 57},
          QStringLiteral("Даже если что-то невыполнено, при загрузке будет установлено как выполненое. Также, все "
                         "ранения будут утеряны и после битвы с генералом здоровье будет равным 10."));
    label(this, "Label8", {2, 224, 321, 17}, QStringLiteral("При загрузке игры весь текст из текстового поля удаляется."));
    label(this, "Label9", {2, 240, 241, 33}, QStringLiteral("Лучше и интереснее проходить игру за один раз."));
    m_cmdEnd = closeButton(this, 240);
    titleStrip()->raise();
}

FrmAbout::FrmAbout(QWidget* parent) : InfoWindow(QSize(324, 178), parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("об игре"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* image = new PictureBox(this, QStringLiteral("aboutImage"));
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(8, 24, 100, 100);
    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(8, 24, 100, 100);
    frame->setStyleSheet(QStringLiteral("border: 1px solid white; background: transparent;"));

    label(this, "Label1_0", {112, 24, 209, 17}, QStringLiteral("сюжет и код"), true);
    label(this, "Label3_0", {112, 40, 209, 33}, QStringLiteral("авторы игры «Гракс»"));
    label(this, "Label1_1", {112, 72, 209, 17}, QStringLiteral("картинки"), true);
    label(this, "Label3_1", {112, 88, 209, 33}, QStringLiteral("нарисованы для этой игры"));
    label(this, "Label3_2", {0, 128, 324, 17}, QStringLiteral("Спасибо, что играете!"), false, Qt::AlignHCenter | Qt::AlignTop);
    m_cmdEnd = closeButton(this, 144);
    titleStrip()->raise();
}
