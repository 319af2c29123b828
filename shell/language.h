#pragma once

#include <functional>
#include <string>
#include <string_view>

class CheckpointStore;

// Which language the desktop speaks, and the one switch that changes it.
namespace desktopLanguage {

// The desktop's language: the game's starting language (startingLanguage)
// for LANGUAGE's list, then the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty. `env` reads a variable (std::getenv by default;
// tests pass their own table).
std::string fromEnvironment(const std::function<const char*(const char*)>& env = {});

// The player's choice kept in `store` when it names a built-in language,
// else the desktop's.
std::string initial(CheckpointStore* store);

// The next language after the current one, in the order of languages(),
// back to the first after the last.
std::string next();

// Sets the language of the game's words and of Qt's own texts (context
// menus): Qt's translation into that language where Qt has one. False, with
// nothing changed, for a language not built in.
bool apply(std::string_view code);
// Whether Qt's own texts are translated now (Qt's translation was found).
bool qtTranslated();

} // namespace desktopLanguage
