/*
 * Drives the shell's windows (the menu, the game window, help and about) through a Shell built
 * over a scripted random source and an in-memory store, and checks what the Qt widgets show and
 * what the announcer tells a screen reader. Each test builds its own Fixture, then either starts
 * the shell on the menu or opens a game at once. It then presses buttons or changes the Game model
 * directly and compares the widgets, the log view and the spoken text with the expected Russian
 * words. Window deletion is asynchronous, so tests hold QPointers and wait with QTRY until they
 * clear.
 */
#include <engine/text.h>
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/story.h>
#include <shell/accessibility.h>
#include <shell/borderlesswindow.h>
#include <shell/fonts.h>
#include <shell/frmgame.h>
#include <shell/frmmenu.h>
#include <shell/imagebutton.h>
#include <shell/infowindows.h>
#include <shell/logview.h>
#include <shell/picturebox.h>
#include <shell/shell.h>

#include <tests/support/autoplayer.h>
#include <tests/support/memorystore.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <world/telling.h>
#include <world/words.h>

#include <tests/support/screenchanges.h>

#include <QtTest>

namespace {

// One shell with its own random source and store per test; random and store are declared before
// shell so that they are built before it and destroyed after it, since the shell is given both at
// construction.
struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    Shell shell{random, store};
};

