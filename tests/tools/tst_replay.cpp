/*
 * Runs the replay tool as a child process and checks what it prints: the JSON states from a
 * script's "state" commands, one-line errors with a line number and an escaped excerpt, the usage
 * text, and the --told lines. Most tests go through runReplay. The tests that pass arguments or
 * redirect standard output use runTool. Each run gets its own QTemporaryDir for configuration, so
 * one run cannot see another's saved game. The language tests compare an English run with a
 * Russian one through withoutWords, which keeps the shape of a state and drops its text. The
 * tool's path comes from GRAX_REPLAY, checked once in initTestCase.
 */
#include <support/strings.h>
#include <engine/game.h>

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include <support/replayrun.h>
#include <support/wayscript.h>

namespace {

// From a new game to the laboratory with both crystals taken: the bomb armed
// and its timer on, the way through's rolls winning the fight.
QByteArray armedBomb()
{
    // The script begins with "new" because the tool stops at any command before one, as the
    // "command before new" case below shows.
    return "new\n" + QByteArray::fromStdString(way::scriptBetween(way::Cell, way::CrystalTaken, false));
}

// One run of the tool with command-line arguments, standard output going
// to `outputFile` when one is given.
struct ToolRun
{
    // Stays -1 only when waitForFinished times out or the exit is not normal; otherwise the exit
    // code replaces it.
    int status = -1; // -1 timed out or crashed
    QByteArray output;
    QString errors;
};

ToolRun runTool(const QStringList& arguments, const QByteArray& script, const QString& outputFile = QString())
{
    // A fresh XDG_CONFIG_HOME for each call, removed when config goes out of scope at the end of
    // this function, after the tool has ended.
    QTemporaryDir config;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(env);
    // With an output file set, readAllStandardOutput below returns nothing; aFailedWriteIsAnError
    // points this at /dev/full so every write of the tool fails.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(qEnvironmentVariable("GRAX_REPLAY"), arguments);
    // The whole script is written at once, and closing the write channel gives the tool end of
    // input, so it does not wait for more lines.
    process.write(script);
    process.closeWriteChannel();
    ToolRun run;
    // One minute at most. A hang, a crash or a tool that never started returns run untouched:
    // status -1 and empty output, which fails every status comparison.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The script commands, as the README's table lists them.
const QStringList kCommands = {QStringLiteral("new"),   QStringLiteral("obj"),   QStringLiteral("act"),
                               QStringLiteral("typeobj"), QStringLiteral("typeact"), QStringLiteral("exe"),
                               QStringLiteral("save"),  QStringLiteral("load"),  QStringLiteral("menu"),
                               QStringLiteral("tick"),  QStringLiteral("roll"),  QStringLiteral("seed"),
                               QStringLiteral("lang"),  QStringLiteral("state")};

// A state with the words taken out: what the game is, whatever language it
// is shown in. The log keeps its shape: its pieces and separators.
QJsonObject withoutWords(QJsonObject state)
{
    // For obj and act, items becomes the length of the list and text is dropped, so two languages
    // compare equal when they offer the same number of items; other keys such as enabled stay as
    // they are.
    for (const char* list : {"obj", "act"}) {
        QJsonObject box = state.value(QLatin1String(list)).toObject();
        box.insert(QStringLiteral("items"), box.value(QStringLiteral("items")).toArray().size());
        box.remove(QStringLiteral("text"));
        state.insert(QLatin1String(list), box);
    }
    // place and rank become whether anything is shown at all: true for any non-empty string.
    state.insert(QStringLiteral("place"), !state.value(QStringLiteral("place")).toString().isEmpty());
    state.insert(QStringLiteral("rank"), !state.value(QStringLiteral("rank")).toString().isEmpty());
    // The log becomes its count of CRLF separators; for example "a\r\nb\r\nc" becomes 2.
    state.insert(QStringLiteral("log"), state.value(QStringLiteral("log")).toString().count(QStringLiteral("\r\n")));
    return state;
}

// Any character of the Cyrillic block, U+0400 to U+04FF; one match in an English state means
// Russian text got through.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// The commands a usage text lists: the words before the description, at the
// start of its indented lines.
QStringList listedCommands(const QString& usage)
{
    QStringList found;
    for (const QString& line : usage.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("  ")))
            continue;
        // Takes the text before the first double space of the trimmed line, splits it on commas
        // for several spellings of one command, and keeps each spelling's first word. For example
        // "  obj ITEM, typeobj TEXT  picks" gives "obj" and "typeobj". Lines not indented by two
        // spaces are skipped.
        const QString left = line.trimmed().section(QStringLiteral("  "), 0, 0);
        for (const QString& part : left.split(QLatin1Char(',')))
            found << part.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return found;
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT
private slots:
    // Without this check, every test would fail later with status -1 and no clear reason.
    void initTestCase() { QVERIFY2(QFile::exists(qEnvironmentVariable("GRAX_REPLAY")), "replay tool not found"); }

    void freshGamePrintsTheWholeState()
    {
        QTemporaryDir config;
        // The comment and blank lines produce neither a state nor an error, so the single "state"
        // command gives exactly one state.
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
        // Every state variable of the game, and nothing else.
        QStringList names{QStringLiteral("saveCode")};
        for (const auto& field : gameFlags)
            names << QLatin1String(field.name);
        for (const auto& field : gameNumbers)
            names << QLatin1String(field.name);
        // Both lists are sorted, so only the set of names is compared, not their order.
        names.sort();
        QStringList keys = vars.keys();
        keys.sort();
        QCOMPARE(keys, names);
        QCOMPARE(vars.value("hasPistol"), QJsonValue(false));
        QCOMPARE(vars.value("mutantHealth").toInt(), 100);
        QCOMPARE(vars.value("saveCode").toString(), QString());
        const QJsonObject health = s.value("gauges").toObject().value("prgHealth").toObject();
        QCOMPARE(health.value("value").toInt(), 100);
        QCOMPARE(health.value("max").toInt(), 100);
        QCOMPARE(s.value("gauges").toObject().value("prgBoss").toObject().value("max").toInt(), 200);
        const QJsonObject visible = s.value("visible").toObject();
        QStringList shownNames;
        for (const auto& field : gameShown)
            shownNames << QLatin1String(field.name);
        shownNames.sort();
        QStringList shownKeys = visible.keys();
        shownKeys.sort();
        // visible must name exactly the entries of gameShown, no more and no fewer.
        QCOMPARE(shownKeys, shownNames);
        QVERIFY(visible.value("picGame").toBool() && visible.value("imgGem1").toBool());
        QVERIFY(!visible.value("shpLegL").toBool());
        QCOMPARE(s.value("enabled").toObject().value("cmdSave"), QJsonValue(false));
        QCOMPARE(s.value("picture").toString(), QStringLiteral("imgKamera"));
        // In a new game the bomb shows no picture, so nukePicture is JSON null rather than a
        // number.
        QVERIFY(s.value("nukePicture").isNull());
        QCOMPARE(s.value("tmrNuke").toObject().value("interval").toInt(), 1000);
        QCOMPARE(s.value("lblPHealth").toObject().value("width").toDouble(), 2100.0);
    }

    void picksTypingAndClicksReachTheGame()
    {
        QTemporaryDir config;
        // A line holding only a space and a tab is skipped like a blank line, so the four "state"
        // commands give four states. After typeact the action still reads the placeholder; only
        // the act command sets it.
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
        // The reply goes in front of the earlier log, so that log stays whole as the tail.
        QVERIFY(log.endsWith(run.states[1].value("log").toString()));
        // The menu leaves the game exactly as it was.
        QCOMPARE(run.states[3], run.states[2]);
    }

    // Every script of the suite plays alike in English: the same states but
    // for their words, none of which is Russian, and the same errors. Its
    // words are the Russian originals, which every language accepts.
    void scriptsPlayAlikeInEnglish_data()
    {
        QTest::addColumn<QString>("path");
        // GRAX_SCRIPTS_DIR is a compile-time macro. Requiring victory.txt makes a wrong or empty
        // directory fail, instead of giving no rows and passing.
        const QDir scripts(QStringLiteral(GRAX_SCRIPTS_DIR));
        const QStringList names = scripts.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        QVERIFY(names.contains(QStringLiteral("victory.txt")));
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << scripts.filePath(name);
    }
    void scriptsPlayAlikeInEnglish()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray script = file.readAll();
        QTemporaryDir ruConfig, enConfig;
        const ReplayRun ru = runReplay(script, ruConfig);
        // Putting "lang en" first moves every script line down by one, hence the +1 below.
        // Separate config directories keep one run from loading the other's saves.
        const ReplayRun en = runReplay("lang en\n" + script, enConfig);
        QCOMPARE(en.status, ru.status);
        QCOMPARE(en.states.size(), ru.states.size());
        QVERIFY(!ru.states.isEmpty());
        for (int i = 0; i < ru.states.size(); ++i) {
            // Each English state is turned into compact JSON so that a failure prints the whole
            // offending state.
            const QByteArray line = QJsonDocument(en.states[i]).toJson(QJsonDocument::Compact);
            QVERIFY2(!QString::fromUtf8(line).contains(kCyrillic), line.constData());
            QCOMPARE(withoutWords(en.states[i]), withoutWords(ru.states[i]));
        }
        // The same error, a line later for the line put in front.
        static const QRegularExpression lineNumber(QStringLiteral("^grax-replay: line (\\d+): "));
        // Both runs must agree on whether an error happened. When there is one, its line number
        // differs by exactly one and the text after the prefix must be identical.
        const QRegularExpressionMatch ruLine = lineNumber.match(ru.errors), enLine = lineNumber.match(en.errors);
        QCOMPARE(enLine.hasMatch(), ruLine.hasMatch());
        if (ruLine.hasMatch()) {
            QCOMPARE(enLine.captured(1).toInt(), ruLine.captured(1).toInt() + 1);
            QCOMPARE(en.errors.mid(enLine.capturedLength()), ru.errors.mid(ruLine.capturedLength()));
        }
    }

