// grax-replay: drives the game engine from a script on standard input, with
// no window. See the README for the script format.
#include <engine/game.h>
#include <engine/random.h>
#include <engine/statejson.h>
#include <engine/spaces.h>
#include <engine/utf8.h>
#include <store/settingsfile.h>
#include <world/telling.h>
#include <world/world.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct ScriptError
{
    std::string message;
};

// Output that did not arrive is a replay that did not happen.
struct OutputError
{
    int error; // errno
};

// The languages are those built in, so a new catalogue shows here by itself.
std::string usage()
{
    std::string lang = "lang ";
    for (std::string_view code : languages())
        lang += (lang.size() > 5 ? "|" : "") + std::string(code);
    lang.resize(std::max<std::size_t>(lang.size() + 2, 28), ' ');
    return "Usage: grax-replay [--help] [--told] < SCRIPT\n"
           "Plays the game with no window, one command a line from standard input;\n"
           "blank lines and lines starting with # are skipped.\n"
           "\n"
           "  new                         a new game\n"
           "  obj TEXT, act TEXT          pick TEXT from its list, as shown or in Russian\n"
           "  typeobj TEXT, typeact TEXT  put TEXT in the list as typed, not picked\n"
           "  exe, save, load, menu       press that button\n"
           "  tick N                      N ticks of the bomb timer (none while it is off)\n"
           "  roll R1 R2 ...              queue numbers in [0, 1) for the next rolls\n"
           "  seed N                      later rolls come from this seed (default 1)\n"
           "  " + lang + "the language of the words state shows (default ru)\n"
           "  state                       print the whole state as one line of JSON\n"
           "\n"
           "With --told, after each command it prints each line a listener is told, as\n"
           "\"told: \" and the line (a newline in it as \\n, a backslash as \\\\).\n"
           "A script error prints one line to standard error and exits with status 2.\n"
           "The save slot is the real one: point XDG_CONFIG_HOME at a scratch folder.\n";
}

// Writes to standard output and flushes, so that a full disk or a closed
// file shows at once.
void writeOut(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw OutputError{errno};
}

void writeError(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// Characters that show nothing or move the cursor: controls, format
// characters (invisible joiners, direction marks), the line and paragraph
// separators, private use and non-characters.
bool isInvisible(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD
        || c == 0x70F || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF
        || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000
        || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || (c >= 0xE0000 && c <= 0xE007F);
}

std::string hex(char32_t c, int digits)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out(std::size_t(digits), '0');
    for (int k = digits - 1; k >= 0; --k, c >>= 4)
        out[std::size_t(k)] = kDigits[c & 0xF];
    return out;
}

// Script text as an error shows it: at most 60 characters, with control and
// other unprintable characters escaped (a NUL must not end the message, nor
// a stray escape sequence reach the terminal) and "…" where it is cut.
std::string excerpt(std::string_view text)
{
    constexpr std::size_t kMax = 60;
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = utf8::next(text, i);
        std::string piece; // an escape, or empty for the character itself
        if (c == 0)
            piece = "\\0";
        else if (c == '\\')
            piece = "\\\\";
        else if (c < 0x20 || c == 0x7f)
            piece = "\\x" + hex(c, 2);
        else if (isInvisible(c))
            piece = c > 0xffff ? "\\U" + hex(c, 8) : "\\u" + hex(c, 4);
        const std::size_t width = piece.empty() ? 1 : piece.size();
        if (piece.empty())
            utf8::append(piece, c);
        if (shown + width > kMax)
            return out + "…";
        out += piece;
        shown += width;
    }
    return out;
}

// A whole number in decimal, a sign allowed, space around it ignored; none
// when it is no such number or does not fit.
bool parseWhole(std::string_view word, std::int64_t& n)
{
    word = spaces::trimmed(word);
    if (word.empty())
        return false;
    std::string digits(word);
    if (!(std::isdigit(std::uint8_t(digits.back()))))
        return false;
    for (std::size_t k = (digits[0] == '+' || digits[0] == '-') ? 1 : 0; k < digits.size(); ++k)
        if (!std::isdigit(std::uint8_t(digits[k])))
            return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0')
        return false;
    n = value;
    return true;
}

