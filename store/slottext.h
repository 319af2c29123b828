#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The save slot's place in the text of an INI settings file: section
// "Torvin", key "Save", read as QSettings reads it and written so that
// QSettings reads it back (the format's rules are in inisyntax.h). Pure
// functions on the file's bytes; the values are UTF-8. Opening and replacing
// the file are the caller's work.
namespace slottext {

// A larger file is neither read nor rewritten: the slot and whatever else
// lives beside it fit many times over.
constexpr std::size_t kMaxFileSize = std::size_t(1) << 20;

// The slot's key, and the other plain-word key the same section keeps beside
// it: the player's language. Each is read and written by the same rules and
// neither's lines are touched when the other is written.
constexpr std::string_view kSaveKey = "Save";
constexpr std::string_view kLanguageKey = "Language";

struct Slot
{
    enum Kind {
        NoSave,     // no "Save" key that QSettings would see
        Unreadable, // a key, but not one string (a list, bytes, a serialized
                    // value), or a text over kMaxFileSize
        Save,
    };
    Kind kind = NoSave;
    // The saved string when kind is Save. A UTF-16 escape that is half of
    // a pair gives '?', as QString::toUtf8() makes of it.
    std::string value;
};

// What a load finds in a settings file's text.
Slot read(std::string_view fileText, std::string_view key = kSaveKey);

struct Rewrite
{
    enum Kind {
        Written,
        BadValue,     // not UTF-8, or a control character with no short escape
        TooLarge,     // the old or the new text is over kMaxFileSize
        WouldNotLoad, // the new text would not give the value back: a quote
                      // left open above the slot, a group that hides it
    };
    Kind kind = BadValue;
    // The file's new text when kind is Written: the slot's last line
    // replaced (or the slot added), its earlier duplicates dropped, every
    // other byte kept.
    std::string text;
};

// The text with the slot set to `value`.
Rewrite write(std::string_view fileText, std::string_view value, std::string_view key = kSaveKey);

// False for a value that write() refuses whatever the text (BadValue).
bool writable(std::string_view value);

// True when a load of `fileText` gives exactly `value`.
bool holds(std::string_view fileText, std::string_view value, std::string_view key = kSaveKey);

} // namespace slottext
