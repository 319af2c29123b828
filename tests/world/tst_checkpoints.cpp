/*
 * Tests the three save codes and the load and save buttons. Loading every code from seven starting
 * states must change exactly the values checkpointValues lists for that code and leave everything
 * else in the snapshot as it was. Further tests check which wounds a load keeps, that a slot file
 * with anything but an exact code changes nothing, which code saving writes at each stage, and
 * that a saved code survives into a new World over the same file. They also check that a load
 * clears the monitor flag and that an unusable store neither loads nor stops the game. The slot is
 * an INI file read through QSettings under the key Torvin/Save.
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <world/endings.h>

#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace fixture;

namespace {

// Where a load starts from.
enum Start {
    FreshGame,
    WoundedOnSecondFloor,
    DeadInTheNiche,
    AfterVictory,
    MutantFight,
    GeneralFight,
    PirateFight,
};

// Returns false when the state cannot be reached or its own check fails, so QVERIFY(prepare(...))
// fails the row rather than loading from the wrong state.
bool prepare(World& w, Start start)
{
    Game& g = w.g();
    switch (start) {
    case FreshGame:
        return true;
    case WoundedOnSecondFloor:
        // This start counts only if reaching CameraFooled has shown the left-arm wound, which the
        // wound test relies on.
        return w.reach(CameraFooled) && g.shpArmL.visible;
    case DeadInTheNiche:
        // Running out through the door in the niche must end in the game-over picture, so the load
        // starts from a defeat.
        return w.reach(Niche) && w.play(QStringLiteral("дверь"), QStringLiteral("выбежать"))
            && g.picGameOver.visible;
    case AfterVictory:
        // The victory is set up by calling world::Victory directly rather than by playing to the
        // end.
        world::Victory(g);
        return true;
    case MutantFight:
    case GeneralFight:
    case PirateFight:
        // A fight in progress: its picture over the place, its lists with the
        // fight placeholders, its own gauges moved, the hero wounded all over.
        if (!w.reach(CrystalFound))
            return false;
        // The place picture is hidden so the load has to show it again.
        g.picGame.visible = false;
        (start == MutantFight ? g.picMutant : start == GeneralFight ? g.picBoss : g.picPirat).visible = true;
        g.setObjects({&world::fight::head, &world::fight::chest});
        g.setActions({&world::fight::leftFist});
        // Every value set here differs from what a checkpoint restores, so a load that skipped any
        // of them would show up in the snapshot comparison.
        g.mutantHealth = 40;
        g.prgMHealth.setValue(40);
        g.prgBoss.setValue(120);
        g.prgHealth.setMax(1000);
        g.prgHealth.setValue(700);
        g.lblPHealth.width = 900.0f;
        for (Shown* wound : {&g.shpHead, &g.shpArmR, &g.shpPuzo, &g.shpArmL, &g.shpLegR, &g.shpLegL})
            wound->visible = true;
        // Confirms that setObjects left the fight placeholder showing in the object list.
        return qstr(g.cmbObj.shownText()) == shownQ(world::list::fightObject);
    }
    return false;
}

// The values a checkpoint sets; everything else must stay as it was.
QMap<QString, QString> checkpointValues(const QString& code)
{
    // Keys are snapshot keys, with booleans written as "1" and "0". These entries hold for every
    // code; each branch below adds the values of one checkpoint.
    QMap<QString, QString> v{
        {"log", "Игра загружена."},
        {"picGame", "1"}, {"picGameOver", "0"}, {"picVictory", "0"},
        // Taken down with the place picture, before the lists are set, so
        // the lists show the plain placeholders.
        {"picMutant", "0"}, {"picBoss", "0"}, {"picPirat", "0"},
        {"cmbObj.shownText()", "объект"}, {"cmbExe.shownText()", "действие"},
        {"prgHealth.Max", "100"},
        {"hasPistol", "1"}, {"hasBlueCrystal", "1"}, {"imgGem4", "1"},
        {"saveCode", code},
        {"cmdExe", "1"}, {"cmbObj.enabled", "1"}, {"cmbExe.enabled", "1"},
    };
    // Checkpoint 1 hides all six wounds and clears monitorWatched, while the other two codes leave
    // both untouched, which the wound test checks.
    if (code == code1) {
        v.insert({{"lblPlace", "наблюдение"}, {"lblStatus", "серийный убийца"}, {"picture", "imgVideo"},
                  {"prgStrong", "18"}, {"prgHealth", "100"}, {"kills", "4"},
                  {"cmbObj.shownItems()", "видео-наблюдение|главный монитор|дверь"},
                  {"cmbExe.shownItems()", "выйти|изменить|осмотреть"},
                  {"shpHead", "0"}, {"shpArmR", "0"}, {"shpPuzo", "0"},
                  {"shpArmL", "0"}, {"shpLegR", "0"}, {"shpLegL", "0"},
                  // The room is left only through the monitor.
                  {"monitorWatched", "0"}});
    } else if (code == code2) {
        v.insert({{"lblPlace", "3 этаж"}, {"lblStatus", "серийный убийца"}, {"picture", "imgLevel3"},
                  {"prgStrong", "18"}, {"prgHealth", "100"}, {"kills", "4"}, {"camerasRaised", "1"},
                  // The orange crystal is back in the laboratory.
                  {"hasOrangeCrystal", "0"}, {"imgGem2", "0"},
                  {"cmbObj.shownItems()", "коридор"}, {"cmbExe.shownItems()", "идти"}});
    } else {
        // This branch serves code3, the only other code the tests pass.
        v.insert({{"lblPlace", "кабинет"}, {"lblStatus", "уничтожитель"}, {"picture", "imgWindow"},
                  {"prgStrong", "100"}, {"prgHealth", "10"}, {"kills", "6"}, {"hasOrangeCrystal", "1"},
                  {"imgGem2", "1"}, {"imgGem3", "1"},
                  {"cmbObj.shownItems()", "дверь|сейф|труп"}, {"cmbExe.shownItems()", "зайти|осмотреть|открыть"}});
    }
    return v;
}

QString slotValue(const QString& path)
{
    // Yields an empty string when the file or the key is missing.
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Torvin/Save")).toString();
}

} // namespace

// Declaring Start as a metatype lets QTest::addColumn<Start> and QFETCH carry it.
Q_DECLARE_METATYPE(Start)

class TestCheckpoints : public QObject
{
    Q_OBJECT
private slots:
    void loadingAppliesTheCheckpointAndNothingElse_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("code");
        const std::pair<const char*, Start> starts[] = {
            {"fresh game", FreshGame},        {"wounded", WoundedOnSecondFloor},
            {"dead in the niche", DeadInTheNiche}, {"after the victory", AfterVictory},
            {"mutant fight", MutantFight},    {"general fight", GeneralFight},
            {"pirate fight", PirateFight},
        };
        const std::pair<const char*, QString> codes[] = {
            {"checkpoint 1", code1}, {"checkpoint 2", code2},
            {"checkpoint 3", code3},
        };
        // 3 codes × 7 starts give 21 rows, named like "checkpoint 2, mutant fight".
        for (const auto& [codeName, code] : codes)
            for (const auto& [startName, start] : starts)
                QTest::addRow("%s, %s", codeName, startName) << start << code;
    }

    void loadingAppliesTheCheckpointAndNothingElse()
    {
        QFETCH(Start, start);
        QFETCH(QString, code);
        World w;
        QVERIFY(prepare(w, start));
        QVERIFY(w.store.write(utf8(code)));
        const auto before = snapshot(w.g());

        w.g().clickLoad();

        const auto after = snapshot(w.g());
        const auto expected = checkpointValues(code);
        QStringList wrong;
        // Only keys in the after snapshot are walked; each must equal the checkpoint value where
        // one is listed and otherwise its value before the load.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const QString want = expected.contains(it.key()) ? expected.value(it.key()) : before.value(it.key());
            if (it.value() != want)
                wrong << it.key() + QLatin1String(" is ") + it.value() + QLatin1String(", not ") + want;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    void woundsSurviveCheckpointsTwoAndThreeOnly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("woundShown");
        QTest::newRow("checkpoint 1") << code1 << false;
        QTest::newRow("checkpoint 2") << code2 << true;
        QTest::newRow("checkpoint 3") << code3 << true;
    }

    // Starts where the left-arm wound is showing: checkpoint 1 hides it, and checkpoints 2 and 3
    // leave it shown.
    void woundsSurviveCheckpointsTwoAndThreeOnly()
    {
        QFETCH(QString, code);
        QFETCH(bool, woundShown);
        World w;
        QVERIFY(w.reach(CameraFooled));
        QVERIFY(w.g().shpArmL.visible);
        QVERIFY(w.store.write(utf8(code)));
        w.g().clickLoad();
        QCOMPARE(w.g().shpArmL.visible, woundShown);
    }

    // Only a stored code exactly as saved loads; nothing else may even give
    // the controls back after a defeat.
    void loadingWithoutAValidCodeChangesNothing_data()
    {
        // A null QByteArray means no file is written at all, which differs from the empty-value
        // row that writes a key with nothing in it.
        QTest::addColumn<QByteArray>("slotFile");
        QTest::newRow("no save file") << QByteArray();
        QTest::newRow("empty value") << QByteArray("[Torvin]\nSave=\n");
        QTest::newRow("code in capitals") << ("[Torvin]\nSave=" + code1.toUpper().toLatin1() + "\n");
        QTest::newRow("code capitalised")
            << ("[Torvin]\nSave=" + code2.left(1).toUpper().toLatin1()
                + code2.mid(1).toLatin1() + "\n");
        // The value is quoted so QSettings keeps the trailing space in the stored value.
        QTest::newRow("code with a trailing space") << ("[Torvin]\nSave=\"" + code3.toLatin1() + " \"\n");
        QTest::newRow("code under another key") << ("[Torvin]\nLoad=" + code1.toLatin1() + "\n");
        QTest::newRow("code outside the section") << ("Save=" + code1.toLatin1() + "\n");
        // Two codes joined by a comma are not one exact code; the check before the load confirms
        // the store does not read one.
        QTest::newRow("code in a list")
            << ("[Torvin]\nSave=" + code1.toLatin1() + ", " + code1.toLatin1() + "\n");
        QTest::newRow("unrelated text") << QByteArray("[Torvin]\nSave=hello\n");
    }

    void loadingWithoutAValidCodeChangesNothing()
    {
        QFETCH(QByteArray, slotFile);
        World w;
        QVERIFY(prepare(w, DeadInTheNiche));
        if (!slotFile.isNull()) {
            QFile file(w.slotPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(slotFile), slotFile.size());
        }
        // Before loading, the test confirms the store really reads no valid code, so the row tests
        // what it claims to.
        const QString stored = qstr(w.store.read());
        QCOMPARE(stored == code1 || stored == code2 || stored == code3,
                 false);
        const auto before = snapshot(w.g());
        w.g().clickLoad();
        QCOMPARE(differences(before, snapshot(w.g())), QStringList());
        // The controls taken away by the defeat in the niche stay disabled.
        QVERIFY(!w.g().cmdExe.enabled);
    }

    void savingWritesTheCodeOfTheCheckpointPlace_data()
    {
        // A row gives the stage to reach, whether the save button is forced on, and the slot value
        // expected after the click.
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("forceButton");
        QTest::addColumn<QString>("slot");
        // The slot holds checkpoint 3 beforehand, so an untouched slot shows.
        QTest::newRow("surveillance room") << Surveillance << false << code1;
        QTest::newRow("third floor on arrival") << ThirdFloor << false << code2;
        QTest::newRow("cell, button disabled") << Cell << false << code3;
        QTest::newRow("niche, button disabled") << Niche << false << code3;
        // Forcing the disabled button on still writes nothing at a place with no checkpoint.
        QTest::newRow("niche, button forced on") << Niche << true << code3;
        QTest::newRow("second floor, button forced on") << SecondFloor << true << code3;
    }

    void savingWritesTheCodeOfTheCheckpointPlace()
    {
        QFETCH(Stage, stage);
        QFETCH(bool, forceButton);
        QFETCH(QString, slot);
        World w;
        // The code is stored before the stage is reached, so rows that save nothing can be told
        // apart from rows that write checkpoint 3.
        QVERIFY(w.store.write(utf8(code3)));
        QVERIFY(w.reach(stage));
        if (forceButton)
            w.g().cmdSave.enabled = true;
        const auto before = snapshot(w.g());
        w.g().clickSave();
        // Saving shows nothing and changes nothing in the game.
        QCOMPARE(differences(before, snapshot(w.g())), QStringList());
        QCOMPARE(slotValue(w.slotPath()), slot);
    }

    void checkpointOneOutlivesTheProgram()
    {
        World first;
        QVERIFY(first.reach(Surveillance));
        first.g().clickSave();
        // On disk, not only in the settings cache of this process.
        QFile file(first.slotPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        QVERIFY(onDisk.contains("[Torvin]"));
        QVERIFY(onDisk.contains("Save=" + code1.toLatin1()));
        QVERIFY(first.play(QStringLiteral("главный монитор"), QStringLiteral("осмотреть")));
        QVERIFY(first.play(QStringLiteral("работники"), QStringLiteral("убить")));

        // A new run: a new store over the same file and a new game.
        World second(first.slotPath());
        Game& g = second.g();
        g.clickLoad();
        QCOMPARE(qstr(g.txtGame.text()), QStringLiteral("Игра загружена."));
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("наблюдение"));
        QCOMPARE(g.kills, qint16(4));
        // Saving is disabled again straight after loading in the surveillance room.
        QVERIFY(!g.cmdSave.enabled);

        // The game goes on from the room to the third floor: the steps of
        // the way through that the room's lists offer, in order.
        for (const auto& [object, action] : wayThrough())
            if (shownItems(g.cmbObj).contains(object) && shownItems(g.cmbExe).contains(action))
                QVERIFY(second.play(object, action));
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("3 этаж"));
        QVERIFY(g.picGame.visible && g.cmdSave.enabled);
    }

    // After the monitor the flag is set; a checkpoint 1 load must clear it,
    // or the hero could never leave the room again.
    void checkpointOneLetsTheHeroWatchTheMonitorAgain()
    {
        World w;
        QVERIFY(w.reach(Surveillance));
        w.g().clickSave();
        QVERIFY(w.play(QStringLiteral("главный монитор"), QStringLiteral("осмотреть")));
        QVERIFY(w.g().monitorWatched);

        w.g().clickLoad();
        QVERIFY(!w.g().monitorWatched);
        // After the load the monitor works as on a first visit: eight reply lines and a move to
        // the niche.
        QVERIFY(w.press(QStringLiteral("главный монитор"), QStringLiteral("осмотреть")));
        QCOMPARE(w.reply().size(), 8);
        QCOMPARE(shownQ(w.g().lblPlace), QStringLiteral("ниша"));
    }

    // Tests run as root, so the store is made unusable by paths that cannot
    // be a file rather than by permissions.
    void anUnusableStoreNeitherLoadsNorCrashes_data()
    {
        QTest::addColumn<bool>("underAFile");
        QTest::newRow("slot path is a folder") << false;
        QTest::newRow("slot path lies under a regular file") << true;
    }

    void anUnusableStoreNeitherLoadsNorCrashes()
    {
        QFETCH(bool, underAFile);
        // The temporary directory's own path is a folder, so the store has nowhere to write a
        // file. The second row puts the slot under a regular file, which cannot hold one either.
        QTemporaryDir elsewhere;
        QString path = elsewhere.path();
        if (underAFile) {
            QFile plain(elsewhere.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            path = plain.fileName() + QLatin1String("/slot.ini");
        }
        World w(path);
        QVERIFY(w.reach(Surveillance));
        // The store itself fails first: writing returns false and reading gives an empty string.
        QVERIFY(!w.store.write(utf8(code1)));
        QCOMPARE(w.store.read(), QString());

        auto before = snapshot(w.g());
        w.g().clickSave();
        w.g().clickLoad();
        // The failed save says so once; nothing else changes.
        QCOMPARE(w.reply(), QStringList{QStringLiteral("Сохранить игру не удалось.")});
        auto after = snapshot(w.g());
        // The log is dropped from both snapshots because it changed by that single line.
        before.remove(QStringLiteral("log"));
        after.remove(QStringLiteral("log"));
        QCOMPARE(differences(before, after), QStringList());
        // The game goes on.
        QVERIFY(w.press(QStringLiteral("видео-наблюдение"), QStringLiteral("изменить")));
        QVERIFY(w.g().camerasRaised);
    }
};

QTEST_GUILESS_MAIN(TestCheckpoints)
#include "tst_checkpoints.moc"
