/*
 * Checks the Game engine from outside. A Fixture builds one Game over a ScriptedRandom and a
 * MemoryStore, sets the four placeholder words, and adds named blocks that append their names to
 * `ran` whenever the current place is theirs. Tests drive clicks, timer ticks and the dice, then
 * read back the run order, the log text, the shown widgets and the stored hit roll. Place guards
 * compare the address of a Text constant, so two places are told apart by identity, not spelling.
 * The last tests cover the state JSON, ScriptedRandom's queue and ClockRandom's spread of draws.
 */
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <engine/statejson.h>

#include <tests/support/memorystore.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Words of a made-up world.
constexpr Text a{"place", "a"}, b{"place", "b"}, nowhere{"place", ""};
// Items are spelt as the game's lists hold them: chooseObj and chooseAct accept only the exact
// text of a listed item, as onlyListItemsCanBeChosen shows.
constexpr Text guard{"object", "охранник"}, potato{"object", "картофелина"}, head{"object", "голова"};
constexpr Text throw_{"action", "бросить"}, pistol{"action", "пистолет"};
constexpr Text whereToShoot{"list", "куда стрелять"}, whatToHit{"list", "чем бить"};
// Placeholders: objectWord and actionWord are shown outside a fight, fightObject and fightAction
// while picBoss is visible; the Fixture passes them to setPlaceholders in that order.
constexpr Text objectWord{"list", "объект"}, actionWord{"list", "действие"};
constexpr Text fightObject{"list", "куда бить/стрелять"}, fightAction{"list", "чем бить/стрелять"};
// earlier and later are two paragraphs of one reply, written in the order they happen; notAllowed
// is a single log entry.
constexpr Text later{"", "later"}, earlier{"", "earlier"}, notAllowed{"", "Это действие недопустимо."};

// Member order matters: `game` is built in its default initializer from `random` and `store`,
// which are declared above it and so already exist.
struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    std::unique_ptr<Game> game = std::make_unique<Game>(random, store);
    QStringList ran; // names of the blocks that ran, in order

    // The placeholders must be set before any refill, since a list with nothing chosen shows the
    // placeholder of the moment.
    Fixture() { game->setPlaceholders({&objectWord, &actionWord, &fightObject, &fightAction}); }

    // A block named `name` that runs while the place is `place`.
    void add(const char* name, const Text& place, Game::Block also = {})
    {
        // The guard keeps a reference to `place`, so it must be one of the file's constants that
        // outlive the game; it matches by address, so even `nowhere` is its own place.
        game->addBlock(name, [&place](const Game& g) { return g.place() == &place; },
                       [this, name, also](Game& g) {
                           // The name is recorded before `also` runs, so a block that moves the
                           // hero or ends the command is still listed.
                           ran << name;
                           if (also)
                               also(g);
                       });
    }
};

} // namespace

