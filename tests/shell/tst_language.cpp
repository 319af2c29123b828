/*
 * Tests choosing, switching and keeping the game's language, and what the windows show and speak
 * in it. The default comes from locale variables, looked up through an injected function or the
 * real environment, and a kept choice in a store wins over it. Each Fixture builds a Shell over
 * two memory stores, one for the save slot and one for the language. wordsOf gathers every string
 * a window shows or reports to accessibility, and withCyrillic picks out those with Russian
 * letters. The settings-file tests run real stores over a temporary file and compare its bytes
 * before and after a switch.
 */
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <engine/text.h>
#include <shell/accessibility.h>
#include <shell/frmgame.h>
#include <shell/frmmenu.h>
#include <shell/imagebutton.h>
#include <shell/infowindows.h>
#include <shell/language.h>
#include <shell/languageswitch.h>
#include <shell/logview.h>
#include <shell/shell.h>
#include <store/settingsfile.h>
#include <store/slottext.h>
#include <world/words.h>

#include <tests/support/autoplayer.h>
#include <tests/support/memorystore.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

// Matches one character of the Unicode Cyrillic block, U+0400 to U+04FF; a single match anywhere
// marks a string as not English.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// Members are built in declaration order before the constructor body runs, so the Shell exists
// before apply sets the language. The Shell is declared last and destroyed first, so the stores it
// holds outlive it.
struct Fixture
{
    // Tests that do not name a language get Russian.
    Fixture(const char* code = "ru") { desktopLanguage::apply(code); }
    // Runs before the members are destroyed, so Russian is restored while the shell still exists;
    // the next test then starts from the same language.
    ~Fixture() { desktopLanguage::apply("ru"); }
    ScriptedRandom random;
    MemoryStore store;
    // Kept apart from the save slot so a test can check that a switch writes here and never to
    // store.
    MemoryStore languageStore;
    Shell shell{random, store, &languageStore};
};

// Every word a window shows or gives a screen reader: titles, texts, list
// items and placeholders, tooltips, names and descriptions (as the widgets
// hold them and as a screen reader is told them), and the last announcement.
QStringList wordsOf(QWidget* window)
{
    QStringList out;
    // findChildren returns only descendants, so the window is put first to include its own title;
    // its entries read like "frmMenu.frmMenu: ...".
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // The "window.widget: " prefix makes each entry findable by an exact string, as in
        // "frmGame.cmdExe: выполнить".
        const QString where = window->objectName() + QLatin1Char('.') + w->objectName() + QStringLiteral(": ");
        QStringList words = {w->windowTitle(), w->toolTip(), w->accessibleName(), w->accessibleDescription()};
        if (auto* label = qobject_cast<QLabel*>(w))
            words << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            words << button->text();
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            // Every item is read, not just the shown one, so a list's untaken choices count too.
            words << box->placeholderText() << box->currentText();
            for (int i = 0; i < box->count(); ++i)
                words << box->itemText(i);
        }
        if (auto* log = qobject_cast<LogView*>(w))
            words << log->toPlainText();
        if (auto* announcer = qobject_cast<Announcer*>(w))
            words << announcer->text();
        // What accessibility reports may differ from the widget's own properties, so both are
        // gathered.
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w))
            for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                words << face->text(kind);
        // Empty strings are dropped, duplicates are kept, so two calls on unchanged windows give
        // equal lists, order and count included.
        for (const QString& word : std::as_const(words))
            if (!word.isEmpty())
                out << where + word;
    }
    return out;
}

// Keeps the prefix, so a failure message names the widget that holds the Russian text.
QStringList withCyrillic(const QStringList& words)
{
    QStringList out;
    for (const QString& word : words)
        if (word.contains(kCyrillic))
            out << word;
    return out;
}

