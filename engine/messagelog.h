#pragma once

#include "signal.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The message log: one text, newest on top, never trimmed. It keeps what was
// said, not the words it was said in: each piece is a Text, looked up when
// somebody reads the log, so the log reads in the player's language. The
// pieces are kept in the order they were written, so writing at the top
// costs only the new piece; the whole text is joined when somebody reads it.
class MessageLog
{
public:
    MessageLog() = default;
    // One log per game; listeners are not copied with it.
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // 70 hyphens. A constant, not a std::string, so that it is whole before
    // any other file's statics are made from it.
    static constexpr std::string_view separator =
        "----------------------------------------------------------------------";

    // reply, CR LF, separator, CR LF, then the old text
    void addEntry(const Text& reply);
    // text, CR LF, then the old text: joins the newest entry
    void addTop(const Text& text);
    // the whole text becomes `text`, with nothing of the old one kept
    void replace(const Text& text);
    // A passage as one entry: its first paragraph as the entry, every later
    // one on top of the one before.
    void addEntry(const Passage& passage);
    // The whole text becomes the passage, read from the bottom up.
    void replace(const Passage& passage);

    // The log keeps the Text itself: a temporary would not outlive the call.
    void addEntry(const Text&&) = delete;
    void addTop(const Text&&) = delete;
    void replace(const Text&&) = delete;

    // Text that is no word of the game (tests, benchmarks): kept as given.
    void addEntry(std::string verbatim);
    void addTop(std::string verbatim);
    void replace(std::string verbatim);

    // UTF-8, in the language of the moment; valid until the log or the
    // language next changes.
    const std::string& text() const;
    std::size_t size() const { return text().size(); }

    // The pieces as written, oldest first, for whoever tells the player what
    // is new; a replacement starts them anew and counts up `generation`.
    std::size_t pieceCount() const { return m_pieces.size(); }
    std::string_view pieceText(std::size_t index) const;
    bool pieceIsWhole(std::size_t index) const; // the piece that replaced the log
    unsigned generation() const { return m_generation; }

    // The exact characters put in front of the old text.
    Signal<std::string_view> prepended;
    Signal<std::string_view> replaced;

private:
    // What follows a piece's text: nothing (a replaced log), a line break
    // (a top paragraph) or a line break, the separator and a line break (an
    // entry).
    enum class Tail : std::uint8_t { None, LineBreak, Separator };
    struct Piece
    {
        const Text* text; // null for verbatim text
        std::string verbatim;
        Tail tail;
    };
    static void appendTo(std::string& out, std::string_view text, Tail tail);
    void push(Piece piece);

    // Oldest first; a deque, as a log only grows and its pieces never move.
    std::deque<Piece> m_pieces;
    unsigned m_generation = 0;
    mutable std::string m_joined;
    mutable bool m_joinedValid = true;
    mutable unsigned m_joinedLanguage = 0; // the language generation m_joined was read in
};
