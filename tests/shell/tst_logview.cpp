// The log view keeps the shaped text of the blocks in view between repaints.
// What it paints must be what a fresh view of the same text paints, after
// entries and top lines are written (which change the block in view at the
// top), after the log is replaced (whose old blocks are gone), and after the
// reader scrolls away and back. (Half-way down, a view that has followed the
// log and a fresh one may map the scroll position to different lines, as
// each lays out lazily, so only the top is compared.)
#include <support/strings.h>
#include <engine/messagelog.h>
#include <shell/accessibility.h>
#include <shell/logview.h>
#include <world/ear.h>

#include <QAccessible>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

const QAccessible::TextBoundaryType kBoundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                      QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                      QAccessible::ParagraphBoundary};

// A log as a long game leaves it: a whole text put in at once (its first
// line at the bottom, as the prologue), then replies of one or more lines,
// some with lines put on top of them, in Cyrillic with CR LF, some starting
// with a dash or a quote and one empty line.
void fillLong(MessageLog& log)
{
    log.replace("Последняя строка пролога, сверху.\r\n- Эй, существо! На-ка, поешь!\r\n"
                "Первая строка пролога, в самом низу.");
    for (int i = 0; i < 40; ++i) {
        log.addEntry(utf8(QStringLiteral("Гракс ударил охранника %1 раз. Тот упал.\r\n«Ещё?» — спросил он.").arg(i)));
        if (i % 3 == 0)
            log.addTop(utf8(QStringLiteral("- Мутант ответил ударом %1.").arg(i)));
        if (i % 7 == 0)
            log.addTop(std::string());
    }
    log.addEntry("- Новейший ответ начинается с тире, а не со слова...");
}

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
    void everyTextRequestIsAnsweredWithinTheText();
    void eachReplyIsReadInTheOrderItHappened();
    void theCaretGoesInTheOrderOfReading();
};

void TestLogView::paintsWhatAFreshViewPaints()
{
    MessageLog log;
    QString old;
    for (int i = 0; i < 300; ++i)
        old += QStringLiteral("Строка %1 старого журнала, довольно длинная, чтобы перенестись на вторую строку окна.\r\n").arg(i);
    log.replace(utf8(old));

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
    log.addEntry("Гракс осмотрел камеру.");
    check("an entry on top");
    log.addTop("Охранник отошёл.");
    check("a line joined to the newest entry");
    log.addEntry("Первая строка\r\nвторая строка ответа");
    check("an entry of two lines");
    // Away (the blocks that were in view give up their shapes) and back.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    paint(view);
    view.verticalScrollBar()->setValue(0);
    check("scrolled back to the top");
    log.replace("Игра загружена.");
    check("the log replaced");
    log.addEntry("Новый ответ после загрузки.");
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
    log.addEntry("Гракс осмотрел камеру.");
    const QString longLine = QStringLiteral("Охранник отошёл к напарнику, стоявшему у лифта, и долго с ним о чём-то "
                                            "спорил, размахивая руками и поглядывая на камеру пришельца.");
    log.addEntry(utf8(longLine));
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
    QVERIFY(shown.contains(qstr(MessageLog::separator)));
    QVERIFY(!heard.contains(QStringLiteral("--")));
    for (qsizetype i = 0; i < shown.size(); ++i)
        QVERIFY2(heard[i] == shown[i] || (shown[i] == QLatin1Char('-') && heard[i] == QLatin1Char(' ')), qPrintable(QString::number(i)));

    // The separator's line is blank; the long reply's first line is only
    // the part of it that fits the width.
    int start = 0, end = 0;
    const int separatorAt = int(shown.indexOf(qstr(MessageLog::separator)));
    QCOMPARE(text->textAtOffset(separatorAt + 3, QAccessible::LineBoundary, &start, &end).trimmed(), QString());
    QCOMPARE(start, separatorAt);
    const QString first = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    QVERIFY(longLine.startsWith(first));
    QVERIFY(first.size() < longLine.size());
    const QString second = text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, int(first.size()));
    QVERIFY(qstr(world::forTheEar(utf8(longLine))).mid(first.size()).startsWith(second.trimmed()));
    QCOMPARE(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), first);

    text->setCursorPosition(separatorAt);
    QCOMPARE(view.textCursor().position(), separatorAt);
    QCOMPARE(text->cursorPosition(), separatorAt);
}

