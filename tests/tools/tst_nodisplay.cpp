// The built game started where there is no display to open a window on.
#include <support/strings.h>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace {

const QString kNoDisplay =
    QStringLiteral("grax: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set\n");

struct GameRun
{
    bool finished = false;
    bool crashed = false;
    int status = -1;
    QString errors;
};

// Runs the game with no display variables, QT_QPA_PLATFORM as given (unset
// when null) and `display` as DISPLAY when it is not empty.
GameRun runGame(const QString& platform, const QStringList& arguments, const QString& display)
{
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isNull())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess process;
    process.setProcessEnvironment(env);
    // Where Qt gives up it aborts: no core file in the build folder.
    process.setChildProcessModifier([] {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    });
    process.start(QStringLiteral(GRAX_GAME), arguments);
    GameRun run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished)
        process.kill();
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.status = process.exitCode();
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class TestNoDisplay : public QObject
{
    Q_OBJECT
private slots:
    // Without a display the player learns why in one line, not from Qt's
    // advice to reinstall, and the status says it failed.
    void noDisplayIsSaidInOneLine_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no platform named") << QString() << QStringList();
        QTest::newRow("X11") << QStringLiteral("xcb") << QStringList();
        QTest::newRow("Wayland") << QStringLiteral("wayland") << QStringList();
        QTest::newRow("Wayland, else X11") << QStringLiteral("wayland;xcb") << QStringList();
        QTest::newRow("X11 with an option") << QStringLiteral("xcb:nodisplay") << QStringList();
        QTest::newRow("X11 on the command line") << QStringLiteral("offscreen")
                                                 << QStringList{QStringLiteral("--platform"), QStringLiteral("xcb")};
    }
    void noDisplayIsSaidInOneLine()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, arguments);
        const GameRun run = runGame(platform, arguments, QString());
        QVERIFY(run.finished);
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errors, kNoDisplay);
    }

    // A display that is named, or a platform that needs none, is Qt's to
    // open: the game does not claim there is no display. (Both fail in Qt
    // itself here; a working one would start the game and not end.)
    void aNamedDisplayOrAnotherPlatformIsLeftToQt_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::newRow("DISPLAY names a server that is not there") << QString() << QStringLiteral(":4093");
        QTest::newRow("a platform other than X11 or Wayland") << QStringLiteral("nosuchplatform") << QString();
    }
    void aNamedDisplayOrAnotherPlatformIsLeftToQt()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const GameRun run = runGame(platform, QStringList(), display);
        QVERIFY(run.finished);
        QVERIFY2(!run.errors.contains(QLatin1String("no display found")), qPrintable(run.errors));
        QVERIFY2(run.crashed || run.status != 1, qPrintable(run.errors));
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
