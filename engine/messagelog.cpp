#include "messagelog.h"

const QString MessageLog::separator = QString(70, QLatin1Char('-'));

void MessageLog::addEntry(const QString& reply)
{
    prepend(reply + QLatin1String("\r\n") + separator + QLatin1String("\r\n"));
}

void MessageLog::addTop(const QString& text)
{
    prepend(text + QLatin1String("\r\n"));
}

void MessageLog::replace(const QString& text)
{
    m_pieces.clear();
    m_pieces.push_back(text);
    m_size = text.size();
    m_joined = text;
    m_joinedValid = true;
    emit replaced(text);
}

QString MessageLog::text() const
{
    if (!m_joinedValid) {
        QString all;
        all.reserve(m_size);
        for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it)
            all += *it;
        m_joined = all;
        m_joinedValid = true;
    }
    return m_joined;
}

void MessageLog::prepend(QString piece)
{
    m_size += piece.size();
    m_pieces.push_back(piece);
    m_joinedValid = false;
    m_joined.clear();
    emit prepended(piece);
}
