#include "slottext.h"

#include "inisyntax.h"
#include "utf16.h"

#include <optional>
#include <vector>

namespace slottext {
namespace {

using Size = std::size_t;
constexpr Size npos = ini::npos;

const std::string_view kSection = "Torvin";
const std::u16string kSlotGroup = u"Torvin/";

// A key's name as UTF-16; keys are plain ASCII words.
std::u16string keyName(std::string_view key)
{
    return std::u16string(key.begin(), key.end());
}

// Where the key sits in the text: every "Save" line of every "Torvin"
// section, in order (the last one counts, as in QSettings), and the end of
// the last "Torvin" header. QSettings reads only the group whose name comes
// last, in its order, among those up to "Torvin/Save": a group such as
// "Torvin\A" hides the slot from it, and then from us.
struct SlotLines
{
    std::vector<ini::Line> saves;
    Size lastHeaderEnd = npos;
    bool hidden = false;
};

SlotLines findSlot(std::string_view data, std::string_view key)
{
    const std::u16string name = keyName(key);
    const std::u16string slotKey = kSlotGroup + name;
    SlotLines found;
    std::u16string group; // lines above the first header are at the top level
    std::u16string nearest = group;
    for (const ini::Line& line : ini::lines(data)) {
        const std::string_view text = data.substr(line.start, line.end - line.start);
        if (text.front() == '[') {
            group = ini::sectionName(text);
            if (group <= slotKey && nearest < group)
                nearest = group;
            if (group == kSlotGroup)
                found.lastHeaderEnd = line.end;
        } else if (group == kSlotGroup && line.equals != npos
                   && ini::unescapedKey(ini::trimmed(data.substr(line.start, line.equals - line.start))) == name) {
            found.saves.push_back(line);
        }
    }
    found.hidden = nearest != kSlotGroup;
    return found;
}

struct Loaded
{
    Slot::Kind kind = Slot::NoSave;
    std::u16string value;
};

Loaded load(std::string_view data, std::string_view key)
{
    if (data.size() > kMaxFileSize)
        return {Slot::Unreadable, {}};
    const SlotLines slot = findSlot(data, key);
    if (slot.saves.empty() || slot.hidden)
        return {Slot::NoSave, {}};
    const ini::Line& line = slot.saves.back();
    std::optional<std::u16string> value = ini::stringValue(data.substr(line.equals + 1, line.end - line.equals - 1));
    if (!value)
        return {Slot::Unreadable, {}};
    return {Slot::Save, std::move(*value)};
}

// The text with the slot set to `line` ("Save=..."): the last "Save" line of
// the section replaced, earlier duplicates dropped, every other byte kept.
std::string withSlot(std::string_view data, std::string_view key, const std::string& line)
{
    const SlotLines slot = findSlot(data, key);
    if (slot.saves.empty() && slot.lastHeaderEnd == npos) {
        std::string out(data);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r')
            out += '\n';
        if (!out.empty())
            out += '\n';
        return out.append("[").append(kSection).append("]\n").append(line).append("\n");
    }
    if (slot.saves.empty()) {
        std::string out(data);
        const Size at = ini::pastLineBreak(data, slot.lastHeaderEnd);
        const bool broken = at > slot.lastHeaderEnd && (data[at - 1] == '\n' || data[at - 1] == '\r');
        return out.insert(at, broken ? line + '\n' : '\n' + line + '\n');
    }
    std::string out;
    Size from = 0;
    for (Size k = 0; k + 1 < slot.saves.size(); ++k) {
        out += data.substr(from, slot.saves[k].start - from);
        from = ini::pastLineBreak(data, slot.saves[k].end);
    }
    const ini::Line& last = slot.saves.back();
    Size end = last.end; // spaces before a comment stay
    while (end > last.start && ini::isSpace(data[end - 1]))
        --end;
    out += data.substr(from, last.start - from);
    out += line;
    out += data.substr(end);
    return out;
}

} // namespace

Slot read(std::string_view fileText, std::string_view key)
{
    Loaded loaded = load(fileText, key);
    return {loaded.kind, loaded.kind == Slot::Save ? utf16::toUtf8(loaded.value) : std::string()};
}

bool holds(std::string_view fileText, std::string_view value, std::string_view key)
{
    // Compared as UTF-16, as QSettings' callers compare: two different
    // values must not both come out as the same '?'.
    if (!utf16::isUtf8(value))
        return false;
    const Loaded loaded = load(fileText, key);
    return loaded.kind == Slot::Save && loaded.value == utf16::fromUtf8(value, false);
}

bool writable(std::string_view value)
{
    return ini::encodedString(value).has_value();
}

Rewrite write(std::string_view fileText, std::string_view value, std::string_view key)
{
    if (fileText.size() > kMaxFileSize)
        return {Rewrite::TooLarge, {}};
    const std::optional<std::string> encoded = ini::encodedString(value);
    if (!encoded)
        return {Rewrite::BadValue, {}};
    std::string text = withSlot(fileText, key, std::string(key) + '=' + *encoded);
    // An unclosed quote above the slot hides the rest of the file from every
    // reader, our new line included, and a group such as "Torvin\A" hides
    // the slot from QSettings and us: such a save would look done and never
    // load, and the file would grow by a section on every try.
    if (!holds(text, value, key))
        return {text.size() > kMaxFileSize ? Rewrite::TooLarge : Rewrite::WouldNotLoad, {}};
    return {Rewrite::Written, std::move(text)};
}

} // namespace slottext
