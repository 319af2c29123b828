#include "messagelog.h"

#include <QMetaMethod>

const QString MessageLog::separator = QString(70, QLatin1Char('-'));

void MessageLog::addEntry(const QString& reply)
{
    prepend(reply, Tail::Separator);
}

void MessageLog::addTop(const QString& text)
{
    prepend(text, Tail::LineBreak);
}

void MessageLog::replace(const QString& text)
{
    m_pieces.clear();
    m_pieces.push_back({text, Tail::None});
    m_size = text.size();
    m_joined = text;
    m_joinedValid = true;
    emit replaced(text);
}

qsizetype MessageLog::tailSize(Tail tail)
{
    switch (tail) {
    case Tail::None: return 0;
    case Tail::LineBreak: return 2;
    case Tail::Separator: return 4 + separator.size();
    }
    return 0;
}

void MessageLog::appendTo(QString& out, const Piece& piece)
{
    out += piece.text;
    if (piece.tail == Tail::None)
        return;
    out += QLatin1String("\r\n");
    if (piece.tail == Tail::Separator) {
        out += separator;
        out += QLatin1String("\r\n");
    }
}

QString MessageLog::text() const
{
    if (!m_joinedValid) {
        QString all;
        all.reserve(m_size);
        for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it)
            appendTo(all, *it);
        m_joined = all;
        m_joinedValid = true;
    }
    return m_joined;
}

void MessageLog::prepend(const QString& text, Tail tail)
{
    m_pieces.push_back({text, tail});
    m_size += text.size() + tailSize(tail);
    m_joinedValid = false;
    m_joined.clear();
    // The exact characters are built only for a listener (the window).
    static const QMetaMethod signal = QMetaMethod::fromSignal(&MessageLog::prepended);
    if (isSignalConnected(signal)) {
        QString piece;
        piece.reserve(text.size() + tailSize(tail));
        appendTo(piece, m_pieces.back());
        emit prepended(piece);
    }
}
