#include "frmmenu.h"

#include "accessibility.h"
#include <world/telling.h>
#include "corestrings.h"
#include "fonts.h"
#include "imagebutton.h"
#include "languageswitch.h"
#include "picturebox.h"
#include "pictures.h"
#include "windowtexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Colour set directly: a style sheet of its own would cost the menu's first
// frame a second pass of style resolution.
void setColour(QLabel* label, QColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

FrmMenu::FrmMenu(QWidget* parent) : BorderlessWindow(QSize(324, 275), parent, false)
{
    setObjectName(QStringLiteral("frmMenu"));
    auto* image = new PictureBox(this, QStringLiteral("menuTitle"), QSize(309, 271));
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(0, 16, 309, 271);
    m_image = image;

    auto* title = new QLabel(this);
    m_title = title;
    title->setObjectName(QStringLiteral("Label3_0"));
    title->setFont(fonts::arialBlack());
    setColour(title, QColor(64, 64, 64));
    title->setAlignment(Qt::AlignCenter);
    title->move(12, 24);

    auto* credits = new QLabel(this);
    m_credits = credits;
    credits->setObjectName(QStringLiteral("Label3_5"));
    QFont small = fonts::courierNew();
    small.setPointSizeF(7);
    credits->setFont(small);
    setColour(credits, QColor(0x8a, 0x94, 0x9c));
    credits->move(24, 260);

    auto button = [this](const char* name, const char* picture, int y) {
        auto* b = new ImageButton(QString::fromLatin1(picture), QString(), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(248, y, 73, 33);
        return b;
    };
    m_cmdNew = button("cmdNew", "new", 24);
    m_cmdHelp = button("cmdHelp", "help", 56);
    m_cmdAbout = button("cmdAbout", "about", 88);
    m_cmdEnd = button("cmdEnd", "exit", 120);
    connect(m_cmdNew, &QAbstractButton::clicked, this, &FrmMenu::newGameRequested);
    connect(m_cmdHelp, &QAbstractButton::clicked, this, &FrmMenu::helpRequested);
    connect(m_cmdAbout, &QAbstractButton::clicked, this, &FrmMenu::aboutRequested);
    connect(m_cmdEnd, &QAbstractButton::clicked, this, &FrmMenu::exitRequested);

    // Under the buttons, only while a game is running.
    m_backHint = new QLabel(this);
    m_backHint->setObjectName(QStringLiteral("lblBack"));
    m_backHint->setGeometry(248, 156, 73, 30);
    m_backHint->setAlignment(Qt::AlignCenter);
    m_backHint->setFont(fonts::courierNew());
    m_backHint->setAutoFillBackground(true);
    QPalette hint = m_backHint->palette();
    hint.setColor(QPalette::Window, Qt::black);
    hint.setColor(QPalette::WindowText, QColor(0x8a, 0x94, 0x9c));
    m_backHint->setPalette(hint);
    m_backHint->hide();

    // Below the hint, where the hint's place stays free while no game runs.
    m_language = new LanguageSwitch(this);
    m_language->setObjectName(QStringLiteral("cmdLanguage"));
    m_language->setGeometry(248, 190, 73, 21);
    // A screen reader tells no change of a name (Qt 6.4 sends the object
    // where the new name belongs), so the switch says the language it
    // switched to, in that language, once everything speaks it.
    connect(m_language, &QAbstractButton::clicked, this, [this] {
        emit languageSwitchRequested();
        m_announcer->announce(m_language->accessibleName());
    });

    m_announcer = new Announcer(this);
    retranslate();
    titleStrip()->raise();
}

void FrmMenu::retranslate()
{
    setWindowTitle(shownQ(ui::title));
    setAccessibleName(shownQ(ui::menuWindow));
    m_image->setAccessibleName(shownQ(ui::menu::picture));
    m_image->setAccessibleDescription(qstr(world::pictureWords(nullptr, "menuTitle")));
    m_title->setText(shownQ(ui::menu::heading));
    m_title->adjustSize();
    m_credits->setText(shownQ(ui::menu::credits));
    m_credits->setAccessibleName(shownQ(ui::menu::creditsSpoken));
    m_credits->adjustSize();
    m_cmdNew->setWords(shownQ(ui::menu::newGame));
    m_cmdHelp->setWords(shownQ(ui::menu::help));
    m_cmdAbout->setWords(shownQ(ui::menu::about));
    m_cmdEnd->setWords(shownQ(ui::menu::exit));
    m_backHint->setText(shownQ(ui::menu::backHint));
    m_backHint->setToolTip(shownQ(ui::menu::backTip));
    m_backHint->setAccessibleName(shownQ(ui::menu::backSpoken));
    m_language->retranslate();
    // The menu's picture carries words too.
    update();
}

void FrmMenu::setGameRunning(bool running)
{
    m_backHint->setVisible(running);
    m_hintUntold = running;
    if (running && isActiveWindow())
        tellHint();
}

bool FrmMenu::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_hintUntold)
        tellHint();
    return BorderlessWindow::event(event);
}

// The hint is seen, not focused: a screen reader hears it once the menu has
// the keyboard and the reader has said where the focus is (a move of the
// focus would cut it off).
void FrmMenu::tellHint()
{
    m_hintUntold = false;
    QTimer::singleShot(0, this, [this] {
        if (m_backHint->isVisible() && isActiveWindow())
            m_announcer->announce(m_backHint->accessibleName() + QLatin1Char('.'));
    });
}

void FrmMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_backHint->isVisible()) {
        emit backToGameRequested();
        return;
    }
    BorderlessWindow::keyPressEvent(event);
}

// The icon and the style (tool tips) come right after the first frame, which
// shows neither: the window manager takes the icon up whenever it is set, and
// the first frame is spared making and sending it and resolving the style.
void FrmMenu::paintEvent(QPaintEvent* event)
{
    BorderlessWindow::paintEvent(event);
    if (!m_completed) {
        m_completed = true;
        QTimer::singleShot(0, this, [this] {
            setWindowIcon(pictures::icon(QStringLiteral("icon"), {GRAX_WINDOW_ICON_SIDES}));
            applyStyle();
            emit firstFrameShown();
        });
    }
}
