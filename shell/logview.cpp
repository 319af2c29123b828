#include "logview.h"

#include "scrollbar.h"

#include <engine/messagelog.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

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
}

void LogView::setLog(MessageLog* log)
{
    replaceAll(log->text());
    connect(log, &MessageLog::prepended, this, &LogView::prepend);
    connect(log, &MessageLog::replaced, this, &LogView::replaceAll);
}

void LogView::prepend(const QString& piece)
{
    // A caret at the top stays there, at the start of the newest entry.
    const bool caretAtTop = textCursor().position() == 0 && !textCursor().hasSelection();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(forDisplay(piece));
    if (caretAtTop && textCursor().position() != 0) {
        QTextCursor top = textCursor();
        top.movePosition(QTextCursor::Start);
        setTextCursor(top);
    }
    // The newest reply is at the top: show it.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void LogView::replaceAll(const QString& text)
{
    m_shaped.clear(); // their blocks go with the old text
    setPlainText(forDisplay(text));
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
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

void LogView::focusInEvent(QFocusEvent* event)
{
    // The caret goes to the start of the newest entry, before the focus
    // arrives, so a screen reader reads on from there; the view is not
    // scrolled.
    const int scrolled = verticalScrollBar()->value();
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(scrolled);
    QPlainTextEdit::focusInEvent(event);
    verticalScrollBar()->setValue(scrolled);
}
