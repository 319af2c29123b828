#pragma once

#include <QObject>
#include <QPointer>

#include <string>

class CheckpointStore;
class FrmAbout;
class FrmGame;
class FrmHelp;
class FrmMenu;
class QWidget;
class RandomSource;

// Opens and closes the four windows. The program runs while at least one of
// them is open.
class Shell : public QObject
{
    Q_OBJECT
public:
    // `languageStore` keeps the player's choice of language, when given.
    Shell(RandomSource& random, CheckpointStore& store, CheckpointStore* languageStore = nullptr,
          QObject* parent = nullptr);
    ~Shell() override;

    void start();            // the main menu
    void newGame();          // "новая игра"
    void showMenu();         // "меню" on the game screen
    void backToGame();       // Escape in the menu while a game runs
    void showHelp();         // "помощь"
    void showAbout();        // "об игре"
    void exit();             // "выход"
    // The language of every window, the log already written included, kept
    // in the language store.
    void chooseLanguage(const std::string& code);
    void switchLanguage();   // «RU / EN»: the next language

    FrmMenu* menu() const;
    FrmGame* game() const;
    FrmHelp* help() const;
    FrmAbout* about() const;

signals:
    // No window is left: the program should end.
    void finished();

private:
    // The first game window is built while the player looks at the menu,
    // once the menu has been drawn (so that it costs the menu nothing), and
    // "новая игра" only has to show it.
    void prepareFirstGame();
    void watch(QWidget* window);
    void checkFinished();
    void keepKeyboard();
    static bool isOpen(const QWidget* window);
    static void bringToFront(QWidget* window);

    RandomSource& m_random;
    CheckpointStore& m_store;
    CheckpointStore* m_languageStore;
    QPointer<FrmMenu> m_menu;
    QPointer<FrmGame> m_game;
    QPointer<FrmHelp> m_help;
    QPointer<FrmAbout> m_about;
    QPointer<FrmGame> m_spareGame; // built, never shown, nothing played
    bool m_sparePlanned = false;
    bool m_finished = false;
};
