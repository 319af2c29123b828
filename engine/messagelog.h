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
    // What follows a piece's text: nothing (a replaced log), a line break
    // (a top paragraph) or a line break, the separator and a line break (an
    // entry). The text itself is shared with the caller's reply, so writing
    // allocates nothing until somebody reads the log or listens to it.
    enum class Tail : quint8 { None, LineBreak, Separator };
    struct Piece
    {
        QString text;
        Tail tail;
    };
    static qsizetype tailSize(Tail tail);
    static void appendTo(QString& out, const Piece& piece);
    void prepend(const QString& text, Tail tail);

    std::vector<Piece> m_pieces; // oldest first
    qsizetype m_size = 0;
    mutable QString m_joined;
    mutable bool m_joinedValid = true;
};
