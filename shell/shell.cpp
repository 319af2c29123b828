#include "shell.h"

#include "accessibility.h"
#include "frmgame.h"
#include "frmmenu.h"
#include "infowindows.h"

#include "language.h"

#include <engine/checkpointstore.h>
#include <engine/game.h>
#include <engine/text.h>
#include <world/world.h>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

Shell::Shell(RandomSource& random, CheckpointStore& store, CheckpointStore* languageStore, QObject* parent)
    : QObject(parent), m_random(random), m_store(store), m_languageStore(languageStore)
{
}

void Shell::chooseLanguage(const std::string& code)
{
    if (code == language() || !desktopLanguage::apply(code))
        return;
    // Kept for the next start; the game goes on in the new language even
    // where it cannot be kept.
    if (m_languageStore)
        m_languageStore->write(code);
    if (m_menu)
        m_menu->retranslate();
    for (FrmGame* game : {m_game.data(), m_spareGame.data()})
        if (game)
            game->retranslate();
    if (m_help)
        m_help->retranslate();
    if (m_about)
        m_about->retranslate();
}

void Shell::switchLanguage()
{
    chooseLanguage(desktopLanguage::next());
}

Shell::~Shell()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_menu, m_game, m_about, m_help, m_spareGame})
        delete w;
}

void Shell::prepareFirstGame()
{
    m_sparePlanned = true;
    if (m_game || m_spareGame || m_finished)
        return;
    m_spareGame = new FrmGame(world::newGame(m_random, m_store));
    // One drawing off screen polishes every control and fills the caches of
    // pictures, gauges and text, so the window's first frame only copies.
    // Band by band into one small scratch: a whole window's worth of pixels
    // would only raise the program's peak memory.
    const int width = m_spareGame->width();
    const int band = 64;
    QPixmap scratch(QSize(width, band) * m_spareGame->devicePixelRatioF());
    scratch.setDevicePixelRatio(m_spareGame->devicePixelRatioF());
    for (int y = 0; y < m_spareGame->height(); y += band)
        m_spareGame->render(&scratch, QPoint(), QRegion(0, y, width, band));
}

FrmMenu* Shell::menu() const { return m_menu; }
FrmGame* Shell::game() const { return m_game; }
FrmHelp* Shell::help() const { return m_help; }
FrmAbout* Shell::about() const { return m_about; }

void Shell::watch(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, [this] {
        // Let the current handler finish (a new game opens its window right
        // after closing the menu) before deciding that nothing is left.
        QTimer::singleShot(0, this, [this] {
            checkFinished();
            keepKeyboard();
        });
    });
}

// A window that closes while it has the keyboard leaves the keyboard with
// no window where no window manager picks the next one: give it to the menu,
// else to the game, so play goes on without the mouse.
void Shell::keepKeyboard()
{
    if (m_finished || QApplication::activeWindow())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{m_menu, m_game, m_help, m_about}) {
        if (isOpen(w)) {
            w->activateWindow();
            return;
        }
    }
}

void Shell::checkFinished()
{
    if (!m_finished && !m_menu && !m_game && !m_help && !m_about) {
        m_finished = true;
        emit finished();
    }
}

// A window that was closed is hidden at once and deleted a moment later;
// until then it counts as closed.
bool Shell::isOpen(const QWidget* window)
{
    return window && window->isVisible();
}

void Shell::bringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void Shell::start()
{
    showMenu();
}

void Shell::showMenu()
{
    if (isOpen(m_menu)) {
        m_menu->setGameRunning(isOpen(m_game));
        bringToFront(m_menu);
        return;
    }
    m_menu = new FrmMenu;
    watch(m_menu);
    if (!m_sparePlanned)
        connect(m_menu, &FrmMenu::firstFrameShown, this, &Shell::prepareFirstGame);
    connect(m_menu, &FrmMenu::newGameRequested, this, &Shell::newGame);
    connect(m_menu, &FrmMenu::helpRequested, this, &Shell::showHelp);
    connect(m_menu, &FrmMenu::aboutRequested, this, &Shell::showAbout);
    connect(m_menu, &FrmMenu::exitRequested, this, &Shell::exit);
    connect(m_menu, &FrmMenu::languageSwitchRequested, this, &Shell::switchLanguage);
    connect(m_menu, &FrmMenu::backToGameRequested, this, &Shell::backToGame);
    m_menu->setGameRunning(isOpen(m_game));
    bringToFront(m_menu);
}

// The menu closes as "новая игра" closes it, and the game goes on as it was.
void Shell::backToGame()
{
    if (!isOpen(m_game))
        return;
    if (m_menu)
        m_menu->close();
    bringToFront(m_game);
}

void Shell::newGame()
{
    if (m_menu)
        m_menu->close();
    // Any game in progress is discarded without a question.
    if (m_game)
        delete m_game.data();
    // A screen reader keeps what it first learnt of a window, and Qt tells it
    // that a window shows but never that it became visible: the window built
    // in advance, hidden, would stay invisible to the reader's review for
    // good. With a reader, the game's window is built as it is shown.
    if (m_spareGame && a11y::screenReaderRunning())
        delete m_spareGame.data();
    // A game window built in advance is as fresh as a new one: nothing has
    // touched it.
    m_game = m_spareGame ? m_spareGame.data() : new FrmGame(world::newGame(m_random, m_store));
    m_spareGame = nullptr;
    watch(m_game);
    connect(m_game, &FrmGame::menuRequested, this, &Shell::showMenu);
    bringToFront(m_game);
}

void Shell::showHelp()
{
    if (!isOpen(m_help)) {
        m_help = new FrmHelp;
        watch(m_help);
    }
    bringToFront(m_help);
}

void Shell::showAbout()
{
    if (!isOpen(m_about)) {
        m_about = new FrmAbout;
        watch(m_about);
    }
    bringToFront(m_about);
}

void Shell::exit()
{
    // Nothing is asked and nothing is saved.
    delete m_spareGame.data();
    for (QWidget* w : std::initializer_list<QWidget*>{m_menu, m_game, m_about, m_help}) {
        if (w)
            w->close();
    }
}
