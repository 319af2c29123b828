#include "logview.h"

#include <engine/text.h>

#include "accessibility.h"
#include "corestrings.h"
#include "scrollbar.h"

#include <engine/messagelog.h>
#include <world/telling.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

const QString kSeparator = qstr(MessageLog::separator);

// The log keeps CR LF line ends; the document wants plain line feeds.
QString forDisplay(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setVerticalScrollBar(new ArrowScrollBar(Qt::Vertical, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Nothing can be typed here, so Tab moves on to the next control.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_reading.valid = false; });
}

void LogView::setLog(MessageLog* log)
{
    m_log = log;
    m_language = languageGeneration();
    replaceAll(qstr(log->text()));
    m_prepended = log->prepended.scopedConnect([this](std::string_view piece) { prepend(qstr(piece)); });
    m_replaced = log->replaced.scopedConnect([this](std::string_view text) { replaceAll(qstr(text)); });
}

void LogView::reread()
{
    if (m_log && m_language != languageGeneration()) {
        m_language = languageGeneration();
        replaceAll(qstr(m_log->text()));
    }
}

void LogView::prepend(const QString& piece)
{
    const QString text = forDisplay(piece);
    // A caret at the start of the newest entry stays at the start of the
    // newest entry.
    const bool caretAtNewest = !textCursor().hasSelection() && textCursor().position() == newestEntryPosition();
    const int oldTop = document()->firstBlock().userState();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(text);

    // The new lines are marked as one piece, written after all the others;
    // the old top line keeps its mark unless the piece ran into it.
    const int written = m_written++;
    QTextBlock block = document()->firstBlock();
    for (qsizetype lines = text.count(QLatin1Char('\n')); lines > 0 && block.isValid(); --lines, block = block.next())
        block.setUserState(written);
    if (block.isValid())
        block.setUserState(text.endsWith(QLatin1Char('\n')) ? oldTop : written);
    m_reading.valid = false;

    if ((caretAtNewest || !hasFocus()) && textCursor().position() != newestEntryPosition()) {
        QTextCursor newest = textCursor();
        newest.setPosition(newestEntryPosition());
        setTextCursor(newest);
    }
    // The newest reply is at the top: show it.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void LogView::replaceAll(const QString& text)
{
    m_shaped.clear(); // their blocks go with the old text
    setPlainText(forDisplay(text));
    // A whole log was written upwards too: its bottom line first.
    int written = m_written + document()->blockCount();
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        block.setUserState(--written);
    m_written += document()->blockCount();
    m_reading.valid = false;
    if (!hasFocus())
        caretToNewest();
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void LogView::buildReading() const
{
    Reading& r = m_reading;
    const int blocks = document()->blockCount();
    r.order.clear();
    r.starts.clear();
    r.order.reserve(blocks);
    r.starts.reserve(blocks);
    r.startOf.fill(0, blocks);
    r.textValid = false;

    // A reply is a run of lines between separators; within it the lines go
    // in the order written, the lines of one piece as they stand.
    struct Line
    {
        int written;
        int number;
        int length; // with its line feed
    };
    std::vector<Line> reply;
    int offset = 0;
    auto flush = [&] {
        std::stable_sort(reply.begin(), reply.end(), [](const Line& a, const Line& b) { return a.written < b.written; });
        for (const Line& line : reply) {
            r.order.append(line.number);
            r.starts.append(offset);
            r.startOf[line.number] = offset;
            offset += line.length;
        }
        reply.clear();
    };
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const bool separator = block.text() == kSeparator;
        if (separator)
            flush();
        reply.push_back({block.userState(), block.blockNumber(), block.length()});
        if (separator)
            flush();
    }
    flush();
    r.valid = true;
}

QString LogView::readingText() const
{
    if (!m_reading.valid)
        buildReading();
    if (!m_reading.textValid) {
        QString text;
        text.reserve(readingLength());
        for (qsizetype i = 0; i < m_reading.order.size(); ++i) {
            if (i > 0)
                text += QLatin1Char('\n');
            QString line = document()->findBlockByNumber(m_reading.order.at(i)).text();
            if (line == kSeparator)
                line.fill(QLatin1Char(' '));
            text += qstr(world::forTheEar(utf8(line)));
        }
        m_reading.text = text;
        m_reading.textValid = true;
    }
    return m_reading.text;
}

int LogView::readingIndexAt(int offset) const
{
    if (!m_reading.valid)
        buildReading();
    const auto after = std::upper_bound(m_reading.starts.cbegin(), m_reading.starts.cend(), offset);
    return int(std::max<qsizetype>(0, after - m_reading.starts.cbegin() - 1));
}

int LogView::toReading(int position) const
{
    if (!m_reading.valid)
        buildReading();
    position = qBound(0, position, readingLength());
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return readingLength();
    return m_reading.startOf.value(block.blockNumber()) + position - block.position();
}

int LogView::toDocument(int offset) const
{
    offset = qBound(0, offset, readingLength());
    const int index = readingIndexAt(offset);
    const QTextBlock block = document()->findBlockByNumber(m_reading.order.value(index));
    return qMin(block.position() + offset - m_reading.starts.value(index), readingLength());
}

void LogView::readingParagraph(int offset, int* start, int* end) const
{
    offset = qBound(0, offset, readingLength());
    const int index = readingIndexAt(offset);
    *start = m_reading.starts.value(index);
    *end = index + 1 < m_reading.starts.size() ? m_reading.starts.at(index + 1) : readingLength();
}

void LogView::readingLine(int offset, int* start, int* end) const
{
    // The line as wrapped on screen where the block is laid out; the whole
    // paragraph where it is not (the view lays out only what it shows).
    readingParagraph(offset, start, end);
    offset = qBound(0, offset, readingLength());
    const QTextBlock block = document()->findBlockByNumber(m_reading.order.value(readingIndexAt(offset)));
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() < 2)
        return;
    // The last line that starts at or before the offset; the line feed
    // belongs to the last line.
    const int column = offset - *start;
    int number = 0;
    while (number + 1 < layout->lineCount() && layout->lineAt(number + 1).textStart() <= column)
        ++number;
    const int lineStart = *start + layout->lineAt(number).textStart();
    const int lineEnd = number + 1 < layout->lineCount() ? *start + layout->lineAt(number + 1).textStart() : *end;
    // A layout that does not tile the paragraph is no guide; the paragraph is.
    if (lineStart <= offset && lineStart < lineEnd && lineEnd <= *end) {
        *start = lineStart;
        *end = lineEnd;
    }
}

