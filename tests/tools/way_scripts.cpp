// way_scripts: the way through in the replay scripts, held against the one
// table of it (support/way.h).
//
// The scripts stay plain files in the source tree, since the replay tool,
// its WebAssembly build, the speech test and the browser tests all read
// them as they are, with no build step. Where a script takes the way, a
// comment line says which part:
//
//     # way: Cell to Surveillance
//
// and the lines after it, up to the next comment or blank line, must be
// exactly that part of the way as this program writes it, a "state" after
// every press. What the script does off the way (saves, loads, ticks, a
// fight lost) is its own; the way's first press outside such a part is
// refused, as the start of a way written by hand.
//
//   way_scripts --check SCRIPT...   lists every part that differs; status 1
//   way_scripts --write SCRIPT...   rewrites those parts from the table
//   way_scripts --way FILE          writes the whole way as a script, each
//                                   stage after a "# stage: NAME" line, for
//                                   the programs that play it in a window

#include <support/wayscript.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kMarker = "# way: ";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out.flush());
}

// Checks one script, or rewrites it; the number of parts that differed, -1
// for a script that cannot be read or names no stage.
int handle(const std::string& path, bool write)
{
    std::string text;
    if (!readFile(path, text)) {
        std::cerr << path << ": cannot read\n";
        return -1;
    }
    const std::vector<std::string> lines = linesOf(text);
    const std::string firstPress[] = {"obj " + std::string(shown(way::steps[0].object)),
                                      "act " + std::string(shown(way::steps[0].action)), "exe"};
    std::vector<std::string> out;
    int differing = 0;
    for (std::size_t i = 0; i < lines.size();) {
        const std::string& line = lines[i];
        out.push_back(line);
        ++i;
        if (line.compare(0, kMarker.size(), kMarker) != 0) {
            // The way's first press written by hand would drift unseen.
            if (i + 1 < lines.size() && line == firstPress[0] && lines[i] == firstPress[1] && lines[i + 1] == firstPress[2]) {
                std::cerr << path << ':' << i << ": the way is written by hand here; put a \"" << kMarker
                          << "Cell to STAGE\" line before it\n";
                return -1;
            }
            continue;
        }
        const std::string range = line.substr(kMarker.size());
        const std::size_t to = range.find(" to ");
        way::Stage from{}, until{};
        if (to == std::string::npos || !way::stageNamed(range.substr(0, to), from)
            || !way::stageNamed(range.substr(to + 4), until) || until <= from) {
            std::cerr << path << ':' << i << ": \"" << line << "\" names no part of the way (FROM to TO, stages of "
                      << "tests/support/way.h)\n";
            return -1;
        }
        std::size_t end = i;
        while (end < lines.size() && !lines[end].empty() && lines[end][0] != '#')
            ++end;
        if (way::scriptLines(true).size() < std::size_t(until)) {
            std::cerr << "the way through does not play to " << way::name(until) << ": see tests/support/way.h\n";
            return -1;
        }
        const std::vector<std::string> want = linesOf(way::scriptBetween(from, until, true));
        const std::vector<std::string> have(lines.begin() + long(i), lines.begin() + long(end));
        if (have != want) {
            ++differing;
            std::size_t k = 0;
            while (k < have.size() && k < want.size() && have[k] == want[k])
                ++k;
            std::cerr << path << ':' << (i + k + 1) << ": the way from " << way::name(from) << " to "
                      << way::name(until) << " has \"" << (k < have.size() ? have[k] : "(end)") << "\" where the table has \""
                      << (k < want.size() ? want[k] : "(end)") << "\"\n";
        }
        out.insert(out.end(), want.begin(), want.end());
        i = end;
    }
    if (write && differing > 0) {
        std::string joined;
        for (const std::string& l : out)
            joined += l + '\n';
        if (!writeFile(path, joined)) {
            std::cerr << path << ": cannot write\n";
            return -1;
        }
        std::cerr << path << ": " << differing << " part(s) rewritten\n";
    }
    return differing;
}

int usage()
{
    std::cerr << "usage: way_scripts --check SCRIPT... | --write SCRIPT... | --way FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string_view mode = argv[1];
    if (mode == "--way") {
        // Written as far as it plays: the build goes on, and the tests
        // that play the way say where it stops.
        const std::vector<std::string> lines = way::scriptLines(false);
        std::string text = "# The way through the whole game, written by way_scripts from tests/support/way.h.\nnew\n";
        for (std::size_t s = 0; s < lines.size(); ++s)
            text += std::string("# stage: ") + way::steps[s].name + '\n' + lines[s];
        if (lines.size() < std::size(way::steps))
            std::cerr << "way_scripts: the way through does not play to " << way::steps[lines.size()].name
                      << ": see tests/support/way.h\n";
        return writeFile(argv[2], text) ? 0 : 1;
    }
    if (mode != "--check" && mode != "--write")
        return usage();
    int status = 0;
    for (int a = 2; a < argc; ++a) {
        const int differing = handle(argv[a], mode == "--write");
        if (differing < 0)
            status = 1;
        else if (differing > 0 && mode == "--check")
            status = 1;
    }
    if (status != 0 && mode == "--check")
        std::cerr << "The table is tests/support/way.h; `way_scripts --write SCRIPT...` (in build/tests/tools/) "
                     "rewrites the scripts' parts from it.\n";
    return status;
}