    // A script may name the words as the player sees them in English; the
    // game is the same as with the Russian names. Back in Russian, the
    // state is exactly the Russian one, the log written meanwhile included.
    void wordsPickInEitherLanguageAndRussianComesBackWhole()
    {
        // The English script plays the same steps up to its first "state", so en.states[0] matches
        // ru.states[0]. Its later lines type a Russian name and switch back to Russian.
        const QByteArray ruScript = "new\nobj картофелина\nact бросить\nexe\nobj охранник\ntypeact убить\nstate\n";
        const QByteArray enScript = "lang en\nnew\nobj potato\nact throw\nexe\nobj guard\ntypeact kill\nstate\n"
                                    "obj switch\ntypeobj переключатель\nstate\nlang ru\nstate\n";
        QTemporaryDir ruConfig, enConfig;
        const ReplayRun ru = runReplay(ruScript, ruConfig);
        const ReplayRun en = runReplay(enScript, enConfig);
        QCOMPARE(ru.status, 0);
        QCOMPARE(en.status, 0);
        // Three states: after typeact kill, after typeobj переключатель, and after lang ru.
        QCOMPARE(en.states.size(), 3);
        const QJsonObject english = en.states[0];
        QCOMPARE(english.value("place").toString(), QStringLiteral("floor 1"));
        QCOMPARE(english.value("rank").toString(), QStringLiteral("crook"));
        QCOMPARE(english.value("obj").toObject().value("text").toString(), QStringLiteral("guard"));
        // Typed text that is no item turns into the placeholder.
        QCOMPARE(english.value("act").toObject().value("text").toString(), QStringLiteral("action"));
        QVERIFY(english.value("log").toString().startsWith(QStringLiteral("The green button on the switch lit up, "
                                                                          "and the bars slowly rose.\r\nGrax threw the potato")));
        QCOMPARE(withoutWords(english), withoutWords(ru.states[0]));
        // Typing the Russian of what the list shows is no change.
        QCOMPARE(en.states[1].value("obj").toObject().value("text").toString(), QStringLiteral("switch"));
        QCOMPARE(en.states[2].value("obj").toObject().value("text").toString(), QStringLiteral("переключатель"));
        // Only the log is compared here, because the object now shown differs from the guard in
        // the Russian run.
        QVERIFY(en.states[2].value("log").toString() == ru.states[0].value("log").toString());
    }

