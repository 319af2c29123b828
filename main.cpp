#include <store/settingsfile.h>
#include <store/slottext.h>
#include <engine/random.h>
#include <shell/accessibility.h>
#include <shell/language.h>
#include <shell/shell.h>

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

// Long beside a registry's answer on a loaded machine (milliseconds), short
// beside Qt's own wait for one that hangs (25 s a call).
constexpr int kRegistryWaitMs = 1000;

// True when Qt would try only X11 or Wayland (the platforms named by
// QT_QPA_PLATFORM or -platform, or none, which means those two) and neither
// has a display named: Qt would then abort with advice to reinstall. Any
// other platform, such as offscreen, is left to Qt.
bool noDisplay(int argc, char** argv)
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        QByteArrayView argument(argv[i]);
        if (argument.startsWith("--"))
            argument = argument.sliced(1);
        if (argument == "-platform" && i + 1 < argc)
            platforms = argv[++i];
        else if (argument == "-display")
            return false; // X11's own way to name one
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    for (const QByteArray& entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed(); // "xcb:option" names xcb
        if (!name.isEmpty() && name != "xcb" && !name.startsWith("wayland"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (noDisplay(argc, argv)) {
        std::fputs("grax: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // Qt 6.4 decides once, when the first window asks, whether to talk to
    // screen readers, and never notices one started later: talk from the
    // start, unless the desktop's registry does not answer, which would
    // freeze every window for a minute and more. Nothing has asked yet.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") && a11y::registryAnswers(kRegistryWaitMs))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    a11y::watchScreenReader();
    // The player's choice, else the desktop's language; Qt's own texts
    // (the log's context menu) follow it.
    SettingsCheckpointStore languageStore({}, slottext::kLanguageKey);
    desktopLanguage::apply(desktopLanguage::initial(&languageStore));
    // The shell decides when the program ends: when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    ClockRandom random;
    SettingsCheckpointStore store;
    Shell shell(random, store, &languageStore);
    QObject::connect(&shell, &Shell::finished, &app, &QCoreApplication::quit);
    shell.start();
    return app.exec();
}
