/*
 * Drives a World through the opening of the game (the cell, the switch, the two guards, the corpse
 * and the portal) by choosing an object and an action and clicking. After each click it checks the
 * reply lines, the flags, the place and status labels and both lists. The walkthrough runs in one
 * fixed order because each step needs the flags the one before set: the potato opens the cell, the
 * switch then closes it, the guards can be killed only after that, and the corpse that appears
 * with the second death holds the card the portal asks for. A table of refused or silent commands,
 * taken from several stages, checks that each one changes nothing but the log. Two short tests
 * check that the switch pressed from inside the cell opens nothing and that typed text is ignored.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

using namespace fixture;

// Every slot except the table-driven one builds its own World, so no flag set by one test reaches
// another.
class TestCell : public QObject
{
    Q_OBJECT
private slots:
    // Each step's expected lines go to mismatch, and the step passes only when it returns an empty
    // string. Steps cannot be reordered, since later replies depend on the flags earlier steps
    // left behind.
    void theWayOutOfTheCellAndAcrossTheFirstFloor()
    {
        World w;
        Game& g = w.g();
        // Block 2 runs in the click that brings the hero upstairs and must
        // find nothing to act on.
        QStringList seenByBlock2;
        // The floor2 block is wrapped, not replaced: the wrapper notes the texts both lists show
        // when it is entered and then calls world::floor2Block, so the real floor 2 behaviour
        // still runs.
        setBlock(g, world::block::floor2, [&](Game& game) {
            seenByBlock2 << qstr(game.cmbObj.shownText()) + QLatin1Char('+') + qstr(game.cmbExe.shownText());
            world::floor2Block(game);
        });

        // The first reply stands above the prologue, one separator between.
        const QString prologue = qstr(g.txtGame.text());
        QVERIFY(w.press("переключатель", "осмотреть"));
        QCOMPARE(qstr(g.txtGame.text()),
                 "На выключателе две кнопки. Сейчас светится красная." + crlf + separator + crlf + prologue);

        // The potato is the way out of the cell; the table's row for the switch pressed from
        // inside shows the switch cannot be reached from there.
        QVERIFY(w.press("картофелина", "бросить"));
        QCOMPARE(mismatch(w.reply(), {"На преключателе загорелась зелёная кнопка и решётки медленно поднялись.",
                                      "Гракс бросил картофелину сквозь решётку прямо в переключатель."}),
                 QString());
        // The cell is open but not yet closed again; the table's row for a guard killed before
        // closing depends on this state.
        QVERIFY(g.cellOpened);
        QVERIFY(!g.cellClosed);
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("1 этаж"));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("жулик"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgKamera"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"охранник", "переключатель", "портал"}));
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"бросить", "зайти", "нажать", "осмотреть", "убить"}));
        // The action list was not refilled, so its text stays for the later
        // tests of the same click, which find the object "объект".
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("бросить"));

        // The switch now reports green, so its light follows the open cell.
        QVERIFY(w.press("переключатель", "осмотреть"));
        QCOMPARE(mismatch(w.reply(), {"На выключателе две кнопки. Сейчас светится зелёная."}), QString());

        // Once the hero is outside, pressing the switch closes the cell and the light goes back to
        // red. Pressing it again gives the guard's alarm warning instead of opening the cell.
        QVERIFY(w.press("переключатель", "нажать"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(g.cellClosed);
        QVERIFY(w.press("переключатель", "осмотреть"));
        QCOMPARE(mismatch(w.reply(), {"На выключателе две кнопки. Сейчас светится красная."}), QString());
        QVERIFY(w.press("переключатель", "нажать"));
        QCOMPARE(mismatch(w.reply(), {"Если охранник заметит зелёный огонёк, то он тут же нажмёт на \"тревогу\"."}),
                 QString());

        // The first kill sets only guard1Dead and moves the status to "убийца". The object list
        // stays the same because the second guard still stands.
        QVERIFY(w.press("охранник", "убить"));
        QCOMPARE(mismatch(w.reply(), {ours, "- Чёртова лампа! Опять на моём дежурстве перегорела! Щас... выкручу...",
                                      "Гракс разбил лампу на стене и присел в получившейся тьме. Погасшая лампа "
                                      "привлекла охранника."}),
                 QString());
        QVERIFY(g.guard1Dead);
        QVERIFY(!g.guard2Dead);
        QCOMPARE(g.kills, qint16(1));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("убийца"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"охранник", "переключатель", "портал"}));

        // The second kill takes the kill count to 2 and the status to "серийный убийца".
        // "охранник" leaves the list, "труп" joins it, and the object text returns to its
        // placeholder.
        QVERIFY(w.press("охранник", "убить"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(g.guard2Dead);
        QCOMPARE(g.kills, qint16(2));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("серийный убийца"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"переключатель", "портал", "труп"}));
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));

        // With both guards dead the hero has moved away from the switch, so pressing it is
        // refused.
        QVERIFY(w.press("переключатель", "нажать"));
        QCOMPARE(mismatch(w.reply(), {"Гракс слишком далеко от переключателя."}), QString());

        // Neither the pistol nor the card is held until the corpse is searched.
        QVERIFY(!g.hasCard && !g.hasPistol);
        QVERIFY(w.press("труп", "осмотреть"));
        QCOMPARE(mismatch(w.reply(), {ours}), QString());
        QVERIFY(g.hasPistol);
        QVERIFY(g.hasCard);

        // No earlier click has reached the floor2 block. The portal click moves the hero, and that
        // same click runs block 2 exactly once with both lists already back at their placeholders.
        QVERIFY(seenByBlock2.isEmpty());
        QVERIFY(w.press("портал", "зайти"));
        QCOMPARE(mismatch(w.reply(), {"Гракс как раз заметил камеру наблюдения и присел за портал, дабы себя не "
                                      "обнаруживать.",
                                      ours, ours}),
                 QString());
        // sceneDiffers must find nothing that departs from the floor 2 scene.
        QCOMPARE(sceneDiffers(g, world::scene::floor2), QString());
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));
        QCOMPARE(seenByBlock2, (QStringList{"объект+действие"}));
        QCOMPARE(g.kills, qint16(2));
        QCOMPARE(shownQ(g.lblStatus), QStringLiteral("серийный убийца"));
        // The kills, the status and every flag of the first floor carry over to floor 2, and
        // saving stays disabled there.
        QVERIFY(!g.cmdSave.enabled);
        QVERIFY(g.cellOpened && g.cellClosed && g.guard1Dead && g.guard2Dead);
    }

    // Every row: the reply (none for silence) and no change but the log.
    void commandsThatChangeOnlyTheLog_data()
    {
        // Each row gives the stage to start from, the object and action to choose (an empty string
        // means nothing is chosen) and the exact reply lines the click must add.
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("reply");
        // Rows that use refused expect the single line notAllowed, given for any object and action
        // pair that has no entry.
        const QStringList refused{notAllowed};

        // With no action chosen the click is silent: it adds no reply lines at all.
        QTest::newRow("nothing picked in the cell") << Cell << "" << "" << QStringList();
        QTest::newRow("only an object picked") << Cell << "охранник" << "" << QStringList();
        QTest::newRow("switch pressed from inside the cell")
            << Cell << "переключатель" << "нажать" << QStringList{"Из-за решётки нельзя достать до переключателя."};
        QTest::newRow("potato looked at") << Cell << "картофелина" << "осмотреть" << QStringList{ours};
        QTest::newRow("guard looked at") << Cell << "охранник" << "осмотреть" << QStringList{ours};
        QTest::newRow("guard killed from the cell") << Cell << "охранник" << "убить" << QStringList{ours};
        QTest::newRow("portal looked at")
            << Cell << "портал" << "осмотреть"
            << QStringList{"Отличный портал, но перемещать может только на следующий этаж, то ли мощи не хватает, то "
                           "ли для лучшего контроля."};
        // These rows cover the order the walkthrough keeps: a kill before the cell is closed, the
        // portal while either guard lives, and the portal without the card each get a fixed
        // answer.
        QTest::newRow("guard killed before the cell is closed")
            << FirstFloor << "охранник" << "убить"
            << QStringList{"Сначала надо было закрыть камеру, так как заметя зелёный огонёк переключателя охранник "
                           "объявит тревогу."};
        QTest::newRow("portal while both guards live")
            << FirstFloor << "портал" << "зайти" << QStringList{"Портал охраняет второй охранник."};
        QTest::newRow("portal while the second guard lives")
            << Guard1Dead << "портал" << "зайти" << QStringList{"Портал охраняет второй охранник."};
        QTest::newRow("portal without the card")
            << Guard2Dead << "портал" << "зайти"
            << QStringList{"Портал не включен. Для того, чтобы его включить нужно пройти идентификацию по сетчатке "
                           "глаза и вставить карту."};
        // Once the corpse has been searched, searching again gives nothing more.
        QTest::newRow("corpses searched again")
            << CorpsesSearched << "труп" << "осмотреть" << QStringList{"У этих трупов больше нечего взять."};

        // The refused pairs are spread over the cell, the first floor and the state after the
        // second death, so each object is tried in a stage where it is listed.
        QTest::newRow("switch thrown") << Cell << "переключатель" << "бросить" << refused;
        QTest::newRow("switch entered") << Cell << "переключатель" << "зайти" << refused;
        QTest::newRow("switch killed") << Cell << "переключатель" << "убить" << refused;
        QTest::newRow("potato entered") << Cell << "картофелина" << "зайти" << refused;
        QTest::newRow("potato pressed") << Cell << "картофелина" << "нажать" << refused;
        QTest::newRow("potato killed") << Cell << "картофелина" << "убить" << refused;
        QTest::newRow("guard thrown") << Cell << "охранник" << "бросить" << refused;
        QTest::newRow("guard entered") << Cell << "охранник" << "зайти" << refused;
        QTest::newRow("guard pressed") << FirstFloor << "охранник" << "нажать" << refused;
        QTest::newRow("portal thrown") << Cell << "портал" << "бросить" << refused;
        QTest::newRow("portal entered from the cell") << Cell << "портал" << "зайти" << refused;
        QTest::newRow("portal pressed") << FirstFloor << "портал" << "нажать" << refused;
        QTest::newRow("portal killed") << FirstFloor << "портал" << "убить" << refused;
        QTest::newRow("corpse thrown") << Guard2Dead << "труп" << "бросить" << refused;
        QTest::newRow("corpse entered") << Guard2Dead << "труп" << "зайти" << refused;
        QTest::newRow("corpse pressed") << Guard2Dead << "труп" << "нажать" << refused;
        QTest::newRow("corpse killed") << Guard2Dead << "труп" << "убить" << refused;
    }

    void commandsThatChangeOnlyTheLog()
    {
        QFETCH(Stage, stage);
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QStringList, reply);
        // An empty result means the stage's state changed only by the log gaining exactly these
        // lines.
        QCOMPARE(onlyTheLogChanges(stage, object, action, reply), QString());
    }

    // The switch answer from inside the cell must not open anything: the
    // potato still works afterwards.
    void theCellStaysShutUntilThePotatoHits()
    {
        World w;
        // Both of these commands are refused from the cell. Afterwards the hero is still in
        // "камера" with no kills, and the potato then opens the cell as usual.
        QVERIFY(w.press("переключатель", "нажать"));
        QVERIFY(w.press("охранник", "убить"));
        QCOMPARE(shownQ(w.g().lblPlace), QStringLiteral("камера"));
        QCOMPARE(w.g().kills, qint16(0));
        QVERIFY(w.press("картофелина", "бросить"));
        QCOMPARE(shownQ(w.g().lblPlace), QStringLiteral("1 этаж"));
    }

    // A typed text, even one spelling a listed item, turns into the
    // placeholder and so never reaches the tables.
    void typedTextNeverReachesTheCommand()
    {
        World w;
        Game& g = w.g();
        // Both calls succeed, so the typed object text and the chosen action are really in place
        // before the click.
        QVERIFY(g.typeObj("картофелина"));
        QVERIFY(g.chooseAct("бросить"));
        const auto before = snapshot(g);
        g.clickExe();
        // Not even the log may change, so the click is entirely silent, and the cell stays shut.
        QCOMPARE(differences(before, snapshot(g)), QStringList());
        QVERIFY(!g.cellOpened);
    }
};

QTEST_GUILESS_MAIN(TestCell)
#include "tst_cell.moc"
