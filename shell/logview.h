#pragma once

#include <engine/signal.h>

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QVector>

class MessageLog;

// The message log on screen: read-only, newest text on top. It follows the
// log piece by piece (inserting at the top of its document) instead of
// replacing its whole text, so a long game stays quick; no undo history.
//
// A screen reader reads it in another order: the replies newest first, as on
// screen, but each reply's paragraphs in the order they happened (on screen
// each later paragraph is put on top of the earlier ones, and a whole log
// that replaced the old one has its first line at the bottom). The view
// marks each line with the piece of the log it came from; a text it is given
// whole (a replaced log, or the log it is set to) counts as written a line at
// a time, upwards, as the prologue and the endings are. That reading text has
// the document's length and the same paragraphs, only moved within their
// reply; the view converts offsets between the two.
class LogView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit LogView(QWidget* parent = nullptr);
    void setLog(MessageLog* log);
    // The whole log again after a change of language: the log keeps what
    // was said, not the words.
    void reread();

    // The text a screen reader reads; a separator line reads as blanks.
    QString readingText() const;
    int readingLength() const { return document()->characterCount() - 1; }
    int toReading(int position) const;
    int toDocument(int offset) const;
    // The paragraph, and the line as wrapped on screen, holding a reading
    // offset, as [start, end) with the line feed that ends it.
    void readingParagraph(int offset, int* start, int* end) const;
    void readingLine(int offset, int* start, int* end) const;
    // Whether a reading offset lies in a separator line.
    bool readingSeparator(int offset) const;

    // Whether the caret keys and the caret put at the newest entry follow
    // the reading order: while a screen reader runs, or always once set.
    void setCaretFollowsReading(bool follows);
    bool caretFollowsReading() const;
    // Where the newest entry starts, for the caret: its top line on screen,
    // or its first paragraph when the caret follows the reading order.
    int newestEntryPosition() const;

    // Takes the focus without a screen reader announcing the log and its
    // line: for an ending, which is told whole right after.
    void takeFocusUntold();
    // While it does, the caret has no offset to tell.
    bool arrivingUntold() const { return m_untold; }

protected:
    // The caret waits at the start of the newest entry whenever the log has
    // no focus, so the focus arrives there: a caret moved as the focus
    // arrives makes a screen reader take the focus in silence.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void prepend(const QString& piece);
    void replaceAll(const QString& text);
    void buildReading() const;
    int readingIndexAt(int offset) const;
    bool moveCaretInReading(QKeyEvent* event);
    // The caret to the newest entry, the view left where it is.
    void caretToNewest();

    QList<QTextBlock> m_shaped; // the blocks in view that keep their shaped text
    int m_written = 0;          // pieces written so far: a block's user state says which it came from
    bool m_caretFollowsReading = false;
    bool m_untold = false; // the next focus arrives without being announced

    // The reading order, built when first asked after a change.
    struct Reading
    {
        bool valid = false;
        QVector<int> order;     // block numbers in reading order
        QVector<int> starts;    // their reading offsets, ascending
        QVector<int> startOf;   // by block number: its reading offset
        QString text;           // built on demand
        bool textValid = false;
    };
    mutable Reading m_reading;
    Connection m_prepended, m_replaced;
    MessageLog* m_log = nullptr;
    unsigned m_language = 0; // the language generation the log was read in
};
