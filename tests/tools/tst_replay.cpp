#include <QJsonArray>
#include <QtTest>

#include <support/replayrun.h>

class TestReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFile::exists(qEnvironmentVariable("GRAX_REPLAY")), "replay tool not found"); }

    void freshGamePrintsTheWholeState()
    {
        QTemporaryDir config;
        const ReplayRun run = runReplay("# a comment\n\nnew\nstate\n", config);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), 1);
        const QJsonObject s = run.states.first();
        QCOMPARE(s.value("place").toString(), QStringLiteral("камера"));
        QCOMPARE(s.value("rank").toString(), QStringLiteral("заключённый"));
        QCOMPARE(s.value("obj").toObject().value("items").toArray().size(), 4);
        QCOMPARE(s.value("obj").toObject().value("text").toString(), QStringLiteral("объект"));
        QCOMPARE(s.value("act").toObject().value("enabled").toBool(), true);
        QVERIFY(s.value("log").toString().contains(QStringLiteral("\r\n- Эй, существо! На-ка, поешь!\r\n")));
        const QJsonObject vars = s.value("vars").toObject();
        QCOMPARE(vars.size(), 22);
        QCOMPARE(vars.value("hasPistol"), QJsonValue(false));
        QCOMPARE(vars.value("mutantHealth").toInt(), 100);
        QCOMPARE(vars.value("saveCode").toString(), QString());
        const QJsonObject health = s.value("gauges").toObject().value("prgHealth").toObject();
        QCOMPARE(health.value("value").toInt(), 100);
        QCOMPARE(health.value("max").toInt(), 100);
        QCOMPARE(s.value("gauges").toObject().value("prgBoss").toObject().value("max").toInt(), 200);
        const QJsonObject visible = s.value("visible").toObject();
        QCOMPARE(visible.size(), 19);
        QVERIFY(visible.value("picGame").toBool() && visible.value("imgGem1").toBool());
        QVERIFY(!visible.value("shpLegL").toBool());
        QCOMPARE(s.value("enabled").toObject().value("cmdSave"), QJsonValue(false));
        QCOMPARE(s.value("picture").toString(), QStringLiteral("imgKamera"));
        QVERIFY(s.value("nukePicture").isNull());
        QCOMPARE(s.value("tmrNuke").toObject().value("interval").toInt(), 1000);
        QCOMPARE(s.value("lblPHealth").toObject().value("width").toDouble(), 2100.0);
    }

    void picksTypingAndClicksReachTheGame()
    {
        QTemporaryDir config;
        const ReplayRun run = runReplay("new\nobj охранник\ntypeact убить\nstate\nact убить\nstate\n \t\nexe\nstate\nmenu\nstate\n",
                               config);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), 4);
        QCOMPARE(run.states[0].value("obj").toObject().value("text").toString(), QStringLiteral("охранник"));
        QCOMPARE(run.states[0].value("act").toObject().value("text").toString(), QStringLiteral("действие"));
        QCOMPARE(run.states[1].value("act").toObject().value("text").toString(), QStringLiteral("убить"));
        // Killing from the cell is refused with a reply on top of the log.
        const QString log = run.states[2].value("log").toString();
        QVERIFY(log.startsWith(QStringLiteral("Экстрасенсорные способности Гракса")));
        QVERIFY(log.endsWith(run.states[1].value("log").toString()));
        // The menu leaves the game exactly as it was.
        QCOMPARE(run.states[3], run.states[2]);
    }

    void malformedScriptsStopWithTheLineNumber_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("statesBefore");
        QTest::newRow("unknown command") << QByteArray("new\nstate\njump\n") << 3 << 1;
        QTest::newRow("item not in the list") << QByteArray("new\n\nobj дракон\n") << 3 << 0;
        QTest::newRow("item with a trailing space") << QByteArray("new\nobj охранник \n") << 2 << 0;
        QTest::newRow("command before new") << QByteArray("exe\n") << 1 << 0;
        QTest::newRow("roll out of range") << QByteArray("roll 0.5 1\n") << 1 << 0;
        QTest::newRow("roll not a number") << QByteArray("roll abc\n") << 1 << 0;
        QTest::newRow("roll without numbers") << QByteArray("roll\n") << 1 << 0;
        QTest::newRow("negative tick") << QByteArray("new\ntick -1\n") << 2 << 0;
        QTest::newRow("argument where none belongs") << QByteArray("new now\n") << 1 << 0;
        QTest::newRow("bad seed") << QByteArray("seed x\n") << 1 << 0;
    }
    void malformedScriptsStopWithTheLineNumber()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, line);
        QFETCH(int, statesBefore);
        QTemporaryDir config;
        const ReplayRun run = runReplay(script, config);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.states.size(), statesBefore);
        QVERIFY2(run.errors.startsWith(QStringLiteral("grax-replay: line %1: ").arg(line)), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
    }

    void loadWithAnEmptySlotChangesNothing()
    {
        QTemporaryDir config;
        const ReplayRun run = runReplay("new\nstate\nload\nstate\n", config);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), 2);
        QCOMPARE(run.states[1], run.states[0]);
    }

    void ticksRunOnlyWhileTheTimerIsOn()
    {
        QTemporaryDir config;
        const ReplayRun run = runReplay("new\ntick 5\nstate\n", config);
        QCOMPARE(run.status, 0);
        QVERIFY(run.states[0].value("nukePicture").isNull());
        QCOMPARE(run.states[0].value("vars").toObject().value("nukeFrame").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