// A screen reader asks for characters, words, sentences, lines and
// paragraphs at, before and after any offset, also at the ends and beyond
// them. Every answer must be a piece of the one text whose length is
// characterCount(), and the pieces of a kind must tile it: a reader that
// walks on from the end of one piece must reach the next, and one whose
// request runs past the text must not wait for ever.
void TestLogView::everyTextRequestIsAnsweredWithinTheText()
{
    a11y::install();
    MessageLog log;
    LogView view;
    view.resize(513, 441);
    view.setLog(&log);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    fillLong(log);
    view.repaint(); // the lines in view wrapped as shown

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    QVERIFY(text);
    const int count = text->characterCount();
    const QString whole = text->text(0, count);
    QCOMPARE(whole.size(), count);
    QVERIFY(count > 3000);
    QCOMPARE(text->text(0, -1), whole);

    for (QAccessible::TextBoundaryType type : kBoundaries) {
        for (int offset = -2; offset <= count + 2; ++offset) {
            int atStart = -1, atEnd = -1, start = -1, end = -1;
            const auto problem = [&](const char* what, const QString& got) -> QString {
                if (start < 0 || start > end || end > count)
                    return QStringLiteral("%1 is [%2, %3)").arg(QLatin1String(what)).arg(start).arg(end);
                if (got != whole.mid(start, end - start))
                    return QStringLiteral("%1 gives %2, not the text of [%3, %4)").arg(QLatin1String(what), got).arg(start).arg(end);
                return QString();
            };
            const int at = qBound(0, offset, count);
            QString got = text->textAtOffset(offset, type, &start, &end);
            QString wrong = problem("at", got);
            if (wrong.isEmpty() && (start > at || (end <= at && end != count) || (type != QAccessible::CharBoundary && end == start && count > 0 && at < count)))
                wrong = QStringLiteral("at [%1, %2) does not hold the offset").arg(start).arg(end);
            atStart = start;
            atEnd = end;
            if (wrong.isEmpty()) {
                got = text->textBeforeOffset(offset, type, &start, &end);
                wrong = problem("before", got);
                if (wrong.isEmpty() && (end != atStart || (atStart > 0 && start == end)) && !(atStart == 0 && start == 0 && end == 0))
                    wrong = QStringLiteral("before is [%1, %2), at starts %3").arg(start).arg(end).arg(atStart);
            }
            if (wrong.isEmpty()) {
                got = text->textAfterOffset(offset, type, &start, &end);
                wrong = problem("after", got);
                if (wrong.isEmpty() && (start != atEnd || (atEnd < count && start == end)))
                    wrong = QStringLiteral("after is [%1, %2), at ends %3").arg(start).arg(end).arg(atEnd);
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("boundary %1, offset %2: %3").arg(int(type)).arg(offset).arg(wrong)));
        }
    }
}