class TestGame : public QObject
{
    Q_OBJECT
private slots:
    // Trace of the first click: place a, block 1 runs and moves to b; block 2's guard is read
    // again and fails; block 3 runs and moves back to a; 4 fails; 5 runs. Second click, from b: 1
    // and 2 fail, 3 runs and moves to a, 4 fails, 5 runs, and boss runs because picBoss is now
    // visible.
    void blocksRunInTheOrderAddedWithGuardsReadAnew()
    {
        // A block that moves the hero lets every later block of the new
        // place run in the same click; earlier blocks do not run again.
        Fixture f;
        Game& g = *f.game;
        g.setPlace(a);
        f.add("1", a, [](Game& game) { game.setPlace(b); });
        f.add("2", a);
        f.add("3", b, [](Game& game) { game.setPlace(a); });
        f.add("4", b);
        f.add("5", a);
        g.addBlock("boss", [](const Game& game) { return game.picBoss.visible; }, [&](Game&) { f.ran << "boss"; });
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"1", "3", "5"}));
        f.ran.clear();
        g.picBoss.visible = true;
        g.setPlace(b);
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"3", "5", "boss"}));
    }

    // endCommand skips block 5 although the hero is already in b, yet the rank update still runs.
    // On the next click the hero is still in b, so block 2 no longer matches and only 5 and the
    // rank run.
    void endCommandStopsLaterBlocksButNotTheRankUpdate()
    {
        Fixture f;
        Game& g = *f.game;
        g.setPlace(a);
        f.add("2", a, [](Game& game) { game.setPlace(b); game.endCommand(); });
        f.add("5", b);
        g.setRankUpdate([&](Game&) { f.ran << "rank"; });
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"2", "rank"}));
        // The next click is a command of its own again.
        f.ran.clear();
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"5", "rank"}));
    }

    // The block sees focus already at 1, so logFocusRequested fires before any block runs and the
    // rank update comes after all of them.
    void clickFocusesTheLogFirstAndRanksLast()
    {
        Fixture f;
        Game& g = *f.game;
        int focus = 0;
        g.logFocusRequested.connect([&] { ++focus; });
        g.addBlock("any", [](const Game&) { return true; },
                   [&](Game&) { f.ran << QStringLiteral("block, focus %1").arg(focus); });
        g.setRankUpdate([&](Game&) { f.ran << "rank"; });
        g.clickExe();
        QCOMPARE(f.ran, (QStringList{"block, focus 1", "rank"}));
    }

    // With cmdExe disabled, clickExe runs neither the block nor the rank update. Save starts
    // disabled, while load is not gated and runs its callback.
    void disabledButtonsDoNothing()
    {
        Fixture f;
        Game& g = *f.game;
        f.add("block", nowhere);
        f.game->setPlace(nowhere);
        g.setRankUpdate([&](Game&) { f.ran << "rank"; });
        g.setCheckpoints([&](Game&) { f.ran << "save"; }, [&](Game&) { f.ran << "load"; });
        g.cmdExe.enabled = false;
        g.clickExe();
        g.clickSave(); // disabled from the start
        QVERIFY(f.ran.isEmpty());
        g.clickLoad();
        QCOMPARE(f.ran, QStringList{"load"});
    }

    // Each row gives the placeholders expected in the two states, picked by whether picBoss is
    // visible.
    void placeholderGuardKeepsTypedTextOut_data()
    {
        QTest::addColumn<bool>("fight");
        QTest::addColumn<QString>("objText");
        QTest::addColumn<QString>("actText");
        QTest::newRow("outside a fight") << false << "объект" << "действие";
        QTest::newRow("during a fight") << true << "куда бить/стрелять" << "чем бить/стрелять";
    }
    // chooseObj accepts the listed item and typeObj and typeAct report success, yet the shown text
    // stays the placeholder. A refill's own placeholder argument is ignored too: the fight state
    // alone decides it.
    void placeholderGuardKeepsTypedTextOut()
    {
        QFETCH(bool, fight);
        QFETCH(QString, objText);
        QFETCH(QString, actText);
        Fixture f;
        Game& g = *f.game;
        g.setObjects({&guard});
        g.picBoss.visible = fight;
        QVERIFY(g.chooseObj("охранник"));
        QVERIFY(g.typeObj("охранник!"));
        QVERIFY(g.typeAct("убить"));  // typed, even if it is an item
        QCOMPARE(qstr(g.cmbObj.shownText()), objText);
        QCOMPARE(qstr(g.cmbExe.shownText()), actText);
        // A refill shows the placeholder of the moment, whatever text the
        // world asks for.
        g.setObjects({&head}, &whereToShoot);
        g.setActions({&pistol}, &whatToHit);
        QCOMPARE(qstr(g.cmbObj.shownText()), objText);
        QCOMPARE(qstr(g.cmbExe.shownText()), actText);
    }

    // A near spelling and the item with a trailing space are both refused and the placeholder
    // stays; the exact item is accepted and shown. With cmbExe disabled, choosing and typing both
    // fail.
    void onlyListItemsCanBeChosen()
    {
        Fixture f;
        Game& g = *f.game;
        g.setObjects({&potato, &guard});
        g.setActions({&throw_});
        QVERIFY(!g.chooseObj("картошка"));
        QVERIFY(!g.chooseObj("картофелина "));
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QVERIFY(g.chooseObj("картофелина"));
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("картофелина"));
        g.cmbExe.enabled = false;
        QVERIFY(!g.chooseAct("бросить"));
        QVERIFY(!g.typeAct("x"));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));
    }

    // An entry goes above the old text: the line, CRLF, 70 dashes, CRLF, then everything written
    // before.
    void anEntryIsClosedByTheSeparator()
    {
        Fixture f;
        Game& g = *f.game;
        g.txtGame.replace("before");
        const QString before = qstr(g.txtGame.text());
        g.entry(notAllowed);
        QCOMPARE(qstr(g.txtGame.text()), QStringLiteral("Это действие недопустимо.\r\n") + QString(70, '-')
                     + QStringLiteral("\r\n") + before);
    }

    // reply writes `earlier` as the entry and `later` on top of it, so one separator sits under
    // both.
    void replyPutsTheLatestParagraphOnTop()
    {
        // A passage is written in the order it happens; the log shows it
        // upwards.
        Fixture f;
        Game& g = *f.game;
        g.txtGame.replace("old");
        g.reply({earlier, later});
        QCOMPARE(qstr(g.txtGame.text()), QStringLiteral("later\r\nearlier\r\n") + QString(70, '-') + QStringLiteral("\r\nold"));
    }

    // The log holds guillemets, a quote, a backslash, a tab, U+0001, a character outside the basic
    // plane and CRLF; parsing the state JSON must give it back unchanged.
    void stateJsonKeepsAnyTextIntact()
    {
        // The log is arbitrary text: quotes, control characters and
        // characters beyond the basic plane must come back unchanged.
        Fixture f;
        const QString text = QStringLiteral("«Гракс» \"\\\t\u0001 ") + QString::fromUcs4(U"\U0001F680") + QStringLiteral("\r\n");
        f.game->txtGame.replace(utf8(text));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(stateJson(*f.game)), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.object().value("log").toString(), text);
        // The state JSON is one line: the log's line breaks are escaped, not written raw.
        QVERIFY(stateJson(*f.game).find('\n') == std::string::npos);
    }

    // Disabled, a tick leaves picNukeImage at -1 and nukeFrame at 0. Enabled, frames run 2, 3, 1
    // and repeat. After seven ticks the last shown is 2; a tick while disabled changes nothing, so
    // the next enabled tick shows 3.
    void bombShowsFrameTwoFirstThenCycles()
    {
        Fixture f;
        Game& g = *f.game;
        g.tickNuke(); // disabled: nothing
        QCOMPARE(g.picNukeImage, -1);
        QCOMPARE(g.nukeFrame, qint16(0));
        g.tmrNuke.enabled = true;
        QList<int> shown;
        for (int i = 0; i < 7; ++i) {
            g.tickNuke();
            shown << g.picNukeImage;
        }
        QCOMPARE(shown, (QList<int>{2, 3, 1, 2, 3, 1, 2}));
        // Stopping and starting again goes on from where it was.
        g.tmrNuke.enabled = false;
        g.tickNuke();
        g.tmrNuke.enabled = true;
        g.tickNuke();
        QCOMPARE(g.picNukeImage, 3);
    }

    // For each of the six pictures, showOnly must leave it visible and hide the other five.
    void exactlyOneOfTheSixPicturesIsShown()
    {
        Fixture f;
        Game& g = *f.game;
        Shown* frames[] = {&g.picGame, &g.picMutant, &g.picBoss, &g.picPirat, &g.picVictory, &g.picGameOver};
        for (Shown* frame : frames) {
            g.showOnly(*frame);
            for (Shown* other : frames)
                QCOMPARE(other->visible, other == frame);
        }
    }

    // changeGauge clamps into the gauge's range: 0 - 250 stops at 0 and 0 + 500 stops at the
    // default maximum of 100.
    void gaugeChangesStopAtTheLimits()
    {
        Fixture f;
        Game& g = *f.game;
        g.changeGauge(g.prgHealth, -250);
        QCOMPARE(g.prgHealth.Value(), 0);
        g.changeGauge(g.prgStrong, 500);
        QCOMPARE(g.prgStrong.Value(), 100);
    }

    // The roll is the uniform draw times ten rounded half to even, as each row's name traces: 2.5
    // goes to 2, 7.5 to 8, 0.5 to 0, 9.999 to 10.
    void heroRollRoundsTiesToEven_data()
    {
        QTest::addColumn<double>("uniform");
        QTest::addColumn<int>("roll");
        QTest::newRow("2.5 -> 2") << 0.25 << 2;
        QTest::newRow("7.5 -> 8") << 0.75 << 8;
        QTest::newRow("0.5 -> 0") << 0.05 << 0;
        QTest::newRow("2.6 -> 3") << 0.26 << 3;
        QTest::newRow("9.999 -> 10") << 0.9999 << 10;
        QTest::newRow("0 -> 0") << 0.0 << 0;
    }
    // Uron consumes the one queued roll, returns the rounded value and also stores it in hitRoll
    // as a qint16.
    void heroRollRoundsTiesToEven()
    {
        QFETCH(double, uniform);
        QFETCH(int, roll);
        Fixture f;
        QVERIFY(f.random.queue({uniform}));
        QCOMPARE(f.game->Uron(), roll);
        QCOMPARE(f.game->hitRoll, qint16(roll));
    }

    // queue is all or nothing: one value outside [0, 1) rejects the whole list. Queued rolls do
    // not use up the seeded stream, so after two queued draws `a` gives the same draw as `b`'s
    // first.
    void scriptedRollsComeFirstThenTheSeed()
    {
        ScriptedRandom a(7), b(7);
        QVERIFY(!a.queue({0.5, 1.0})); // 1.0 is outside [0, 1): nothing queued
        QCOMPARE(a.pending(), 0);
        QVERIFY(a.queue({0.5, 0.125}));
        QCOMPARE(a.next(), 0.5);
        QCOMPARE(a.next(), 0.125);
        QCOMPARE(a.next(), b.next()); // same seed, same stream
    }

    // Two thousand draws must all lie in [0, 1), all differ, and average within 0.05 of 0.5.
    void clockDiceGiveDistinctUniformDraws()
    {
        // Draws taken within the same microsecond must still differ.
        ClockRandom dice;
        QSet<double> seen;
        double sum = 0;
        for (int i = 0; i < 2000; ++i) {
            const double d = dice.next();
            QVERIFY(d >= 0.0 && d < 1.0);
            seen.insert(d);
            sum += d;
        }
        QCOMPARE(seen.size(), 2000);
        QVERIFY(qAbs(sum / 2000 - 0.5) < 0.05);
    }
};

// Runs the tests under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
