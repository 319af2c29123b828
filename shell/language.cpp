#include "language.h"

#include "corestrings.h"
#include "windowtexts.h"

#include <engine/checkpointstore.h>
#include <engine/text.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <vector>

namespace desktopLanguage {
namespace {

QTranslator* g_qtTranslator = nullptr;

} // namespace

std::string fromEnvironment(const std::function<const char*(const char*)>& env)
{
    auto read = [&](const char* name) -> std::string_view {
        const char* value = env ? env(name) : std::getenv(name);
        return value ? std::string_view(value) : std::string_view();
    };
    // LANGUAGE's list in the order of preference, its empty entries
    // skipped, then the locale the messages are in.
    std::vector<std::string_view> preferred;
    for (std::string_view list = read("LANGUAGE"); !list.empty();) {
        const std::size_t colon = list.find(':');
        if (colon != 0)
            preferred.push_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = read(name);
        if (!value.empty()) {
            preferred.push_back(value);
            break;
        }
    }
    return startingLanguage(preferred);
}

std::string initial(CheckpointStore* store)
{
    if (store) {
        const std::string kept = store->read();
        for (const std::string_view code : languages())
            if (!kept.empty() && kept == code)
                return kept;
    }
    return fromEnvironment();
}

std::string next()
{
    const std::vector<std::string_view> all = languages();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == language())
            return std::string(all[(i + 1) % all.size()]);
    return std::string(all.front());
}

bool qtTranslated()
{
    return g_qtTranslator != nullptr;
}

bool apply(std::string_view code)
{
    if (!setLanguage(code))
        return false;
    // The application's name is what a screen reader calls the program.
    QCoreApplication::setApplicationName(shownQ(ui::title));
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
        g_qtTranslator = nullptr;
    }
    // Qt's own words in the same language, where Qt has them; Qt speaks
    // English by itself. Without its translation the game still runs, with
    // Qt's menus in English.
    if (code != "en") {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QString::fromUtf8(code.data(), qsizetype(code.size()))), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(translator))
            g_qtTranslator = translator;
        else
            delete translator;
    }
    return true;
}

} // namespace desktopLanguage
