#include "messagelog.h"

#include <QMetaMethod>

const QString MessageLog::separator = QString(70, QLatin1Char('-'));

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
    for (std::size_t i = 0; i < passage.size(); ++i)
        push({&passage[i].get(), {}, i == 0 ? Tail::Separator : Tail::LineBreak});
}

void MessageLog::replace(const Passage& passage)
{
    if (passage.empty())
        return;
    replace(passage.front().get());
    for (std::size_t i = 1; i < passage.size(); ++i)
        addTop(passage[i].get());
}

void MessageLog::addEntry(const QString& verbatim)
{
    push({nullptr, verbatim, Tail::Separator});
}

void MessageLog::addTop(const QString& verbatim)
{
    push({nullptr, verbatim, Tail::LineBreak});
}

void MessageLog::replace(const QString& verbatim)
{
    m_pieces.clear();
    ++m_generation;
    push({nullptr, verbatim, Tail::None});
}

QString MessageLog::pieceText(std::size_t index) const
{
    const Piece& piece = m_pieces.at(index);
    return piece.text ? shown(*piece.text) : piece.verbatim;
}

bool MessageLog::pieceIsWhole(std::size_t index) const
{
    return m_pieces.at(index).tail == Tail::None;
}

void MessageLog::appendTo(QString& out, const QString& text, Tail tail)
{
    out += text;
    if (tail == Tail::None)
        return;
    out += QLatin1String("\r\n");
    if (tail == Tail::Separator) {
        out += separator;
        out += QLatin1String("\r\n");
    }
}

QString MessageLog::text() const
{
    if (!m_joinedValid) {
        QString all;
        for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it)
            appendTo(all, it->text ? shown(*it->text) : it->verbatim, it->tail);
        m_joined = all;
        m_joinedValid = true;
    }
    return m_joined;
}

qsizetype MessageLog::size() const
{
    return text().size();
}

void MessageLog::push(Piece piece)
{
    m_pieces.push_back(std::move(piece));
    const Piece& added = m_pieces.back();
    m_joinedValid = false;
    m_joined.clear();
    // The words are looked up only for a listener (the window).
    if (added.tail == Tail::None) {
        static const QMetaMethod signal = QMetaMethod::fromSignal(&MessageLog::replaced);
        if (isSignalConnected(signal))
            emit replaced(pieceText(m_pieces.size() - 1));
        return;
    }
    static const QMetaMethod signal = QMetaMethod::fromSignal(&MessageLog::prepended);
    if (isSignalConnected(signal)) {
        QString out;
        appendTo(out, pieceText(m_pieces.size() - 1), added.tail);
        emit prepended(out);
    }
}
