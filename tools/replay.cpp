// grax-replay: drives the game engine from a script on standard input, with
// no window. See the README for the script format.
#include <store/settingsfile.h>
#include <engine/game.h>
#include <engine/random.h>
#include <engine/statejson.h>
#include <world/world.h>

#include <QCoreApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

namespace {

struct ScriptError
{
    QString message;
};

// Output that did not arrive is a replay that did not happen.
struct OutputError
{
    int error; // errno
};

const char kUsage[] =
    "Usage: grax-replay [--help] < SCRIPT\n"
    "Plays the game with no window, one command a line from standard input;\n"
    "blank lines and lines starting with # are skipped.\n"
    "\n"
    "  new                         a new game\n"
    "  obj TEXT, act TEXT          pick TEXT from the object or action list\n"
    "  typeobj TEXT, typeact TEXT  put TEXT in the list as typed, not picked\n"
    "  exe, save, load, menu       press that button\n"
    "  tick N                      N ticks of the bomb timer (none while it is off)\n"
    "  roll R1 R2 ...              queue numbers in [0, 1) for the next rolls\n"
    "  seed N                      later rolls come from this seed (default 1)\n"
    "  state                       print the whole state as one line of JSON\n"
    "\n"
    "A script error prints one line to standard error and exits with status 2.\n"
    "The save slot is the real one: point XDG_CONFIG_HOME at a scratch folder.\n";

// Writes to standard output and flushes, so that a full disk or a closed
// file shows at once.
void writeOut(QByteArrayView bytes)
{
    if (std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())
        || std::fflush(stdout) != 0)
        throw OutputError{errno};
}

void writeError(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
}

// Script text as an error shows it: at most 60 characters, with control and
// other unprintable characters escaped (a NUL must not end the message, nor
// a stray escape sequence reach the terminal) and "…" where it is cut.
QString excerpt(const QString& text)
{
    constexpr qsizetype kMax = 60;
    QString out;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        QString piece; // an escape, or empty for the character itself
        if (c == 0)
            piece = QStringLiteral("\\0");
        else if (c == '\\')
            piece = QStringLiteral("\\\\");
        else if (c < 0x20 || c == 0x7f)
            piece = QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else if (!QChar::isPrint(c) || QChar::category(c) == QChar::Separator_Line
                 || QChar::category(c) == QChar::Separator_Paragraph)
            piece = c > 0xffff ? QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'))
                               : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        const qsizetype width = piece.isEmpty() ? 1 : piece.size();
        if (piece.isEmpty())
            piece = text.mid(i, units);
        if (shown + width > kMax)
            return out + QStringLiteral("…");
        out += piece;
        shown += width;
        i += units;
    }
    return out;
}

class Replay
{
public:
    void run(const QString& line);

private:
    Game& game(const QString& command)
    {
        if (!m_game)
            throw ScriptError{QStringLiteral("\"%1\" before \"new\"").arg(command)};
        return *m_game;
    }
    static qint64 wholeNumber(const QString& word, const QString& what)
    {
        bool ok = false;
        const qint64 n = word.toLongLong(&ok);
        if (!ok || n < 0)
            throw ScriptError{QStringLiteral("%1 must be a whole number from 0 to %2, not \"%3\"")
                                  .arg(what, QString::number(std::numeric_limits<qint64>::max()), excerpt(word))};
        return n;
    }

    ScriptedRandom m_random;
    SettingsCheckpointStore m_store;
    std::unique_ptr<Game> m_game;
};

