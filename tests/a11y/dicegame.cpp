// The game as main.cpp starts it for a screen reader, with dice that the
// real screen reader's run sets: a fight's ending, heard through Orca, is
// reached only when the dice say so, and the clock's dice would make a
// general's defeat take a hundred exchanges or never come.
//
// GRAX_DICE names a file of numbers in [0, 1). Rolls take them in turn, from
// the first again after the last, and from the first again whenever the
// file's text changes; with no file, or no number in it, the dice roll from
// the clock as the game's do.

#include <engine/random.h>
#include <shell/accessibility.h>
#include <shell/language.h>
#include <shell/shell.h>
#include <store/settingsfile.h>

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FileDice : public RandomSource
{
public:
    explicit FileDice(std::string path) : m_path(std::move(path)) {}

    double next() override
    {
        std::ifstream file(m_path);
        std::stringstream text;
        text << file.rdbuf();
        if (text.str() != m_text) {
            m_text = text.str();
            m_rolls.clear();
            m_next = 0;
            std::istringstream numbers(m_text);
            for (double roll = 0; numbers >> roll;)
                if (roll >= 0.0 && roll < 1.0)
                    m_rolls.push_back(roll);
        }
        if (m_rolls.empty())
            return m_clock.next();
        const double roll = m_rolls[m_next];
        m_next = (m_next + 1) % m_rolls.size();
        return roll;
    }

private:
    std::string m_path;
    std::string m_text;
    std::vector<double> m_rolls;
    std::size_t m_next = 0;
    ClockRandom m_clock;
};

} // namespace

int main(int argc, char** argv)
{
    // Its screen reader runs before it starts: it talks to it from the start.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    a11y::watchScreenReader();
    SettingsCheckpointStore languageStore({}, "Language");
    desktopLanguage::apply(desktopLanguage::initial(&languageStore));
    QApplication::setQuitOnLastWindowClosed(false);

    const char* dice = std::getenv("GRAX_DICE");
    FileDice random(dice ? dice : "");
    SettingsCheckpointStore store;
    Shell shell(random, store, &languageStore);
    QObject::connect(&shell, &Shell::finished, &app, &QCoreApplication::quit);
    shell.start();
    return app.exec();
}
