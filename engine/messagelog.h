#pragma once

#include <QObject>
#include <QString>

#include <vector>

// The message log: one text, newest on top, never trimmed. It is stored as
// the pieces in the order they were written, so writing at the top costs only
// the new piece; the whole text is joined when somebody reads it.
class MessageLog : public QObject
{
    Q_OBJECT
public:
    static const QString separator; // 70 hyphens

    // reply, CR LF, separator, CR LF, then the old text
    void addEntry(const QString& reply);
    // text, CR LF, then the old text: joins the newest entry
    void addTop(const QString& text);
    // the whole text becomes `text`, with nothing of the old one kept
    void replace(const QString& text);

    QString text() const;
    qsizetype size() const { return m_size; }

signals:
    // The exact characters put in front of the old text.
    void prepended(const QString& piece);
    void replaced(const QString& text);

private:
    void prepend(QString piece);

    std::vector<QString> m_pieces; // oldest first
    qsizetype m_size = 0;
    mutable QString m_joined;
    mutable bool m_joinedValid = true;
};