// The settings file as it was, with the language's line in the game's
// section: what the switch may change and nothing more.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY inside a helper returns only from the helper; the failure is still recorded for the
    // test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Qt Test runs each private slot as a test, once per row of its _data slot.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each row, including tests that call apply without a Fixture, so no language leaks
    // into the next test.
    void cleanup() { desktopLanguage::apply("ru"); }

    void theDesktopsLanguageIsTheDefault_data()
    {
        // Variables not listed are unset: the lookup lambda below returns nullptr for them.
        QTest::addColumn<QStringList>("environment"); // NAME=value pairs; the rest unset
        QTest::addColumn<QString>("language");
        // The rows fix the order of precedence: LANGUAGE, then LC_ALL, then LC_MESSAGES, then
        // LANG, with LC_CTYPE ignored and anything unrecognised giving English.
        QTest::newRow("nothing set") << QStringList{} << "en";
        QTest::newRow("LANG Russian") << QStringList{"LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow("LANG English") << QStringList{"LANG=en_GB.UTF-8"} << "en";
        QTest::newRow("LANG German") << QStringList{"LANG=de_DE.UTF-8"} << "en";
        QTest::newRow("LANG C") << QStringList{"LANG=C.UTF-8"} << "en";
        QTest::newRow("LANG POSIX") << QStringList{"LANG=POSIX"} << "en";
        // Only the language part counts: uk_UA gives English, ru_UA gives Russian.
        QTest::newRow("LANG Ukrainian") << QStringList{"LANG=uk_UA.UTF-8"} << "en";
        QTest::newRow("LANG Russian in Ukraine") << QStringList{"LANG=ru_UA.UTF-8"} << "ru";
        QTest::newRow("LANG bare ru") << QStringList{"LANG=ru"} << "ru";
        QTest::newRow("LANG with modifier") << QStringList{"LANG=ru@petr1708"} << "ru";
        // "rue" starts with "ru" but is a different code, so a prefix match alone must not pass.
        QTest::newRow("LANG rue is not ru") << QStringList{"LANG=rue_UA"} << "en";
        QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_US.UTF-8"} << "en";
        QTest::newRow("LC_MESSAGES Russian") << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << "ru";
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << QStringList{"LC_MESSAGES=en_US.UTF-8", "LC_ALL=ru_RU.UTF-8"} << "ru";
        QTest::newRow("LC_ALL C over LANG") << QStringList{"LANG=ru_RU.UTF-8", "LC_ALL=C"} << "en";
        QTest::newRow("LANGUAGE over LC_ALL") << QStringList{"LC_ALL=en_US.UTF-8", "LANGUAGE=ru"} << "ru";
        // LANGUAGE is a colon list read from the left; the first entry the game has wins, even
        // over a Russian LANG.
        QTest::newRow("LANGUAGE first entry") << QStringList{"LANG=ru_RU.UTF-8", "LANGUAGE=en:ru"} << "en";
        // A language the game lacks gives way to the next it has.
        QTest::newRow("LANGUAGE skips what the game lacks") << QStringList{"LANGUAGE=qaa:ru"} << "ru";
        QTest::newRow("LANGUAGE's last resort the locale") << QStringList{"LANGUAGE=qaa", "LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow("LANGUAGE list starting Russian") << QStringList{"LANGUAGE=ru_RU:en"} << "ru";
        QTest::newRow("LANGUAGE empty entries") << QStringList{"LANGUAGE=::ru"} << "ru";
        // A set but empty variable counts as unset, so LANG decides.
        QTest::newRow("LANGUAGE empty is unset") << QStringList{"LANGUAGE=", "LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow("LC_ALL empty is unset") << QStringList{"LC_ALL=", "LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow("LC_CTYPE does not count") << QStringList{"LC_CTYPE=ru_RU.UTF-8"} << "en";
    }
    void theDesktopsLanguageIsTheDefault()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        std::map<std::string, std::string> table;
        for (const QString& pair : environment)
            table[utf8(pair.section(QLatin1Char('='), 0, 0))] = utf8(pair.section(QLatin1Char('='), 1));
        // Stands in for getenv: nullptr when unset, otherwise a pointer into the table, which
        // outlives the call.
        auto env = [&table](const char* name) -> const char* {
            const auto at = table.find(name);
            return at == table.end() ? nullptr : at->second.c_str();
        };
        QCOMPARE(qstr(desktopLanguage::fromEnvironment(env)), language);
    }

    // The player's choice counts over the desktop's, when it is one the game has.
    void theKeptChoiceWins_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("language");
        QTest::newRow("English kept, Russian desktop") << "en" << "ru_RU.UTF-8" << "en";
        QTest::newRow("Russian kept, English desktop") << "ru" << "en_US.UTF-8" << "ru";
        // An empty store means nothing kept, so the desktop decides.
        QTest::newRow("nothing kept") << "" << "ru_RU.UTF-8" << "ru";
        QTest::newRow("a language the game lacks") << "qaa" << "ru_RU.UTF-8" << "ru";
        // A value with capitals and a trailing space is not a language code and gives way to the
        // desktop.
        QTest::newRow("not a language") << "EN " << "en_US.UTF-8" << "en";
    }
    void theKeptChoiceWins()
    {
        QFETCH(QString, kept);
        QFETCH(QString, desktop);
        QFETCH(QString, language);
        // initial reads the real environment, so the four variables it may consult are saved,
        // cleared, and only LANG is set.
        const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        QByteArray saved[4];
        // Recorded apart from the value because qgetenv gives an empty array both for unset and
        // for set but empty.
        bool was[4];
        for (int i = 0; i < 4; ++i) {
            was[i] = qEnvironmentVariableIsSet(names[i]);
            saved[i] = qgetenv(names[i]);
            qunsetenv(names[i]);
        }
        qputenv("LANG", desktop.toUtf8());
        MemoryStore store;
        store.value = utf8(kept);
        const QString chosen = qstr(desktopLanguage::initial(&store));
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the environment changed.
        for (int i = 0; i < 4; ++i) {
            if (was[i])
                qputenv(names[i], saved[i]);
            else
                qunsetenv(names[i]);
        }
        QCOMPARE(chosen, language);
    }

    // The windows in English, with the game at several places: nothing of
    // the Russian is seen or heard, and the Russian is back after a switch.
    void englishWindowsHaveNoCyrillic_data()
    {
        // -1 plays to an ending with the autoplayer instead of following the way step by step.
        QTest::addColumn<int>("moves");  // steps along the way through; -1: to an ending
        QTest::addColumn<bool>("victory");
        QTest::newRow("the cell") << 0 << false;
        QTest::newRow("after the potato") << int(way::FirstFloor) << false;
        QTest::newRow("the niche") << int(way::Niche) << false;
        QTest::newRow("the mutant") << int(way::FightingMutant) << false;
        QTest::newRow("defeat") << -1 << false;
        QTest::newRow("victory") << -1 << true;
    }
    void englishWindowsHaveNoCyrillic()
    {
        QFETCH(int, moves);
        QFETCH(bool, victory);
        Fixture f("en");
        // Seeds until the ending wanted: the rolls decide the fights.
        for (std::uint64_t seed = 1; seed < 200; ++seed) {
            f.random.reseed(seed);
            // Started again for every seed, so each try is a fresh game.
            f.shell.start();
            f.shell.newGame();
            Game& g = f.shell.game()->game();
            if (moves >= 0) {
                for (int s = way::FirstFloor; s <= moves; ++s)
                    QVERIFY(way::play(g, way::step(way::Stage(s))));
                break;
            }
            const autoplay::Outcome o = autoplay::playToTheEnd(g);
            QVERIFY(!o.stuck);
            if (o.beatPirate == victory)
                break;
        }
        FrmGame* game = f.shell.game();
        if (moves < 0)
            QVERIFY(victory ? game->game().picVictory.visible : game->game().picGameOver.visible);
        f.shell.showMenu();
        // The menu is checked as it is while a game runs.
        f.shell.menu()->setGameRunning(true);
        f.shell.showHelp();
        f.shell.showAbout();
        QList<QWidget*> windows = {f.shell.menu(), game, f.shell.help(), f.shell.about()};
        QStringList english;
        for (QWidget* w : windows)
            english << wordsOf(w);
        // Guards against an empty gathering passing the Cyrillic check with nothing to check.
        QVERIFY(english.size() > 50);
        QVERIFY2(withCyrillic(english).isEmpty(), qPrintable(withCyrillic(english).join(QLatin1Char('\n'))));

        // The same windows, switched: every window says its words again,
        // all in Russian where the Russian has words.
        f.shell.chooseLanguage("ru");
        QStringList russian;
        for (QWidget* w : windows)
            russian << wordsOf(w);
        // A few exact entries show the Russian reached titles, help, about and the game buttons
        // alike.
        QVERIFY(russian.contains(QStringLiteral("frmMenu.frmMenu: Главное меню Гракса")));
        QVERIFY(russian.contains(QStringLiteral("frmHelp.Label5: сохранение и загрузка")));
        QVERIFY(russian.contains(QStringLiteral("frmAbout.Label3_2: Спасибо, что играете!")));
        QVERIFY(russian.contains(QStringLiteral("frmGame.cmdExe: выполнить")));
        f.shell.chooseLanguage("en");
        QStringList again;
        for (QWidget* w : windows)
            again << wordsOf(w);
        // After a round trip the English must be back exactly: nothing lost, added or reordered.
        QCOMPARE(again, english);
    }

    // «RU / EN» is a button of the menu: Space presses it, and everything
    // changes at once, the log already written and the spare game included;
    // the choice is kept.
    void theSwitchChangesEverythingAtOnce()
    {
        Fixture f("ru");
        f.shell.start();
        FrmMenu* menu = f.shell.menu();
        LanguageSwitch* button = menu->cmdLanguage();
        QVERIFY(button);
        // The button names the language in use.
        QCOMPARE(button->accessibleName(), QStringLiteral("русский язык"));
        QVERIFY(!button->accessibleDescription().isEmpty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(face->role(), QAccessible::Button);
        // Role Button and an action interface let a screen reader press it.
        QVERIFY(face->actionInterface());

        f.shell.newGame();
        Game& g = f.shell.game()->game();
        // Throwing the potato writes Russian text into the log before the switch.
        QVERIFY(autoplay::pick(g, world::obj::potato, world::act::throw_));
        const QString russianLog = f.shell.game()->txtGame()->toPlainText();
        QVERIFY(russianLog.contains(kCyrillic));
        f.shell.showMenu();
        menu = f.shell.menu();
        // Activated and focused, so the Space key reaches the button as a player's key would.
        menu->activateWindow();
        button = menu->cmdLanguage();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);

        QCOMPARE(qstr(language()), QStringLiteral("en"));
        // The choice is written to the language store only; the slot's write count stays 0.
        QCOMPARE(f.languageStore.value, std::string("en"));
        QCOMPARE(f.store.writes, 0); // the save slot is not touched
        QCOMPARE(button->accessibleName(), QStringLiteral("English"));
        // A screen reader hears the language switched to, in it.
        QCOMPARE(menu->announcer()->text(), QStringLiteral("English"));
        QCOMPARE(menu->cmdNew()->toolTip(), QStringLiteral("new game"));
        QCOMPARE(menu->windowTitle(), QStringLiteral("Grax"));
        // Text already in the log is rewritten in English, not only what comes after.
        const QString englishLog = f.shell.game()->txtGame()->toPlainText();
        QVERIFY2(!englishLog.contains(kCyrillic), qPrintable(englishLog));
        QVERIFY(englishLog.contains(QStringLiteral("potato"), Qt::CaseInsensitive));
        // The place caption shows what the game holds, rendered in the new language.
        QCOMPARE(f.shell.game()->control(QStringLiteral("lblPlace"))->property("text").toString(),
                 shownQ(g.lblPlace));
        QVERIFY(!shownQ(g.lblPlace).contains(kCyrillic));

        // Enter presses it too, and the Russian comes back word for word.
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(qstr(language()), QStringLiteral("ru"));
        QCOMPARE(f.languageStore.value, std::string("ru"));
        // Switching back gives the Russian log character for character, so a round trip loses
        // nothing.
        QCOMPARE(f.shell.game()->txtGame()->toPlainText(), russianLog);
        // One write per switch: Space, then Return.
        QCOMPARE(f.languageStore.writes, 2);
    }

    // A game window built ahead of "new game" is in the language of the
    // moment it is shown.
    void aSpareGameFollowsTheSwitch()
    {
        Fixture f("ru");
        f.shell.start();
        // The menu's first frame has the spare game built.
        QSignalSpy drawn(f.shell.menu(), &FrmMenu::firstFrameShown);
        QTRY_COMPARE(drawn.count(), 1);
        // Switched before newGame shows the spare window, which must still come up in English.
        f.shell.chooseLanguage("en");
        f.shell.newGame();
        const QStringList words = wordsOf(f.shell.game());
        QVERIFY2(withCyrillic(words).isEmpty(), qPrintable(withCyrillic(words).join(QLatin1Char('\n'))));
        QVERIFY(words.contains(QStringLiteral("frmGame.frmGame: Grax game")));
    }

    // Qt's own words (the log's copy menu) follow the language.
    void qtsOwnWordsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("cyrillic");
        QTest::newRow("ru") << "ru" << true;
        QTest::newRow("en") << "en" << false;
    }
    void qtsOwnWordsFollowTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, cyrillic);
        Fixture f("en");
        // apply returns true for a language the game has.
        QVERIFY(desktopLanguage::apply(utf8(code)));
        LogView log;
        log.setPlainText(QStringLiteral("text"));
        log.selectAll();
        // The caller owns the menu createStandardContextMenu returns, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(log.createStandardContextMenu());
        QStringList words;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                words << action->text();
        QVERIFY(!words.isEmpty());
        QVERIFY2(words.join(QLatin1Char(' ')).contains(kCyrillic) == cyrillic, qPrintable(words.join(QLatin1Char(' '))));
        // The application name follows the language as well.
        QCOMPARE(QCoreApplication::applicationName(), cyrillic ? QStringLiteral("Гракс") : QStringLiteral("Grax"));
    }

    // Every caption, heading and one-line text keeps to its place in either
    // language, measured in the fonts the windows draw with.
    void captionsFitTheirLabels_data()
    {
        QTest::addColumn<QString>("code");
        // One row per language the game offers, so a new language is measured without a new row.
        for (const std::string_view code : languages())
            QTest::newRow(std::string(code).c_str()) << qstr(code);
    }
    void captionsFitTheirLabels()
    {
        QFETCH(QString, code);
        Fixture f(utf8(code).c_str());
        f.shell.start();
        f.shell.newGame();
        f.shell.showMenu();
        f.shell.menu()->setGameRunning(true);
        f.shell.showHelp();
        f.shell.showAbout();
        FrmGame* game = f.shell.game();
        int measured = 0;
        // Each line of text must fit within room pixels, and the lines together within the height
        // plus 1 for rounding; for example, 2 lines at 15 px spacing need a label at least 29 px
        // high.
        auto fits = [&measured](const QLabel* label, const QString& text, int room) {
            const QFontMetricsF metrics(label->font());
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= room,
                         qPrintable(QStringLiteral("%1: «%2» %3 px in %4").arg(label->objectName(), line)
                                        .arg(metrics.horizontalAdvance(line)).arg(room)));
            QVERIFY2(lines.size() * metrics.lineSpacing() <= label->height() + 1, qPrintable(label->objectName()));
            ++measured;
        };
        // The info windows' one-line texts, after their own shrinking.
        for (QWidget* window : {static_cast<QWidget*>(f.shell.help()), static_cast<QWidget*>(f.shell.about())})
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (!label->text().isEmpty() && label->height() < 2 * QFontMetricsF(label->font()).lineSpacing())
                    fits(label, label->text(), label->width() - 2);
        // Every place and rank the captions can show.
        for (const char* name : {"lblPlace", "lblStatus"}) {
            auto* label = static_cast<QLabel*>(game->control(QLatin1String(name)));
            // Every place and rank the game can show, not only the current one, measured in this
            // label's font.
            const auto& all = QLatin1String(name) == QLatin1String("lblPlace") ? std::vector<const Text*>(
                                  std::begin(world::place::all), std::end(world::place::all))
                                                                                : std::vector<const Text*>(
                                  std::begin(world::rank::all), std::end(world::rank::all));
            for (const Text* word : all)
                fits(label, shownQ(word), label->width());
        }
        for (const char* name : {"prgHealthCaption", "prgStrongCaption"}) {
            auto* label = game->findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label, name);
            fits(label, label->text(), label->width());
        }
        fits(f.shell.menu()->backHint(), f.shell.menu()->backHint()->text(), f.shell.menu()->backHint()->width());
        const QFontMetricsF face(f.shell.menu()->cmdLanguage()->font());
        // The language button's text must leave at least 4 px of its width free.
        QVERIFY(face.horizontalAdvance(f.shell.menu()->cmdLanguage()->text()) <= f.shell.menu()->cmdLanguage()->width() - 4);
        // Guards against the checks passing because few labels were found to measure.
        QVERIFY(measured > 25);
    }

    void aLanguageTheGameLacksChangesNothing()
    {
        Fixture f("en");
        f.shell.start();
        // apply refuses a language the game lacks and reports it.
        QVERIFY(!desktopLanguage::apply("de"));
        f.shell.chooseLanguage("de");
        QCOMPARE(qstr(language()), QStringLiteral("en"));
        // Nothing is written for a refused language.
        QVERIFY(f.languageStore.value.empty());
        QCOMPARE(f.shell.menu()->cmdNew()->toolTip(), QStringLiteral("new game"));
    }

    // The switch writes its own line of the settings file, beside the save
    // slot: every other byte stays, and the slot loads as it was; a save
    // afterwards leaves the language's line as it is.
    void theSwitchKeepsTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        // The Language line goes right after the section header; a CRLF file gets a bare "\n"
        // there, and every other byte stays.
        QTest::addColumn<QByteArray>("after"); // with the language "en"
        QTest::newRow("no file") << QByteArray() << QByteArray("[Torvin]\nLanguage=en\n");
        QTest::newRow("a slot only") << QByteArray("[Torvin]\nSave=\"1;2;3\"\n")
                                     << QByteArray("[Torvin]\nLanguage=en\nSave=\"1;2;3\"\n");
        QTest::newRow("other sections and comments")
            << QByteArray("; mine\r\n[General]\r\nx=1\r\n\r\n[Torvin]\r\nSave=abc ; note\r\n\r\n[Other]\r\nLanguage=de\r\n")
            << QByteArray("; mine\r\n[General]\r\nx=1\r\n\r\n[Torvin]\r\nLanguage=en\nSave=abc ; note\r\n\r\n[Other]\r\nLanguage=de\r\n");
        // A Language line already there is replaced where it stands.
        QTest::newRow("a language already kept")
            << QByteArray("[Torvin]\nSave=@@x\nLanguage=ru\nother=\xd0\xaf\n")
            << QByteArray("[Torvin]\nSave=@@x\nLanguage=en\nother=\xd0\xaf\n");
        QTest::newRow("duplicate saves stay")
            << QByteArray("[Torvin]\nSave=old\nSave=new\n") << QByteArray("[Torvin]\nLanguage=en\nSave=old\nSave=new\n");
        // A quoted slot with an escape is left whole, and a section whose name only starts the
        // same keeps its own Language line.
        QTest::newRow("a slot in quotes with a newline escape")
            << QByteArray("[Torvin]\nSave=\"a\\nb=c\"\n[Torvin%20x]\nLanguage=ru\n")
            << QByteArray("[Torvin]\nLanguage=en\nSave=\"a\\nb=c\"\n[Torvin%20x]\nLanguage=ru\n");
    }
    void theSwitchKeepsTheSettingsFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        if (!before.isEmpty())
            writeFile(path, before);
        SettingsCheckpointStore slot(utf8(path));
        // Both stores share one file; the second uses the language key within the same section.
        SettingsCheckpointStore languageStore(utf8(path), slottext::kLanguageKey);
        // Read before the switch, to prove afterwards that the slot loads as it was.
        const std::string saved = slot.read();
        desktopLanguage::apply("ru");
        ScriptedRandom random;
        {
            Shell shell(random, slot, &languageStore);
            shell.start();
            shell.chooseLanguage("en");
        }
        QCOMPARE(readFile(path), after);
        QCOMPARE(slot.read(), saved);
        QCOMPARE(languageStore.read(), std::string("en"));
        QCOMPARE(qstr(desktopLanguage::initial(&languageStore)), QStringLiteral("en"));

        // A save leaves the language's line as it is.
        QVERIFY(slot.write("4;5;6"));
        QCOMPARE(languageStore.read(), std::string("en"));
        QVERIFY(readFile(path).contains("\nLanguage=en\n"));
        QCOMPARE(slot.read(), std::string("4;5;6"));
    }

    // A file its owner made read-only, or one whose text would hide the
    // line, is left as it is: the game goes on in the language chosen.
    void aFileThatCannotKeepTheChoiceIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << QByteArray("[Torvin]\nSave=abc\n") << true;
        QTest::newRow("a quote open above") << QByteArray("[Other]\nname=\"x\n[Torvin]\nSave=abc\n") << false;
    }
    void aFileThatCannotKeepTheChoiceIsLeftAsItIs()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        writeFile(path, before);
        // Read permission only for everyone, so the store cannot write the file.
        if (readOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        SettingsCheckpointStore slot(utf8(path));
        SettingsCheckpointStore languageStore(utf8(path), slottext::kLanguageKey);
        desktopLanguage::apply("ru");
        ScriptedRandom random;
        Shell shell(random, slot, &languageStore);
        shell.start();
        shell.chooseLanguage("en");
        // The switch still takes effect in memory even though the file cannot keep it.
        QCOMPARE(qstr(language()), QStringLiteral("en"));
        QCOMPARE(shell.menu()->cmdNew()->toolTip(), QStringLiteral("new game"));
        // The file is byte for byte as it was before the switch.
        QCOMPARE(readFile(path), before);
    }
};

// Builds the application object and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
