// The log view keeps the shaped text of the blocks in view between repaints.
// What it paints must be what a fresh view of the same text paints, after
// entries and top lines are written (which change the block in view at the
// top), after the log is replaced (whose old blocks are gone), and after the
// reader scrolls away and back. (Half-way down, a view that has followed the
// log and a fresh one may map the scroll position to different lines, as
// each lays out lazily, so only the top is compared.)
#include <engine/messagelog.h>
#include <shell/accessibility.h>
#include <shell/logview.h>

#include <QAccessible>

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

namespace {

// The text area only: the scroll bar's handle may differ by a pixel while
// the view catches up with a change. The caret is left out: only the focused
// view would show it.
QImage paint(LogView& view)
{
    view.setCursorWidth(0);
    return view.viewport()->grab().toImage();
}

// The same text in a view that has painted nothing before.
QImage fresh(MessageLog& log, QSize size, int scrolled)
{
    LogView view;
    view.resize(size);
    view.setLog(&log);
    view.show();
    view.verticalScrollBar()->setValue(scrolled);
    return paint(view);
}

} // namespace

class TestLogView : public QObject
{
    Q_OBJECT

private slots:
    void paintsWhatAFreshViewPaints();
    void aScreenReaderGetsTheTextWithBlankSeparatorsAndWrappedLines();
};

void TestLogView::paintsWhatAFreshViewPaints()
{
    MessageLog log;
    QString old;
    for (int i = 0; i < 300; ++i)
        old += QStringLiteral("Строка %1 старого журнала, довольно длинная, чтобы перенестись на вторую строку окна.\r\n").arg(i);
    log.replace(old);

    const QSize size(513, 441);
    LogView view;
    view.resize(size);
    view.setLog(&log);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    paint(view);

    const auto check = [&](const char* step) {
        const QImage shown = paint(view);
        const QImage expected = fresh(log, size, view.verticalScrollBar()->value());
        QVERIFY2(shown == expected, step);
    };
    log.addEntry(QStringLiteral("Гракс осмотрел камеру."));
    check("an entry on top");
    log.addTop(QStringLiteral("Охранник отошёл."));
    check("a line joined to the newest entry");
    log.addEntry(QStringLiteral("Первая строка\r\nвторая строка ответа"));
    check("an entry of two lines");
    // Away (the blocks that were in view give up their shapes) and back.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    paint(view);
    view.verticalScrollBar()->setValue(0);
    check("scrolled back to the top");
    log.replace(QStringLiteral("Игра загружена."));
    check("the log replaced");
    log.addEntry(QStringLiteral("Новый ответ после загрузки."));
    check("an entry after the replacement");
}

// A screen reader reads the log from the caret: the offsets must be the
// document's, the seventy dashes between entries must not be read out, and a
// line must be a line as wrapped on screen, or moving down one line would
// read a whole paragraph again.
void TestLogView::aScreenReaderGetsTheTextWithBlankSeparatorsAndWrappedLines()
{
    a11y::install();
    MessageLog log;
    log.addEntry(QStringLiteral("Гракс осмотрел камеру."));
    const QString longLine = QStringLiteral("Охранник отошёл к напарнику, стоявшему у лифта, и долго с ним о чём-то "
                                            "спорил, размахивая руками и поглядывая на камеру пришельца.");
    log.addEntry(longLine);
    LogView view;
    view.resize(300, 200);
    view.setLog(&log);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    QVERIFY(text);
    const QString shown = view.toPlainText();
    const QString heard = text->text(0, text->characterCount());
    QCOMPARE(heard.size(), shown.size());
    QVERIFY(shown.contains(MessageLog::separator));
    QVERIFY(!heard.contains(QStringLiteral("--")));
    for (qsizetype i = 0; i < shown.size(); ++i)
        QVERIFY2(heard[i] == shown[i] || (shown[i] == QLatin1Char('-') && heard[i] == QLatin1Char(' ')), qPrintable(QString::number(i)));

    // The separator's line is blank; the long reply's first line is only
    // the part of it that fits the width.
    int start = 0, end = 0;
    const int separatorAt = int(shown.indexOf(MessageLog::separator));
    QCOMPARE(text->textAtOffset(separatorAt + 3, QAccessible::LineBoundary, &start, &end).trimmed(), QString());
    QCOMPARE(start, separatorAt);
    const QString first = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    QVERIFY(longLine.startsWith(first));
    QVERIFY(first.size() < longLine.size());
    const QString second = text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, int(first.size()));
    QVERIFY(longLine.mid(first.size()).startsWith(second.trimmed()));
    QCOMPARE(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), first);

    text->setCursorPosition(separatorAt);
    QCOMPARE(view.textCursor().position(), separatorAt);
    QCOMPARE(text->cursorPosition(), separatorAt);
}

QTEST_MAIN(TestLogView)
#include "tst_logview.moc"