// A decimal number such as 0.25 or 25e-2; no hexadecimal, no "inf".
bool parseNumber(std::string_view word, double& r)
{
    word = spaces::trimmed(word);
    std::size_t k = 0;
    auto digits = [&] {
        const std::size_t from = k;
        while (k < word.size() && std::isdigit(std::uint8_t(word[k])))
            ++k;
        return k - from;
    };
    if (k < word.size() && (word[k] == '+' || word[k] == '-'))
        ++k;
    std::size_t mantissa = digits();
    if (k < word.size() && word[k] == '.') {
        ++k;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (k < word.size() && (word[k] == 'e' || word[k] == 'E')) {
        ++k;
        if (k < word.size() && (word[k] == '+' || word[k] == '-'))
            ++k;
        if (digits() == 0)
            return false;
    }
    if (k != word.size())
        return false;
    const std::string text(word);
    r = std::strtod(text.c_str(), nullptr);
    return true;
}

// The item a script names: by the words shown, or by the Russian original,
// so that a script plays the same in every language. Russian and the other
// languages share no word (their letters differ), so neither can pick
// another item than the one meant.
const Text* itemNamed(const ComboBox& box, std::string_view name)
{
    for (const Text* item : box.items)
        if (shown(item) == name || name == item->source)
            return item;
    return nullptr;
}

// Typed text that names what the list shows, in either way, is what it shows.
std::string_view typedAsShown(const ComboBox& box, std::string_view typed)
{
    if (box.text && typed == box.text->source)
        return box.shownText();
    return typed;
}

class Replay
{
public:
    explicit Replay(bool told) : m_told(told) {}
    void run(std::string_view line);
    // What a listener is told of the last command, when asked for.
    void tell();

private:
    Game& game(std::string_view command)
    {
        if (!m_game)
            throw ScriptError{"\"" + std::string(command) + "\" before \"new\""};
        return *m_game;
    }
    static std::int64_t wholeNumber(std::string_view word, const char* what)
    {
        std::int64_t n = 0;
        if (!parseWhole(word, n) || n < 0)
            throw ScriptError{std::string(what) + " must be a whole number from 0 to "
                              + std::to_string(std::numeric_limits<std::int64_t>::max()) + ", not \"" + excerpt(word)
                              + "\""};
        return n;
    }

    ScriptedRandom m_random;
    SettingsCheckpointStore m_store;
    std::unique_ptr<Game> m_game;
    bool m_told = false;
    std::unique_ptr<world::Teller> m_teller; // follows m_game
};

void Replay::tell()
{
    if (!m_teller)
        return;
    std::string out;
    for (const std::string& line : m_teller->update().lines()) {
        out += "told: ";
        for (char c : line) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\\')
                out += "\\\\";
            else
                out += c;
        }
        out += '\n';
    }
    if (!out.empty())
        writeOut(out);
}