    void malformedScriptsStopWithTheLineNumber_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("statesBefore");
        QTest::newRow("unknown command") << QByteArray("new\nstate\njump\n") << 3 << 1;
        QTest::newRow("item not in the list") << QByteArray("new\n\nobj дракон\n") << 3 << 0;
        // The trailing space is not trimmed, so the name no longer matches the list entry.
        QTest::newRow("item with a trailing space") << QByteArray("new\nobj охранник \n") << 2 << 0;
        QTest::newRow("command before new") << QByteArray("exe\n") << 1 << 0;
        QTest::newRow("roll out of range") << QByteArray("roll 0.5 1\n") << 1 << 0;
        QTest::newRow("roll not a number") << QByteArray("roll abc\n") << 1 << 0;
        QTest::newRow("roll without numbers") << QByteArray("roll\n") << 1 << 0;
        QTest::newRow("negative tick") << QByteArray("new\ntick -1\n") << 2 << 0;
        // 2^63, one more than the largest signed 64-bit count.
        QTest::newRow("tick beyond the largest count") << QByteArray("new\ntick 9223372036854775808\n") << 2 << 0;
        QTest::newRow("argument where none belongs") << QByteArray("new now\n") << 1 << 0;
        QTest::newRow("bad seed") << QByteArray("seed x\n") << 1 << 0;
        QTest::newRow("language not built in") << QByteArray("new\nstate\nlang xx\n") << 3 << 1;
        QTest::newRow("language missing") << QByteArray("lang\n") << 1 << 0;
        QTest::newRow("language with a trailing space") << QByteArray("lang en \n") << 1 << 0;
        // English names are accepted only after "lang en".
        QTest::newRow("English word before lang en") << QByteArray("new\nobj potato\n") << 2 << 0;
    }
    void malformedScriptsStopWithTheLineNumber()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, line);
        QFETCH(int, statesBefore);
        QTemporaryDir config;
        const ReplayRun run = runReplay(script, config);
        // Status 2 for a malformed script, with the error on exactly one line of standard error.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.states.size(), statesBefore);
        QVERIFY2(run.errors.startsWith(QStringLiteral("grax-replay: line %1: ").arg(line)), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
    }

    // The offending text is shown short and escaped: a NUL or an escape
    // sequence must neither cut the message nor reach the terminal, and a
    // huge line must not be echoed whole.
    void errorsShowAShortEscapedExcerpt_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("NUL in an item") << "new\nobj кар" + QByteArray(1, '\0') + "тофелина\n"
                                        << QStringLiteral("line 2: \"кар\\0тофелина\" is not in the object list");
        QTest::newRow("terminal escape and backslash") << QByteArray("\x1b[31mred\\x\tend\n")
                                                       << QStringLiteral("line 1: unknown command \"\\x1b[31mred\\\\x\\x09end\"");
        QTest::newRow("line separator") << QByteArray("roll 0.1 \xe2\x80\xa8\n")
                                        << QStringLiteral("line 1: a roll must be a number in [0, 1), not \"\\u2028\"");
        // Only the first sixty characters are echoed, followed by an ellipsis.
        QTest::newRow("ten megabytes") << QByteArray(10'000'000, 'x') + '\n'
                                       << QStringLiteral("line 1: unknown command \"%1…\"").arg(QString(60, 'x'));
        // The limit counts characters, not bytes: 61 letters take 122 bytes of UTF-8, yet 60
        // letters are shown.
        QTest::newRow("sixty Cyrillic letters and more") << "new\nobj " + QString(61, QChar(0x44F)).toUtf8() + '\n'
                                                          << QStringLiteral("line 2: \"%1…\" is not in the object list")
                                                                 .arg(QString(60, QChar(0x44F)));
        // 59 digits followed by a NUL whose escape "\0" takes two characters: 59 + 2 = 61 would
        // pass sixty, so the escape is dropped whole and the excerpt ends after the digits.
        QTest::newRow("an escape that would pass sixty") << "seed " + QByteArray(59, '7') + QByteArray("\0", 1) + '\n'
                                                         << QStringLiteral("line 1: the seed must be a whole number from 0 to "
                                                                           "9223372036854775807, not \"%1…\"")
                                                                .arg(QString(59, '7'));
        // Exactly sixty characters fit, so no ellipsis is added.
        QTest::newRow("sixty exactly") << "new\nobj " + QByteArray(60, 'z') + '\n'
                                       << QStringLiteral("line 2: \"%1\" is not in the object list").arg(QString(60, 'z'));
    }
    void errorsShowAShortEscapedExcerpt()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, error);
        QTemporaryDir config;
        const ReplayRun run = runReplay(script, config);
        QCOMPARE(run.status, 2);
        // The whole of standard error is compared: prefix, message and one newline.
        QCOMPARE(run.errors, QStringLiteral("grax-replay: ") + error + QLatin1Char('\n'));
    }

    void loadWithAnEmptySlotChangesNothing()
    {
        // The fresh config directory holds no saved game, so load has nothing to restore.
        QTemporaryDir config;
        const ReplayRun run = runReplay("new\nstate\nload\nstate\n", config);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), 2);
        QCOMPARE(run.states[1], run.states[0]);
    }

    void ticksRunOnlyWhileTheTimerIsOn()
    {
        QTemporaryDir config;
        // A new game has its bomb timer off, so five ticks leave nukeFrame at 0 and no picture.
        const ReplayRun run = runReplay("new\ntick 5\nstate\n", config);
        QCOMPARE(run.status, 0);
        QVERIFY(run.states[0].value("nukePicture").isNull());
        QCOMPARE(run.states[0].value("vars").toObject().value("nukeFrame").toInt(), 0);
    }

    // Any count ends, and ends where the bomb's three frames put it: the same
    // whole state as the few ticks with the same place in the cycle.
    void anyTickCountEndsWhereTheCycleDoes_data()
    {
        QTest::addColumn<QByteArray>("ticks");
        QTest::addColumn<int>("sameAs");
        QTest::addColumn<int>("picture");
        // The frames repeat every 3 ticks. 2000000000 mod 3 is 2, so the result matches 2 ticks
        // and shows picture 3.
        QTest::newRow("two thousand million") << QByteArray("2000000000") << 2 << 3;
        // 9000000000000 mod 3 is 0, which matches 3 ticks and picture 1.
        QTest::newRow("nine million million") << QByteArray("9000000000000") << 3 << 1;
        // The digits of 9223372036854775807 sum to 88, and 88 mod 3 is 1, so the result matches 1
        // tick.
        QTest::newRow("the largest") << QByteArray("9223372036854775807") << 1 << 2;
        // Ticks of 1 and 9000000000000 together leave a remainder of 1, as a single tick does.
        QTest::newRow("in two steps") << QByteArray("1\ntick 9000000000000") << 1 << 2;
    }
    void anyTickCountEndsWhereTheCycleDoes()
    {
        QFETCH(QByteArray, ticks);
        QFETCH(int, sameAs);
        QFETCH(int, picture);
        QTemporaryDir config;
        // States: armed bomb (0), after the large count (1), then a new game armed the same way
        // after sameAs ticks (2). States 1 and 2 must be equal as whole objects.
        const ReplayRun run = runReplay(armedBomb() + "state\ntick " + ticks + "\nstate\nnew\n" + armedBomb()
                                            + "tick " + QByteArray::number(sameAs) + "\nstate\n",
                                        config);
        // Errors are checked first, so a failure shows the tool's own message.
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.states.size(), 3);
        QCOMPARE(run.states[0].value("tmrNuke").toObject().value("enabled"), QJsonValue(true));
        QCOMPARE(run.states[1], run.states[2]);
        QCOMPARE(run.states[1].value("nukePicture").toInt(), picture);
        // The frames run 1, -1, 0 from the arming on.
        QCOMPARE(run.states[1].value("vars").toObject().value("nukeFrame").toInt(), (sameAs + 1) % 3 - 1);
    }

    // --help tells how to use the tool, one line for each script command,
    // and reads no script.
    void helpPrintsTheUsage()
    {
        const ToolRun run = runTool({QStringLiteral("--help")}, "new\nstate\n");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.errors, QString());
        const QString usage = QString::fromUtf8(run.output);
        QVERIFY2(usage.startsWith(QLatin1String("Usage: grax-replay")), qPrintable(usage));
        QCOMPARE(listedCommands(usage), kCommands);
        QVERIFY(!run.output.contains("\"place\""));
    }

    // --told prints, after each command, what a listener is told of it, a
    // line each, and nothing else: the start, a reply, and a load with
    // nothing saved, which the screen does not show.
    void toldPrintsWhatAListenerHears()
    {
        const ToolRun run = runTool({QStringLiteral("--told")}, "new\nobj картофелина\nact бросить\nexe\nload\nstate\n");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.errors, QString());
        QStringList lines = QString::fromUtf8(run.output).split(QLatin1Char('\n'));
        // Output that ends in '\n' splits into a final empty string, which must be there.
        QCOMPARE(lines.takeLast(), QString());
        const QString state = lines.takeLast();
        QVERIFY(state.startsWith(QLatin1Char('{')));
        for (const QString& line : std::as_const(lines))
            QVERIFY2(line.startsWith(QLatin1String("told: ")) && !line.contains(QLatin1Char('\r')), qPrintable(line));
        const QStringList expected = {QStringLiteral("told: Гракс в камере. Вид из камеры сквозь решётку. На полу лежит "
                                                     "картофелина, снаружи на стене переключатель с красной лампой."),
                                      QStringLiteral("told: Гракс бросил картофелину сквозь решётку прямо в переключатель."),
                                      QStringLiteral("told: Теперь Гракс жулик."),
                                      QStringLiteral("told: Сохранённой игры нет.")};
        for (const QString& line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        // The reply to the load comes last, right before the state it precedes.
        QCOMPARE(lines.last(), expected.last());
        // Without the option, nothing but the state.
        const ToolRun quiet = runTool({}, "new\nobj картофелина\nact бросить\nexe\nstate\n");
        QVERIFY(!quiet.output.contains("told: "));
    }

    // Anything else on the command line is a mistake: the usage goes to
    // standard error and no script runs.
    void unknownArgumentsStopWithTheUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("an unknown option") << QStringList{QStringLiteral("--verbose")} << QStringLiteral("--verbose");
        QTest::newRow("a script file") << QStringList{QStringLiteral("game.txt")} << QStringLiteral("game.txt");
        QTest::newRow("help and more") << QStringList{QStringLiteral("--help"), QStringLiteral("-x")}
                                       << QStringLiteral("-x");
        // An argument is escaped like an excerpt from a script, so the escape sequence cannot
        // clear the terminal.
        QTest::newRow("an escape sequence") << QStringList{QStringLiteral("\x1b[2J")} << QStringLiteral("\\x1b[2J");
    }
    void unknownArgumentsStopWithTheUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const ToolRun run = runTool(arguments, "new\nstate\n");
        QCOMPARE(run.status, 2);
        QCOMPARE(run.output, QByteArray());
        const QString first = QStringLiteral("grax-replay: unknown argument \"%1\"\n").arg(named);
        QVERIFY2(run.errors.startsWith(first), qPrintable(run.errors));
        // After the first line, the usage lists the same commands, in the same order, as --help
        // does.
        QCOMPARE(listedCommands(run.errors.mid(first.size())), kCommands);
    }

    // Output that cannot be written is lost work: the tool stops with one
    // line saying so, never with success.
    void aFailedWriteIsAnError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("a state") << QStringList() << QByteArray("new\nstate\nexe\n")
                                 << QStringLiteral("grax-replay: line 2: cannot write the state: ");
        // The script is empty because --help reads none.
        QTest::newRow("the usage") << QStringList{QStringLiteral("--help")} << QByteArray()
                                   << QStringLiteral("grax-replay: cannot write the usage: ");
    }
    void aFailedWriteIsAnError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, script);
        QFETCH(QString, error);
        // Every write to /dev/full fails, for root too.
        const ToolRun run = runTool(arguments, script, QStringLiteral("/dev/full"));
        QCOMPARE(run.status, 2);
        QVERIFY2(run.errors.startsWith(error), qPrintable(run.errors));
        // One line that ends with a newline; the text after the prefix is not checked, so any
        // reason from the system passes.
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(run.errors.endsWith(QLatin1Char('\n')));
    }
};

QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
