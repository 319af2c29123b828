/*
 * Holds the game log as a list of pieces. Each piece is a Text reference or a verbatim string, and
 * its tail adds nothing, a line break, or a line break plus the separator. Replacing clears the
 * list and bumps the generation; adding appends. text() joins the pieces newest first into a
 * cached string, which is rebuilt after any push or a language change. Each push tells its
 * listeners: replaced gets the whole new text, and prepended gets the new piece with its tail.
 */
#include "messagelog.h"

#include <utility>


void MessageLog::addEntry(const Text& reply)
{
    push({&reply, {}, Tail::Separator});
}

void MessageLog::addTop(const Text& text)
{
    push({&text, {}, Tail::LineBreak});
}

void MessageLog::replace(const Text& text)
{
    m_pieces.clear();
    ++m_generation;
    push({&text, {}, Tail::None});
}

void MessageLog::addEntry(const Passage& passage)
{
    // The first paragraph carries the separator and the later ones only line breaks; since text()
    // reads pieces in reverse, the last paragraph ends up on top.
    for (std::size_t i = 0; i < passage.size(); ++i)
        push({&passage[i].get(), {}, i == 0 ? Tail::Separator : Tail::LineBreak});
}

void MessageLog::replace(const Passage& passage)
{
    // An empty passage changes nothing, not even the generation.
    if (passage.empty())
        return;
    replace(passage.front().get());
    for (std::size_t i = 1; i < passage.size(); ++i)
        addTop(passage[i].get());
}

void MessageLog::addEntry(std::string verbatim)
{
    push({nullptr, std::move(verbatim), Tail::Separator});
}

void MessageLog::addTop(std::string verbatim)
{
    push({nullptr, std::move(verbatim), Tail::LineBreak});
}

void MessageLog::replace(std::string verbatim)
{
    m_pieces.clear();
    ++m_generation;
    push({nullptr, std::move(verbatim), Tail::None});
}

std::string_view MessageLog::pieceText(std::size_t index) const
{
    const Piece& piece = m_pieces.at(index);
    return piece.text ? shown(*piece.text) : std::string_view(piece.verbatim);
}

bool MessageLog::pieceIsWhole(std::size_t index) const
{
    return m_pieces.at(index).tail == Tail::None;
}

void MessageLog::appendTo(std::string& out, std::string_view text, Tail tail)
{
    out += text;
    if (tail == Tail::None)
        return;
    out += "\r\n";
    if (tail == Tail::Separator) {
        out += separator;
        out += "\r\n";
    }
}

const std::string& MessageLog::text() const
{
    // A change of language makes every piece read anew.
    if (!m_joinedValid || m_joinedLanguage != languageGeneration()) {
        std::string all;
        // With pieces A(None) then B(Separator), the result is "B\r\n" + separator + "\r\n" + "A".
        for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it)
            appendTo(all, it->text ? shown(*it->text) : std::string_view(it->verbatim), it->tail);
        m_joined = std::move(all);
        m_joinedValid = true;
        m_joinedLanguage = languageGeneration();
    }
    return m_joined;
}

void MessageLog::push(Piece piece)
{
    m_pieces.push_back(std::move(piece));
    const Piece& added = m_pieces.back();
    m_joinedValid = false;
    m_joined.clear();
    // The words are looked up only for a listener (the window).
    if (added.tail == Tail::None) {
        // Without a listener the piece's words are never looked up here.
        if (replaced.isConnected())
            replaced(pieceText(m_pieces.size() - 1));
        return;
    }
    if (prepended.isConnected()) {
        std::string out;
        appendTo(out, pieceText(m_pieces.size() - 1), added.tail);
        prepended(out);
    }
}
