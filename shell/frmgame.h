#pragma once

#include "borderlesswindow.h"

#include <QHash>
#include <QString>

#include <engine/text.h>

#include <functional>
#include <memory>

class Announcer;
class Game;
class ImageButton;
class LogView;
class PictureBox;
class QComboBox;
class QLabel;
class QTimer;
class bkCProg;
struct Shown;
namespace world {
class Teller;
}

// The game screen: a view over one game, which it owns and which lives
// exactly as long as the window. It shows the model's state and forwards the
// player's picks and clicks; it holds no rules.
class FrmGame : public BorderlessWindow
{
    Q_OBJECT
public:
    explicit FrmGame(std::unique_ptr<Game> game, QWidget* parent = nullptr);
    ~FrmGame() override;

    Game& game() { return *m_game; }
    // Every word and picture again, in the language now chosen, the log
    // already written included.
    void retranslate();

    // Controls by their names, for the shell and for tests.
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    LogView* txtGame() const { return m_txtGame; }
    QComboBox* cmbObj() const { return m_cmbObj; }
    QComboBox* cmbExe() const { return m_cmbExe; }
    ImageButton* cmdExe() const { return m_cmdExe; }
    QTimer* tmrNuke() const { return m_tmrNuke; }
    // What a screen reader was last told without a move of the focus.
    Announcer* announcer() const { return m_announcer; }

signals:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a control is called, kept so that a change of language says it
    // anew: its tooltip, the name a screen reader says (the tooltip when
    // none; no name when `nameless`, set elsewhere) and its description (the
    // tooltip when none).
    struct Words
    {
        QWidget* widget = nullptr;
        std::function<QString()> toolTip;
        const Text* spoken = nullptr;
        std::function<QString()> described;
        bool nameless = false;
    };
    template <typename W>
    W* add(W* widget, const QString& name, QRect geometry, std::function<QString()> toolTip = {});
    template <typename W>
    W* add(W* widget, const QString& name, QRect geometry, const Text& toolTip);
    Words* wordsOf(QWidget* widget);
    void buildControls();
    void refresh();
    void syncCombo(QComboBox* box, const struct ComboBox& model);
    // The names and descriptions that follow the game, and the news told.
    void refreshWords();

    std::unique_ptr<Game> m_game;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, const Shown*> m_shown; // controls whose visibility follows the model
    QList<Words> m_words;
    QList<std::pair<QLabel*, std::function<QString()>>> m_captions; // the gauges' captions

    PictureBox* m_picGame = nullptr;
    PictureBox* m_picNuke = nullptr;
    QLabel* m_lblPlace = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_lblPHealth = nullptr;
    QComboBox* m_cmbObj = nullptr;
    QComboBox* m_cmbExe = nullptr;
    ImageButton* m_cmdExe = nullptr;
    ImageButton* m_cmdSave = nullptr;
    ImageButton* m_cmdLoad = nullptr;
    ImageButton* m_cmdMenu = nullptr;
    LogView* m_txtGame = nullptr;
    QTimer* m_tmrNuke = nullptr;

    Announcer* m_announcer = nullptr;
    QLabel* m_lblObj = nullptr; // the lists' names for a screen reader
    QLabel* m_lblExe = nullptr;
    std::unique_ptr<world::Teller> m_teller; // what the player is told, decided by the game
    QStringList m_unheard;      // news from before the window was shown
    bool m_ended = false;       // an ending's picture was up at the last refresh
};