bool LogView::readingSeparator(int offset) const
{
    return document()->findBlock(toDocument(offset)).text() == kSeparator;
}

void LogView::setCaretFollowsReading(bool follows)
{
    m_caretFollowsReading = follows;
    if (!hasFocus())
        caretToNewest();
}

bool LogView::caretFollowsReading() const
{
    return m_caretFollowsReading || a11y::screenReaderRunning();
}

int LogView::newestEntryPosition() const
{
    return caretFollowsReading() ? toDocument(0) : 0;
}

bool LogView::moveCaretInReading(QKeyEvent* event)
{
    // Plain moves and Ctrl+Home/End only; a selection grows as on screen.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !control)
        return false;
    const int length = readingLength();
    const int here = toReading(textCursor().position());
    int start = 0, end = 0;
    readingLine(here, &start, &end);
    int to = here;
    switch (event->key()) {
    case Qt::Key_Home: to = control ? 0 : start; break;
    case Qt::Key_End: to = control ? length : (end < length ? qMax(start, end - 1) : end); break;
    case Qt::Key_Left: if (control) return false; to = qMax(0, here - 1); break;
    case Qt::Key_Right: if (control) return false; to = qMin(length, here + 1); break;
    case Qt::Key_Down:
        if (control)
            return false;
        if (end < length)
            to = end;
        break;
    case Qt::Key_Up:
        if (control)
            return false;
        if (start > 0)
            readingLine(start - 1, &to, &end);
        break;
    default: return false;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocument(to));
    setTextCursor(cursor);
    return true;
}

void LogView::keyPressEvent(QKeyEvent* event)
{
    // For a screen reader the caret keys go through the text in the order it
    // is read, so the next line down is the next one it reads.
    if (caretFollowsReading() && moveCaretInReading(event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void LogView::paintEvent(QPaintEvent* event)
{
    // A block's layout normally drops its shaped text once laid out, and the
    // view lays out and shapes every line in view again at each repaint (after
    // each command). The blocks in view keep theirs; a block that leaves the
    // view gives it up, so a long log costs no more than a screenful.
    QList<QTextBlock> inView;
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom)
            break;
        block.layout()->setCacheEnabled(true);
        inView.append(block);
    }
    for (const QTextBlock& block : std::as_const(m_shaped)) {
        if (block.isValid() && !inView.contains(block)) {
            block.layout()->setCacheEnabled(false);
            block.layout()->clearLayout();
        }
    }
    m_shaped = inView;
    QPlainTextEdit::paintEvent(event);
}

void LogView::caretToNewest()
{
    if (textCursor().position() == newestEntryPosition() && !textCursor().hasSelection())
        return;
    const int scrolled = verticalScrollBar()->value();
    QTextCursor cursor = textCursor();
    cursor.setPosition(newestEntryPosition());
    setTextCursor(cursor);
    verticalScrollBar()->setValue(scrolled);
}

void LogView::takeFocusUntold()
{
    // A screen reader drops a caret move to the offset it last saw there,
    // and the newest entry's start is where a player who read the log before
    // last left it: the caret is told as at no offset meanwhile.
    m_untold = true;
    setFocus(Qt::OtherFocusReason);
    m_untold = false;
}

void LogView::focusInEvent(QFocusEvent* event)
{
    const int scrolled = verticalScrollBar()->value();
    QPlainTextEdit::focusInEvent(event);
    if (m_untold) {
        // A caret moving in the text that has just got the focus is what a
        // screen reader takes as the focus arriving with nothing to say.
        caretToNewest();
        QAccessibleTextCursorEvent caret(this, textCursor().position());
        QAccessible::updateAccessibility(&caret);
    } else if (event->reason() != Qt::MouseFocusReason) {
        // The caret is there already, unless the reading order changed
        // since (a screen reader started): then it goes there after the
        // arrival, which is told with the line it arrived at.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                caretToNewest();
        });
    }
    verticalScrollBar()->setValue(scrolled);
}

void LogView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Once the focus is elsewhere: a screen reader following the caret
    // would still take its move for the player's.
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus())
            caretToNewest();
    });
}