void Replay::run(const QString& line)
{
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    const QString command = space < 0 ? line : line.left(space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1); // exactly, spaces kept
    const bool hasArgument = space >= 0;
    auto noArgument = [&] {
        if (hasArgument)
            throw ScriptError{QStringLiteral("\"%1\" takes no argument").arg(command)};
    };

    if (command == QLatin1String("new")) {
        noArgument();
        m_game.reset(); // the old game is discarded before the new one opens
        m_game = world::newGame(m_random, m_store);
    } else if (command == QLatin1String("obj") || command == QLatin1String("act")) {
        Game& g = game(command);
        const bool objects = command == QLatin1String("obj");
        const ComboBox& box = objects ? g.cmbObj : g.cmbExe;
        if (!box.enabled)
            throw ScriptError{QStringLiteral("the %1 list is disabled").arg(objects ? "object" : "action")};
        if (!(objects ? g.chooseObj(rest) : g.chooseAct(rest)))
            throw ScriptError{
                QStringLiteral("\"%1\" is not in the %2 list").arg(excerpt(rest), objects ? "object" : "action")};
    } else if (command == QLatin1String("typeobj")) {
        game(command).typeObj(rest);
    } else if (command == QLatin1String("typeact")) {
        game(command).typeAct(rest);
    } else if (command == QLatin1String("exe")) {
        noArgument();
        game(command).clickExe();
    } else if (command == QLatin1String("save")) {
        noArgument();
        game(command).clickSave();
    } else if (command == QLatin1String("load")) {
        noArgument();
        game(command).clickLoad();
    } else if (command == QLatin1String("menu")) {
        noArgument();
        game(command); // the menu comes forward; the game is left as it is
    } else if (command == QLatin1String("tick")) {
        Game& g = game(command);
        qint64 n = wholeNumber(rest, QStringLiteral("tick count"));
        // The bomb shows its three frames in turn, and after the first tick
        // the state repeats every three: any count ends at once. Nothing
        // listens to the game's signals here, so fewer ticks change nothing
        // the script can see.
        if (n > 3)
            n = 1 + (n - 1) % 3;
        for (qint64 i = 0; i < n && g.tmrNuke.enabled; ++i)
            g.tickNuke();
    } else if (command == QLatin1String("roll")) {
        QList<double> rolls;
        for (const QString& word : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double r = word.toDouble(&ok);
            if (!ok || !(r >= 0.0 && r < 1.0))
                throw ScriptError{QStringLiteral("a roll must be a number in [0, 1), not \"%1\"").arg(excerpt(word))};
            rolls.append(r);
        }
        if (rolls.isEmpty())
            throw ScriptError{QStringLiteral("\"roll\" needs at least one number")};
        m_random.queue(rolls);
    } else if (command == QLatin1String("seed")) {
        m_random.reseed(quint64(wholeNumber(rest, QStringLiteral("the seed"))));
    } else if (command == QLatin1String("state")) {
        noArgument();
        writeOut(stateJson(game(command)) + '\n');
    } else {
        throw ScriptError{QStringLiteral("unknown command \"%1\"").arg(excerpt(command))};
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The only option is --help; anything else is a mistake worth stopping
    // for, as the script comes on standard input.
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h") {
            help = true;
            continue;
        }
        writeError("grax-replay: unknown argument \"" + excerpt(QString::fromLocal8Bit(argument)).toUtf8() + "\"\n"
                   + kUsage);
        return 2;
    }
    if (help) {
        try {
            writeOut(kUsage);
        } catch (const OutputError& e) {
            writeError(QByteArrayLiteral("grax-replay: cannot write the usage: ") + std::strerror(e.error) + '\n');
            return 2;
        }
        return 0;
    }

    QCoreApplication app(argc, argv);
    Replay replay;
    std::string raw;
    long number = 0;
    while (std::getline(std::cin, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back(); // a script saved with CR LF line ends
        const QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        try {
            replay.run(line);
        } catch (const ScriptError& e) {
            const QByteArray text = QByteArrayLiteral("grax-replay: line ") + QByteArray::number(qint64(number))
                + ": " + e.message.toUtf8() + '\n';
            std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
            return 2;
        } catch (const OutputError& e) {
            writeError(QByteArrayLiteral("grax-replay: line ") + QByteArray::number(qint64(number))
                       + ": cannot write the state: " + std::strerror(e.error) + '\n');
            return 2;
        }
    }
    return 0;
}
