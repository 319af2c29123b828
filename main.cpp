#include <engine/checkpointstore.h>
#include <engine/random.h>
#include <shell/accessibility.h>
#include <shell/shell.h>
#include <shell/theme.h>

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // Qt 6.4 decides once, at start-up, whether to talk to screen readers,
    // and never notices one started later: talk from the start. It costs
    // no start-up time we could measure.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    a11y::watchScreenReader();
    QApplication::setApplicationName(QStringLiteral("Гракс"));
    // Qt's own texts (the log's context menu) in Russian too; without them
    // the game still runs, in English there.
    theme::installQtTranslations(app);
    // The shell decides when the program ends: when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    ClockRandom random;
    SettingsCheckpointStore store;
    Shell shell(random, store);
    QObject::connect(&shell, &Shell::finished, &app, &QCoreApplication::quit);
    shell.start();
    return app.exec();
}
