#pragma once

#include "gaugevalue.h"
#include "messagelog.h"
#include "random.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CheckpointStore;

// A control that can be shown or hidden (pictures, crystals, wound marks).
struct Shown
{
    bool visible = false;
};

// A push button of the screen; only its enabled state matters to the game.
struct Button
{
    bool enabled = true;
};

// A combo box with an editable text field: its items and the text shown.
struct ComboBox
{
    QStringList items;
    QString text;
    bool enabled = true;
};

struct Timer
{
    bool enabled = false;
    int interval = 1000; // ms
};

// The pirate ship's condition bar; its width is kept in twips.
struct Bar
{
    static constexpr float twipsPerPixel = 15.0f;
    float width = 0.0f;
};

// The game screen as a model: every state variable of a game and the state of
// every control, with the operations through which the world changes them.
// It links Qt Core only and knows no place: the world fills the command
// chain, the checkpoints and the first scene. Windows are views over it.
class Game : public QObject
{
    Q_OBJECT
public:
    using Block = std::function<void(Game&)>;
    // Read when its block is reached in the chain.
    using Guard = std::function<bool(const Game&)>;
    struct Link
    {
        Guard guard;
        Block block;
    };

    static inline const QString objPlaceholder = QStringLiteral("объект");
    static inline const QString actPlaceholder = QStringLiteral("действие");
    static inline const QString fightObjPlaceholder = QStringLiteral("куда бить/стрелять");
    static inline const QString fightActPlaceholder = QStringLiteral("чем бить/стрелять");

    Game(RandomSource& random, CheckpointStore& store, QObject* parent = nullptr);

    // ---- state variables ------------------------------------------------
    bool cellOpened = false;
    bool cellClosed = false;
    bool guard1Dead = false;
    bool guard2Dead = false;
    bool hasCard = false;
    bool hasPistol = false;
    bool cameraFooled = false;
    bool guard3Dead = false;
    bool hasBlueCrystal = false;
    bool camerasRaised = false;
    bool monitorWatched = false;
    bool workersFooled = false;
    bool hasOrangeCrystal = false;
    bool professorSearched = false;
    bool generalSearched = false;
    bool safeOpened = false;
    qint16 kills = 0;
    qint16 mutantHealth = 0;
    qint16 hitRoll = 0;
    qint16 enemyMove = 0;
    qint16 nukeFrame = 0;
    QString saveCode;

    // ---- controls -------------------------------------------------------
    QString lblPlace;
    QString lblStatus;
    QString picGamePicture; // name of the hidden image whose picture picGame holds

    Shown picGame{true}, picMutant, picBoss, picPirat, picVictory, picGameOver;
    Shown imgGem1{true}, imgGem2, imgGem3, imgGem4, imgGem5, imgGem6;
    Shown shpHead, shpArmR, shpPuzo, shpArmL, shpLegR, shpLegL;
    Shown picNuke{true};
    int picNukeImage = -1; // index of the imgNuke frame shown, -1 while empty
    Timer tmrNuke;
    Bar lblPHealth;

    Button cmdExe, cmdSave{false}, cmdLoad, cmdMenu;
    ComboBox cmbObj, cmbExe;

    GaugeValue prgHealth, prgStrong, prgMHealth, prgBoss;
    MessageLog txtGame;

    // ---- reading the command --------------------------------------------
    const QString& place() const { return lblPlace; }
    bool objIs(const QString& text) const { return cmbObj.text == text; }
    bool actIs(const QString& text) const { return cmbExe.text == text; }
    bool fightShown() const;

    // ---- scene operations used by the world -----------------------------
    void setPlace(const QString& place) { lblPlace = place; }
    void setPicture(const QString& imageName) { picGamePicture = imageName; }
    // Clear the list, add the items in order, then set the text; the
    // placeholder guard makes the text the placeholder of the fight state.
    void setObjects(const QStringList& items, const QString& text = objPlaceholder);
    void setActions(const QStringList& items, const QString& text = actPlaceholder);
    void setRank(const QString& title) { lblStatus = title; }
    // Gauge change: read Value, write Value + delta; the gauge clamps it.
    void changeGauge(GaugeValue& gauge, int delta) { gauge.setValue(gauge.Value() + delta); }

    // ---- log ------------------------------------------------------------
    void entry(const QString& reply) { txtGame.addEntry(reply); }
    void top(const QString& text) { txtGame.addTop(text); }
    void replaceLog(const QString& text) { txtGame.replace(text); }
    // Paragraphs of one reply, top (latest) first: one entry for the last
    // paragraph and top paragraphs above it.
    void reply(const QStringList& paragraphsTopFirst);
    void noExe();

    // ---- rolls ----------------------------------------------------------
    double rnd() { return m_random.next(); }
    // scale × a uniform number in [0, 1), rounded to the nearest integer,
    // ties to even: 0 and scale are half as likely as the values between.
    qint16 roll(int scale);
    // The hero's roll: hitRoll := 10 × a uniform number, ties to even.
    int Uron();

    // ---- the player's input ---------------------------------------------
    // Picking an item from the drop-down: no change notification, so the
    // text is the item. False (and nothing changes) when the item is not in
    // the list or the list is disabled.
    bool chooseObj(const QString& item);
    bool chooseAct(const QString& item);
    // Typing into the edit field; the placeholder guard answers. False when
    // the list is disabled.
    bool typeObj(const QString& text);
    bool typeAct(const QString& text);

    // ---- the buttons and the timer ----------------------------------------
    void clickExe();
    void clickSave();
    void clickLoad();
    void tickNuke();

    // ---- wiring by the world --------------------------------------------
    // Appends a block to the command chain; a click runs the chain in the
    // order the blocks were added, each whose guard holds when reached.
    void addBlock(Guard guard, Block block);
    // The chain as added, for tests that put a recorder in a block's place.
    std::vector<Link>& chain() { return m_chain; }
    void setRankUpdate(Block update) { m_rankUpdate = std::move(update); }
    // What the save and load buttons do.
    void setCheckpoints(Block save, Block load)
    {
        m_save = std::move(save);
        m_load = std::move(load);
    }
    // Stops the current click: no later block runs (a defeat in one block
    // must not let another block act on the same object and action).
    void endCommand() { m_commandEnded = true; }

    CheckpointStore& store() { return m_store; }

signals:
    // After every operation the player can cause (click, pick, tick, load);
    // views refresh from the model then.
    void changed();
    // The first step of a click: the log takes the keyboard focus.
    void logFocusRequested();

private:
    void setComboText(ComboBox& box, const QString& text, bool objects);

    RandomSource& m_random;
    CheckpointStore& m_store;
    std::vector<Link> m_chain;
    Block m_rankUpdate;
    Block m_save;
    Block m_load;
    bool m_commandEnded = false;
};