// On screen a reply is written upwards: a line put on top of it later
// stands above it, and a whole log put in at once has its first line at
// the bottom. A screen reader gets each reply's lines in the order they
// happened; the replies stay newest first, as on screen, with a blank line
// between them. The screen keeps its order.
void TestLogView::eachReplyIsReadInTheOrderItHappened()
{
    a11y::install();
    MessageLog log;
    log.replace("Третья строка.\r\nВторая строка.\r\nПервая строка.");
    LogView view;
    view.resize(513, 441);
    view.setLog(&log);
    view.show();
    log.addEntry("Ответ, строка один.\r\nОтвет, строка два.");
    log.addEntry("Гракс бьёт.");
    log.addTop("Мутант отвечает.");
    log.addTop("Мутант падает.");
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QString screen = qstr(log.text());
    screen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(view.toPlainText(), screen);
    const QString blank(qsizetype(MessageLog::separator.size()), QLatin1Char(' '));
    const QStringList lines = {QStringLiteral("Гракс бьёт."), QStringLiteral("Мутант отвечает."),
                                         QStringLiteral("Мутант падает."), blank,
                                         QStringLiteral("Ответ, строка один."), QStringLiteral("Ответ, строка два."), blank,
                                         QStringLiteral("Первая строка."), QStringLiteral("Вторая строка."),
                                         QStringLiteral("Третья строка.")};
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    QCOMPARE(text->text(0, text->characterCount()).split(QLatin1Char('\n')), lines);
    const QString expected = lines.join(QLatin1Char('\n'));

    // Any offset the reader sets the caret to is the offset it reads back,
    // on the character it reads there.
    for (int offset = 0; offset <= text->characterCount(); ++offset) {
        text->setCursorPosition(offset);
        QCOMPARE(text->cursorPosition(), offset);
        if (offset < expected.size()) {
            const QChar shown = view.document()->characterAt(view.textCursor().position());
            const QChar read = shown == QChar::ParagraphSeparator ? QLatin1Char('\n')
                             : shown == QLatin1Char('-')          ? QLatin1Char(' ')
                                                                  : shown;
            QCOMPARE(read, expected.at(offset));
        }
    }
    // A selection on screen is told in the same offsets.
    text->setSelection(0, 2, 9);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 9);
    QCOMPARE(view.textCursor().selectedText(), expected.mid(2, 7));
}

// With a screen reader the caret put at the newest entry is at the start of
// what is read of it, and the arrow keys go through the lines in the order
// they are read, so Down reads on in the story.
void TestLogView::theCaretGoesInTheOrderOfReading()
{
    a11y::install();
    MessageLog log;
    log.replace("Пролог, позже.\r\nПролог, раньше.");
    log.addEntry("Гракс бьёт.");
    log.addTop("Мутант отвечает.");
    QWidget window;
    auto* other = new QPushButton(QStringLiteral("кнопка"), &window);
    auto* view = new LogView(&window);
    view->setGeometry(0, 40, 513, 400);
    view->setLog(&log);
    view->setCaretFollowsReading(true);
    window.resize(520, 450);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    view->setFocus(Qt::TabFocusReason);
    QVERIFY(view->hasFocus());

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view)->textInterface();
    const auto line = [&] {
        int start = 0, end = 0;
        return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed();
    };
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(line(), QStringLiteral("Гракс бьёт."));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(line(), QStringLiteral("Мутант отвечает."));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(line(), QString()); // between the replies
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(line(), QStringLiteral("Пролог, раньше."));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(line(), QStringLiteral("Пролог, позже."));
    QTest::keyClick(view, Qt::Key_Down); // the last line: it stays
    QCOMPARE(line(), QStringLiteral("Пролог, позже."));
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(line(), QStringLiteral("Пролог, раньше."));
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(text->cursorPosition(), int(QStringLiteral("Гракс бьёт.").size()));
    QTest::keyClick(view, Qt::Key_Right); // over the line feed, to the line read next
    QCOMPARE(line(), QStringLiteral("Мутант отвечает."));
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(line(), QStringLiteral("Гракс бьёт."));

    // A line put on top of the newest reply, then a new reply: a caret at
    // the start of the newest entry stays there.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    log.addTop("Мутант падает.");
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(line(), QStringLiteral("Гракс бьёт."));
    log.addEntry("Гракс идёт дальше.");
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(line(), QStringLiteral("Гракс идёт дальше."));
}

QTEST_MAIN(TestLogView)
#include "tst_logview.moc"
