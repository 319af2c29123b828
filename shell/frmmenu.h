#pragma once

#include "borderlesswindow.h"

class Announcer;
class ImageButton;
class LanguageSwitch;
class PictureBox;
class QLabel;

// The main menu: new game, help, about and exit.
class FrmMenu : public BorderlessWindow
{
    Q_OBJECT
public:
    explicit FrmMenu(QWidget* parent = nullptr);
    ImageButton* cmdNew() const { return m_cmdNew; }
    ImageButton* cmdHelp() const { return m_cmdHelp; }
    ImageButton* cmdAbout() const { return m_cmdAbout; }
    ImageButton* cmdEnd() const { return m_cmdEnd; }
    LanguageSwitch* cmdLanguage() const { return m_language; }
    // Every word and picture again, in the language now chosen.
    void retranslate();
    // While a game is running, Escape brings it back; a hint line says so.
    void setGameRunning(bool running);
    QLabel* backHint() const { return m_backHint; }
    // What a screen reader was last told without a move of the focus.
    Announcer* announcer() const { return m_announcer; }

signals:
    void newGameRequested();
    void helpRequested();
    void aboutRequested();
    void exitRequested();
    // «RU / EN»: the next language.
    void languageSwitchRequested();
    // Escape while a game is running.
    void backToGameRequested();
    // Once, right after the window's first frame.
    void firstFrameShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void tellHint();

    bool m_completed = false; // icon and style set
    ImageButton* m_cmdNew;
    ImageButton* m_cmdHelp;
    ImageButton* m_cmdAbout;
    ImageButton* m_cmdEnd;
    QLabel* m_backHint;
    LanguageSwitch* m_language;
    PictureBox* m_image;
    QLabel* m_title;
    QLabel* m_credits;
    Announcer* m_announcer;
    bool m_hintUntold = false; // the menu opened over a game and has not had the keyboard since
};
