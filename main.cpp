#include <engine/checkpointstore.h>
#include <engine/random.h>
#include <shell/shell.h>
#include <shell/theme.h>

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
