// The log view keeps the shaped text of the blocks in view between repaints.
// What it paints must be what a fresh view of the same text paints, after
// entries and top lines are written (which change the block in view at the
// top), after the log is replaced (whose old blocks are gone), and after the
// reader scrolls away and back. (Half-way down, a view that has followed the
// log and a fresh one may map the scroll position to different lines, as
// each lays out lazily, so only the top is compared.)
#include <engine/messagelog.h>
#include <shell/logview.h>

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

QTEST_MAIN(TestLogView)
#include "tst_logview.moc"