void Replay::run(std::string_view line)
{
    const std::size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const bool hasArgument = space != std::string_view::npos;
    auto noArgument = [&] {
        if (hasArgument)
            throw ScriptError{"\"" + std::string(command) + "\" takes no argument"};
    };

    if (command == "new") {
        noArgument();
        m_teller.reset();
        m_game.reset(); // the old game is discarded before the new one opens
        m_game = world::newGame(m_random, m_store);
        if (m_told)
            m_teller = std::make_unique<world::Teller>(*m_game);
    } else if (command == "obj" || command == "act") {
        Game& g = game(command);
        const bool objects = command == "obj";
        const ComboBox& box = objects ? g.cmbObj : g.cmbExe;
        const std::string list = objects ? "object" : "action";
        if (!box.enabled)
            throw ScriptError{"the " + list + " list is disabled"};
        const Text* item = itemNamed(box, rest);
        if (!item || !(objects ? g.chooseObj(*item) : g.chooseAct(*item)))
            throw ScriptError{"\"" + excerpt(rest) + "\" is not in the " + list + " list"};
    } else if (command == "typeobj") {
        Game& g = game(command);
        g.typeObj(typedAsShown(g.cmbObj, rest));
    } else if (command == "typeact") {
        Game& g = game(command);
        g.typeAct(typedAsShown(g.cmbExe, rest));
    } else if (command == "lang") {
        if (!setLanguage(rest)) {
            std::string codes;
            for (std::string_view code : languages())
                codes += (codes.empty() ? "" : ", ") + std::string(code);
            throw ScriptError{"the language must be one of " + codes + ", not \"" + excerpt(rest) + "\""};
        }
    } else if (command == "exe") {
        noArgument();
        game(command).clickExe();
    } else if (command == "save") {
        noArgument();
        game(command).clickSave();
    } else if (command == "load") {
        noArgument();
        game(command).clickLoad();
    } else if (command == "menu") {
        noArgument();
        game(command); // the menu comes forward; the game is left as it is
    } else if (command == "tick") {
        Game& g = game(command);
        std::int64_t n = wholeNumber(rest, "tick count");
        // The bomb shows its three frames in turn, and after the first tick
        // the state repeats every three: any count ends at once. Nothing
        // listens to the game's signals here, so fewer ticks change nothing
        // the script can see.
        if (n > 3)
            n = 1 + (n - 1) % 3;
        for (std::int64_t i = 0; i < n && g.tmrNuke.enabled; ++i)
            g.tickNuke();
    } else if (command == "roll") {
        std::vector<double> rolls;
        for (std::size_t from = 0; from <= rest.size();) {
            std::size_t end = rest.find(' ', from);
            if (end == std::string_view::npos)
                end = rest.size();
            const std::string_view word = rest.substr(from, end - from);
            from = end + 1;
            if (word.empty())
                continue;
            double r = 0;
            if (!parseNumber(word, r) || !(r >= 0.0 && r < 1.0))
                throw ScriptError{"a roll must be a number in [0, 1), not \"" + excerpt(word) + "\""};
            rolls.push_back(r);
        }
        if (rolls.empty())
            throw ScriptError{"\"roll\" needs at least one number"};
        m_random.queue(rolls);
    } else if (command == "seed") {
        m_random.reseed(std::uint64_t(wholeNumber(rest, "the seed")));
    } else if (command == "state") {
        noArgument();
        writeOut(stateJson(game(command)) + '\n');
    } else {
        throw ScriptError{"unknown command \"" + excerpt(command) + "\""};
    }
}

// One line of `in` without its line end; false at the end of the input.
// Plain stdio rather than iostreams keeps the WebAssembly build small.
bool readLine(std::FILE* in, std::string& line)
{
    line.clear();
    int c;
    while ((c = std::getc(in)) != EOF && c != '\n')
        line.push_back(char(c));
    return c == '\n' || !line.empty();
}

} // namespace

int main(int argc, char** argv)
{
    // Only --help and --told; anything else is a mistake worth stopping
    // for, as the script comes on standard input.
    bool help = false, told = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help" || argument == "-h") {
            help = true;
            continue;
        }
        if (argument == "--told") {
            told = true;
            continue;
        }
        writeError("grax-replay: unknown argument \"" + excerpt(argument) + "\"\n" + usage());
        return 2;
    }
    if (help) {
        try {
            writeOut(usage());
        } catch (const OutputError& e) {
            writeError(std::string("grax-replay: cannot write the usage: ") + std::strerror(e.error) + '\n');
            return 2;
        }
        return 0;
    }

    Replay replay(told);
    std::string line;
    long number = 0;
    while (readLine(stdin, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a script saved with CR LF line ends
        if (spaces::trimmed(line).empty() || line.front() == '#')
            continue;
        try {
            replay.run(line);
            replay.tell();
        } catch (const ScriptError& e) {
            writeError("grax-replay: line " + std::to_string(number) + ": " + e.message + '\n');
            return 2;
        } catch (const OutputError& e) {
            writeError("grax-replay: line " + std::to_string(number) + ": cannot write the state: "
                       + std::strerror(e.error) + '\n');
            return 2;
        }
    }
    return 0;
}