// The available geometry leaves out panels and docks, so this is the point a centred window's
// frame should sit on.
QPoint screenCentre()
{
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

bool centred(const QWidget* w)
{
    const QPoint centre = w->frameGeometry().center();
    // QRect::center rounds each axis down, so a frame and the screen area can differ by one pixel
    // in x and one in y; a summed tolerance of 2 covers both.
    return (centre - screenCentre()).manhattanLength() <= 2;
}

// Delivered synchronously with sendEvent, so the widget's handler has run when this returns; the
// global position is mapped from the target, so a handler working in screen coordinates sees the
// same offsets as the local ones. button is the one that changed, buttons the set still held.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT
private slots:
    // The words below are the Russian original, on any machine.
    void initTestCase() { QVERIFY(setLanguage("ru")); }
    // A fresh start shows only the menu: no game, help or about window, at 324 by 275, frameless
    // and centred.
    void startsOnTheMenuAlone()
    {
        Fixture f;
        f.shell.start();
        QVERIFY(f.shell.menu() && f.shell.menu()->isVisible());
        QVERIFY(!f.shell.game() && !f.shell.help() && !f.shell.about());
        QCOMPARE(f.shell.menu()->size(), QSize(324, 275));
        QVERIFY(f.shell.menu()->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(centred(f.shell.menu()));
    }

    // The first game window is built while the menu is shown, after its
    // first frame, and "новая игра" shows that window as a fresh game.
    void theFirstGameWindowIsReadyBeforeTheClick()
    {
        Fixture f;
        f.shell.start();
        // Scans all top-level widgets, so a game window the shell has built but not yet handed out
        // is found too.
        auto gameWindows = [] {
            QList<FrmGame*> found;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* g = qobject_cast<FrmGame*>(w))
                    found << g;
            return found;
        };
        QVERIFY(QTest::qWaitForWindowExposed(f.shell.menu()));
        // QTRY waits because the spare window is built only after the menu's first frame.
        QTRY_COMPARE(gameWindows().size(), 1);
        QPointer<FrmGame> spare = gameWindows().first();
        QVERIFY(!spare->isVisible());
        QVERIFY(!f.shell.game());

        f.shell.menu()->cmdNew()->click();
        // The click hands out the spare rather than building another, which the count of one at
        // the end confirms.
        QCOMPARE(f.shell.game(), spare.data());
        QVERIFY(spare->isVisible());
        QCOMPARE(shownQ(spare->game().lblPlace), QStringLiteral("камера"));
        // The expected log is built through MessageLog from the story's prologue, so it carries
        // the same separators and line breaks as the game's own log.
        MessageLog prologue;
        prologue.replace(story::prologue());
        QCOMPARE(qstr(spare->game().txtGame.text()), prologue.text());
        QCOMPARE(gameWindows().size(), 1);
    }

    void newGameClosesTheMenuAndDiscardsTheOldGame()
    {
        Fixture f;
        f.shell.start();
        f.shell.menu()->cmdNew()->click();
        QTRY_VERIFY(!f.shell.menu());
        QPointer<FrmGame> first = f.shell.game();
        QVERIFY(first && first->isVisible());
        // Marks the game with a kill count and a chosen object, so that the return to the menu can
        // be seen to keep them and a new game to reset them.
        first->game().kills = 3;
        first->game().chooseObj("охранник");

        static_cast<QAbstractButton*>(first->control(QStringLiteral("cmdMenu")))->click();
        QVERIFY(f.shell.menu());
        QVERIFY(f.shell.game() == first); // the game stays open and unchanged
        QCOMPARE(first->game().kills, qint16(3));
        QCOMPARE(qstr(first->game().cmbObj.shownText()), QStringLiteral("охранник"));

        f.shell.menu()->cmdNew()->click();
        // The old window is deleted later, not at the click, hence the wait for the QPointer to
        // clear.
        QTRY_VERIFY(!first);
        QVERIFY(f.shell.game());
        QCOMPARE(f.shell.game()->game().kills, qint16(0));
        QCOMPARE(qstr(f.shell.game()->game().cmbObj.shownText()), QStringLiteral("объект"));
    }

    void escapeInTheMenuBringsTheRunningGameBack()
    {
        Fixture f;
        f.shell.start();
        QPointer<FrmMenu> menu = f.shell.menu();
        // The back hint is shown only when there is a running game to return to.
        QVERIFY(!menu->backHint()->isVisibleTo(menu));
        QTest::keyClick(menu, Qt::Key_Escape); // no game yet: nothing happens
        QVERIFY(menu && menu->isVisible() && !f.shell.game());
        QVERIFY(menu->announcer()->text().isEmpty()); // no game, no hint

        menu->cmdNew()->click();
        QTRY_VERIFY(!menu);
        QPointer<FrmGame> game = f.shell.game();
        game->game().chooseObj("охранник");
        static_cast<QAbstractButton*>(game->control(QStringLiteral("cmdMenu")))->click();
        menu = f.shell.menu();
        QVERIFY(menu->backHint()->isVisibleTo(menu));
        // The hint is told once the menu has the keyboard.
        QApplication::setActiveWindow(menu);
        // QTRY because the hint is announced after activation is processed, not at setActiveWindow
        // itself.
        QTRY_COMPARE(menu->announcer()->text(), QStringLiteral("Вернуться к игре можно клавишей Escape."));
        QTest::keyClick(menu, Qt::Key_Escape);
        // Escape closes the menu asynchronously; the same game window comes back, not a new one.
        QTRY_VERIFY(!menu);
        QVERIFY(f.shell.game() == game && game->isVisible());
        QCOMPARE(qstr(game->game().cmbObj.shownText()), QStringLiteral("охранник")); // unchanged
    }

    void helpAndAboutOpenOnceAndComeBackCentred()
    {
        Fixture f;
        f.shell.start();
        f.shell.menu()->cmdHelp()->click();
        QPointer<FrmHelp> help = f.shell.help();
        QVERIFY(help && help->isVisible());
        // A second press while help is open returns the same window, and exactly one FrmHelp
        // exists among the top-level widgets.
        f.shell.menu()->cmdHelp()->click();
        QCOMPARE(f.shell.help(), help.data());
        int helps = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            helps += qobject_cast<FrmHelp*>(w) != nullptr;
        QCOMPARE(helps, 1);

        // Moved away from the centre so that the reopened window being centred shows it is new,
        // not the closed one shown again.
        help->move(help->pos() + QPoint(40, 30));
        help->cmdEnd()->click();
        // Reopened at once, before the closed one is gone: a new window.
        f.shell.menu()->cmdHelp()->click();
        QVERIFY(f.shell.help() && f.shell.help() != help);
        QVERIFY(f.shell.help()->isVisible());
        QVERIFY(centred(f.shell.help()));
        QTRY_VERIFY(!help);

        f.shell.menu()->cmdAbout()->click();
        QVERIFY(f.shell.about() && f.shell.about()->isVisible());
        QVERIFY(f.shell.help()->isVisible()); // both at once, with the menu
        QVERIFY(f.shell.menu()->isVisible());
    }

    void exitClosesEveryWindowAndEnds()
    {
        Fixture f;
        // Connected before start so that no finished emission can be missed; exactly one is
        // expected after the menu's exit button, with all four windows open.
        QSignalSpy finished(&f.shell, &Shell::finished);
        f.shell.start();
        f.shell.newGame();
        f.shell.showMenu();
        f.shell.showHelp();
        f.shell.showAbout();
        f.shell.menu()->cmdEnd()->click();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!f.shell.menu() && !f.shell.game() && !f.shell.help() && !f.shell.about());
    }

    void titleStripDragsOnlyWithTheLeftButtonAlone_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false;
    }
    void titleStripDragsOnlyWithTheLeftButtonAlone()
    {
        QFETCH(int, buttons);
        QFETCH(bool, moves);
        FrmHelp window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        QWidget* strip = window.titleStrip();
        const auto held = Qt::MouseButtons(buttons);
        // The button that changes is the left one whenever it is held, otherwise the single held
        // button; for "left and right" the left press arrives with the right already held, which
        // must not start a drag.
        const Qt::MouseButton first = (held & Qt::LeftButton) ? Qt::LeftButton : Qt::MouseButton(int(held));
        sendMouse(strip, QEvent::MouseButtonPress, QPoint(10, 5), first, held);
        sendMouse(strip, QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, held);
        sendMouse(strip, QEvent::MouseButtonRelease, QPoint(40, 25), first, Qt::NoButton);
        // The move from (10, 5) to (40, 25) is an offset of (30, 20), which the window follows
        // only for the left button alone.
        QCOMPARE(window.pos() != start, moves);
        if (moves)
            QCOMPARE(window.pos(), start + QPoint(30, 20));
    }

    void dragResumedAfterAnotherButtonStartsWhereTheCursorIs()
    {
        FrmHelp window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* strip = window.titleStrip();
        const QPoint start = window.pos();
        sendMouse(strip, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(strip, QEvent::MouseMove, QPoint(40, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window.pos(), start + QPoint(30, 0));
        const QPoint dragged = window.pos();
        // With the right button also held the drag pauses; the window stays where the first 30
        // pixels put it.
        sendMouse(strip, QEvent::MouseMove, QPoint(60, 5), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(window.pos(), dragged);
        // When the left button is alone again the grab point is taken afresh at x 70, so the
        // window does not jump; only the next move, from 70 to 80, shifts it by 10.
        sendMouse(strip, QEvent::MouseMove, QPoint(70, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window.pos(), dragged); // no jump back under the first grab point
        sendMouse(strip, QEvent::MouseMove, QPoint(80, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window.pos(), dragged + QPoint(10, 0));
    }

    void moveFormAcceptsOnlyTheLeftButtonState_data()
    {
        // The states are mouse-button masks with Qt's bit values: 1 left, 2 right, 4 middle, 3
        // left and right together, 0 nothing held; only 1 starts a move.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("starts");
        QTest::newRow("left") << 1 << true;
        QTest::newRow("right") << 2 << false;
        QTest::newRow("left and right") << 3 << false;
        QTest::newRow("middle") << 4 << false;
        QTest::newRow("none") << 0 << false;
    }
    void moveFormAcceptsOnlyTheLeftButtonState()
    {
        QFETCH(int, state);
        QFETCH(bool, starts);
        FrmAbout window;
        window.show();
        QCOMPARE(window.MoveForm(state), starts);
    }

    // The newest reply is at the top: whoever reads on from the caret
    // reads it first, not the oldest line of the game.
    void executeGivesTheLogTheFocusWithTheCaretOnTheNewestReply()
    {
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->cmbObj()->setFocus();
        // chooseObj and chooseAct act on the model directly; only the execute click goes through
        // the widgets and moves the focus to the log.
        QVERIFY(w->game().chooseObj("картофелина"));
        QVERIFY(w->game().chooseAct("осмотреть"));
        w->cmdExe()->click();
        QVERIFY(w->txtGame()->hasFocus());
        QCOMPARE(w->txtGame()->textCursor().position(), 0);

        // Coming back to the log from elsewhere, after reading down, finds
        // the caret there too, put back once the log lost the focus: it
        // does not move as the focus arrives, which a screen reader takes
        // as an arrival with nothing to say.
        QTextCursor end = w->txtGame()->textCursor();
        // Puts the caret at the end of the log while it has focus, then moves the focus away; the
        // log resets the caret to 0 once it loses focus, which QTRY waits for.
        end.movePosition(QTextCursor::End);
        w->txtGame()->setTextCursor(end);
        w->cmbObj()->setFocus();
        QTRY_COMPARE(w->txtGame()->textCursor().position(), 0);
        // Counts caret moves from here on: taking the focus back by Tab must cause none, the caret
        // is already at 0.
        QSignalSpy moved(w->txtGame(), &QPlainTextEdit::cursorPositionChanged);
        w->txtGame()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(moved.count(), 0);
        QCOMPARE(w->txtGame()->textCursor().position(), 0);
    }

    // A placeholder is no choice: the press is answered aloud. Outside a
    // fight nothing in the game answers it, so the log stays as it was.
    void executeWithAPlaceholderAsksForAChoiceInsteadOfWritingToTheLog_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("said");
        QTest::newRow("neither") << QString() << QString() << QStringLiteral("Выберите объект и действие.");
        QTest::newRow("no object") << QString() << QStringLiteral("осмотреть") << QStringLiteral("Выберите объект.");
        QTest::newRow("no action") << QStringLiteral("охранник") << QString() << QStringLiteral("Выберите действие.");
    }
    void executeWithAPlaceholderAsksForAChoiceInsteadOfWritingToTheLog()
    {
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QString, said);
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        // An empty column leaves that list on its placeholder; otherwise the item is chosen
        // through the model, with utf8 converting to the model's strings.
        if (!object.isEmpty())
            QVERIFY(w->game().chooseObj(utf8(object)));
        if (!action.isEmpty())
            QVERIFY(w->game().chooseAct(utf8(action)));
        const QString log = qstr(w->game().txtGame.text());
        // The log is captured before the press and must match afterwards exactly, while the
        // announcer carries the request for a choice.
        w->cmdExe()->click();
        QCOMPARE(qstr(w->game().txtGame.text()), log);
        QCOMPARE(w->announcer()->text(), said);
    }

    // In a fight the enemy takes his turn on every press, as the rules say,
    // even one with a placeholder; the hint is told with his answer.
    void aPlaceholderPressInAFightStillGivesTheEnemyHisTurn()
    {
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        Game& g = w->game();
        // Hiding the game picture and showing the mutant, then setting fight lists whose chosen
        // item is still the placeholder, puts the model into a fight without playing one.
        g.picGame.visible = false;
        g.picMutant.visible = true;
        g.setObjects({&world::fight::throat}, &world::list::whereToHit);
        g.setActions({&world::fight::claws}, &world::list::whatToHitWith);
        const QString log = qstr(g.txtGame.text());
        w->cmdExe()->click();
        QVERIFY(qstr(g.txtGame.text()) != log); // the mutant's turn
        // Only the first line of the announcement is checked: the hint comes first and the enemy's
        // answer follows it.
        QCOMPARE(w->announcer()->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Выберите, куда бить и чем бить."));
    }

    // After each operation a screen reader is told what changed on screen
    // besides the log, once, and nothing when nothing did.
    void eachChangeIsToldOnceAfterTheOperation_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        QTest::newRow("place") << "place" << QStringLiteral("Гракс на втором этаже. Длинный серый коридор.");
        QTest::newRow("rank") << "rank" << QStringLiteral("Теперь Гракс убийца.");
        QTest::newRow("wounds") << "wounds" << QStringLiteral("Ранены левое плечо и правая нога.");
        QTest::newRow("crystal") << "crystal" << QStringLiteral("Фиолетовый кристалл связи найден.");
        QTest::newRow("health") << "health" << QStringLiteral("Здоровье 42.");
        QTest::newRow("fighter") << "fighter" << QStringLiteral("Исправность истребителя 1000.");
        QTest::newRow("bomb") << "bomb" << QStringLiteral("Бомба тикает.");
    }
    void eachChangeIsToldOnceAfterTheOperation()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Game& g = w->game();
        // The prologue's announcement comes first; waiting for it keeps it out of the spy below.
        QTRY_VERIFY(!w->announcer()->text().isEmpty()); // the prologue
        // Changes the model for one row's change, with no operation run yet, so the spy created
        // next starts at zero.
        QVERIFY(screenchange::make(g, change));
        QSignalSpy said(w->announcer(), &Announcer::announced);
        QCOMPARE(said.count(), 0); // nothing until an operation ends
        QVERIFY(g.chooseObj("картофелина"));
        QCOMPARE(said.count(), 1);
        QVERIFY2(w->announcer()->text().startsWith(told), qPrintable(w->announcer()->text()));
        // A second operation with nothing else changed on screen tells nothing more, so the count
        // stays at 1.
        QVERIFY(g.chooseAct("бросить"));
        QCOMPARE(said.count(), 1);
    }

    // A whole game as a screen reader hears it: every press of execute is
    // told exactly once, and the last thing told is the ending's epilogue.
    void everyCommandToTheEndIsToldOnce_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<bool>("victory");
        QTest::newRow("a defeat") << quint64(1) << false;
        QTest::newRow("the victory") << quint64(2) << true;
    }
    void everyCommandToTheEndIsToldOnce()
    {
        QFETCH(quint64, seed);
        QFETCH(bool, victory);
        Fixture f;
        // The scripted random source with seed 1 leads the autoplayer to a defeat and with seed 2
        // to the victory.
        f.random.reseed(seed);
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Game& g = w->game();
        QTRY_VERIFY(!w->announcer()->text().isEmpty()); // the prologue
        int presses = 0;
        // Every execute press requests focus for the log, so this counts the presses made by the
        // autoplayer.
        g.logFocusRequested.connect([&] { ++presses; });
        QSignalSpy said(w->announcer(), &Announcer::announced);
        const autoplay::Outcome outcome = autoplay::playToTheEnd(g);
        QVERIFY(!outcome.stuck);
        QCOMPARE(g.picVictory.visible, victory);
        QCOMPARE(g.picGameOver.visible, !victory);
        // More than 20 presses shows a real game was played, not one that ended at once.
        QVERIFY(presses > 20);
        QCOMPARE(said.count(), presses);
        // The newest entry is the log's first line, split on CR LF, passed through world::spoken
        // as the announcer would say it.
        const QString newest = qstr(world::spoken(qstr(g.txtGame.text()).section(QStringLiteral("\r\n"), 0, 0).toStdString()));
        QVERIFY2(w->announcer()->text().contains(newest), qPrintable(newest));
        QVERIFY(!w->announcer()->text().contains(qstr(MessageLog::separator)));
        // The ending is heard last, once: its story from the log first, what
        // its picture shows and its verdict at the end.
        const QStringList lines = w->announcer()->text().split(QLatin1Char('\n'));
        const QString ending = victory ? QStringLiteral("Победа.") : QStringLiteral("Поражение.");
        // The verdict closes the last spoken line and appears exactly once among all the lines.
        QVERIFY2(lines.last().endsWith(ending), qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.filter(ending).size(), 1);
    }

    void logViewMirrorsTheLog()
    {
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        Game& g = w->game();
        g.entry(world::reply::notAllowed);
        g.txtGame.addEntry("снизу");
        g.txtGame.addTop("сверху");
        QString expected = qstr(g.txtGame.text());
        // The model's log uses CR LF while QPlainTextEdit returns plain text with LF, so the
        // expectation is converted first.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(w->txtGame()->toPlainText(), expected);
        // Undo is off, so replacing the whole text, as a load does, keeps no history of earlier
        // logs.
        QVERIFY(!w->txtGame()->document()->isUndoRedoEnabled());
        g.txtGame.replace("Игра загружена.");
        QCOMPARE(w->txtGame()->toPlainText(), QStringLiteral("Игра загружена."));
    }

    // The lists are plain drop-downs: a typed letter picks the first item
    // that starts with it, anything else leaves the list as it was, and the
    // placeholder is no item.
    void aTypedLetterPicksAnItemAndNothingElseGetsIn()
    {
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        QComboBox* list = w->cmbObj();
        QVERIFY(!list->isEditable());
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->placeholderText(), QStringLiteral("объект"));
        list->setFocus();
        QTest::keyClicks(list, QStringLiteral("x"));
        QCOMPARE(qstr(w->game().cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(list->currentIndex(), -1);
        // Waits past the keyboard input interval so that the combo box starts a new type-ahead
        // search instead of extending "x".
        QTest::qWait(QApplication::keyboardInputInterval() + 100); // a new search, not "xп"
        // Sent with Key_unknown and the letter as text, since a Cyrillic letter has no Qt key code
        // of its own.
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, QStringLiteral("п"), Qt::NoModifier);
        QCOMPARE(qstr(w->game().cmbObj.shownText()), QStringLiteral("переключатель"));
        QCOMPARE(list->currentText(), QStringLiteral("переключатель"));
        // From the placeholder the arrow key picks the first item, not the
        // second.
        w->game().typeObj("x");
        QCOMPARE(list->currentIndex(), -1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(qstr(w->game().cmbObj.shownText()), QStringLiteral("картофелина"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(qstr(w->game().cmbObj.shownText()), QStringLiteral("охранник"));
    }

    void screenFollowsTheModel()
    {
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        Game& g = w->game();
        g.picGame.visible = false;
        g.picPirat.visible = true;
        g.shpLegL.visible = true;
        g.imgGem5.visible = true;
        g.lblPHealth.width = 1050.0f;
        g.tmrNuke.enabled = true;
        g.tmrNuke.interval = 100;
        g.setPlace(world::place::space);
        g.cmdSave.enabled = true;
        g.setObjects({&world::fight::cockpit});
        // The model was changed field by field without an operation; the nuke tick counts as one
        // and pushes the whole model to the widgets.
        g.tickNuke(); // any operation refreshes the view
        QVERIFY(!w->control("picGame")->isVisibleTo(w));
        QVERIFY(w->control("picPirat")->isVisibleTo(w));
        QVERIFY(w->control("shpLegL")->isVisibleTo(w));
        QVERIFY(w->control("imgGem5")->isVisibleTo(w));
        // A model width of 1050 reads as five hits of eight left, and 140 × 5 / 8 = 87.5 shows as
        // 88 pixels.
        QCOMPARE(w->control("lblPHealth")->width(), 88); // five hits of eight left
        QVERIFY(w->tmrNuke()->isActive());
        QCOMPARE(w->tmrNuke()->interval(), 100);
        QCOMPARE(static_cast<QLabel*>(w->control("lblPlace"))->text(), QStringLiteral("космос"));
        QVERIFY(w->control("cmdSave")->isEnabled());
        QCOMPARE(w->cmbObj()->count(), 1);
        QCOMPARE(w->cmbObj()->placeholderText(), QStringLiteral("куда бить/стрелять"));
        QCOMPARE(w->cmbObj()->currentIndex(), -1);
        QCOMPARE(static_cast<PictureBox*>(w->control("picNuke"))->picture(), QStringLiteral("imgNuke2"));
    }

    // The bar's length is the share of hits the ship can still take: it
    // never empties while the ship flies on.
    void pirateBarShowsTheHitsStillNeeded_data()
    {
        // The model width is 2100 less 300 per hit; the rows expect 140 pixels times the hits
        // still needed over eight, rounded: one hit leaves 122.5, shown as 123, and seven leave
        // 17.5, shown as 18.
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("width");
        QTest::newRow("none") << 0 << 140;
        QTest::newRow("one") << 1 << 123;
        QTest::newRow("four") << 4 << 70;
        QTest::newRow("six") << 6 << 35;
        QTest::newRow("seven: the next destroys it") << 7 << 18;
    }
    void pirateBarShowsTheHitsStillNeeded()
    {
        QFETCH(int, hits);
        QFETCH(int, width);
        Fixture f;
        f.shell.newGame();
        FrmGame* w = f.shell.game();
        Game& g = w->game();
        g.picGame.visible = false;
        g.picPirat.visible = true;
        g.lblPHealth.width = 2100.0f - 300.0f * float(hits);
        g.tmrNuke.enabled = true;
        g.tickNuke(); // any operation refreshes the view
        QCOMPARE(w->control("lblPHealth")->width(), width);
    }

    void imageButtonsAnswerTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void imageButtonsAnswerTheKeyboard()
    {
        QFETCH(int, key);
        QWidget host;
        // A bare host window is enough; the button is tested apart from any game.
        auto* button = new ImageButton(QStringLiteral("exe"), QStringLiteral("выполнить"), &host);
        host.show();
        QApplication::setActiveWindow(&host);
        button->setFocus();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        // A disabled button ignores the same key and shows its disabled picture; StrongFocus lets
        // both Tab and a click give it focus.
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(button->pictureName(), QStringLiteral("btn_exe_disabled"));
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    }

    void textFontsCarryTheCyrillicWePrint()
    {
        const QString sample = QStringLiteral("ГРАКСЁЙЩЪЭЮЯгракёйщъэюя-…«»—");
        for (const QFont& font : {fonts::courierNew(), fonts::courierNew(true), fonts::arialBlack()}) {
            // QRawFont::fromFont resolves the face actually used, so a family that silently falls
            // back to another face is tested as that face.
            const QRawFont raw = QRawFont::fromFont(font);
            QVERIFY(raw.isValid());
            // Every letter and the punctuation (ellipsis, guillemets, dash) must be in that face
            // itself, not merely drawable through font fallback.
            for (QChar c : sample)
                QVERIFY2(raw.supportsCharacter(c), qPrintable(raw.familyName() + QStringLiteral(" lacks ") + c));
        }
    }
};

// QTEST_MAIN creates a full QApplication, which the widget tests need.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
