// What a screen reader finds beyond what Qt gives of its own widgets: a
// drop-down list that says it takes no typing, help and about dialogs that
// carry their whole text once, and the log's lines where a screen reader's
// review of the window finds them. (What the lists and the log tell as the
// focus moves needs the accessibility bus, which the offscreen platform has
// not: tests/a11y checks it.)
#include <engine/messagelog.h>
#include <engine/text.h>
#include <support/strings.h>
#include <shell/accessibility.h>
#include <shell/borderlesswindow.h>
#include <shell/infowindows.h>
#include <shell/logview.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

const QStringList kItems = {QStringLiteral("бросить"), QStringLiteral("взять"), QStringLiteral("осмотреть"),
                            QStringLiteral("съесть"), QStringLiteral("зайти")};

// A list as the game has it: a plain drop-down showing its placeholder.
struct ListWindow
{
    QWidget window;
    QComboBox* box = new QComboBox(&window);

    ListWindow()
    {
        box->addItems(kItems);
        box->setPlaceholderText(QStringLiteral("действие"));
        box->setCurrentIndex(-1);
        box->setGeometry(0, 0, 160, 22);
        window.resize(200, 100);
        window.show();
    }
};

// A log as the game window has it, in a window of its own game, beside a
// button the focus can come from.
struct LogWindow
{
    MessageLog log;
    BorderlessWindow window{QSize(772, 456)};
    QPushButton* elsewhere = new QPushButton(QStringLiteral("меню"), &window);
    LogView* view = new LogView(&window);

    LogWindow()
    {
        elsewhere->setGeometry(176, 240, 73, 33);
        view->setGeometry(259, 16, 513, 441);
        view->setCaretFollowsReading(true);
        view->setLog(&log);
        log.replace("Вторая строка пролога.\r\nПервая строка пролога, в самом низу.");
        log.addEntry("Гракс ударил охранника, и тот упал без сознания на пол камеры, раскинув руки и выронив "
                     "ключи, которые звякнули о бетон и отлетели к самой решётке.");
        log.addTop("Второй охранник оглянулся.");
        window.show();
    }
    QAccessibleTextInterface* text() const { return QAccessible::queryAccessibleInterface(view)->textInterface(); }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(setLanguage("ru")); // the names below are the Russian original, on any machine
        a11y::install();
    }
    void aListIsNoTextInput();
    void aDialogCarriesItsWholeTextOnce_data();
    void aDialogCarriesItsWholeTextOnce();
    void aHiddenWidgetJoinsItsWindowOnlyShown();
    void reviewFindsEachLineOfTheLogAlone();
};

// A plain drop-down takes no typing: it must not say it does.
void TestAccessibility::aListIsNoTextInput()
{
    ListWindow w;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.box);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QVERIFY(!face->state().editable);
    QVERIFY(!face->textInterface());
    QVERIFY(!face->editableTextInterface());
    for (int i = 0; i < face->childCount(); ++i) {
        QVERIFY(!face->child(i)->state().editable);
        QVERIFY(!face->child(i)->editableTextInterface());
    }
}

// A screen reader reads a dialog's loose labels instead of its description
// (leaving out those of fewer than three words), then the description as
// well. The description carries the whole text, headings in their places,
// and no label is presented on its own.
void TestAccessibility::aDialogCarriesItsWholeTextOnce_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<QStringList>("inOrder");
    QTest::newRow("help") << true
                          << QStringList{QStringLiteral("форма"), QStringLiteral("Картинка нужна"),
                                         // The screen's spaced hyphen, a pause for the ear.
                                         QStringLiteral("индикатор рядом, силу"),
                                         QStringLiteral("сохранение и загрузка"), QStringLiteral("Лучше и интереснее")};
    QTest::newRow("about") << false
                           << QStringList{QStringLiteral("сюжет и код"), QStringLiteral("авторы игры Гракс"),
                                          QStringLiteral("картинки"), QStringLiteral("нарисованы для этой игры"),
                                          QStringLiteral("Спасибо, что играете!")};
}

void TestAccessibility::aDialogCarriesItsWholeTextOnce()
{
    QFETCH(bool, help);
    QFETCH(QStringList, inOrder);
    std::unique_ptr<QWidget> window(help ? static_cast<QWidget*>(new FrmHelp) : new FrmAbout);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(face->role(), QAccessible::Dialog);
    const QString description = face->text(QAccessible::Description);
    qsizetype from = 0;
    for (const QString& part : std::as_const(inOrder)) {
        const qsizetype at = description.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part));
        from = at + part.size();
    }
    bool button = false;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        QVERIFY(child);
        QCOMPARE(face->indexOfChild(child), i);
        QVERIFY2(!qobject_cast<QLabel*>(child->object()), qPrintable(child->text(QAccessible::Name)));
        button = button || child->text(QAccessible::Name) == QStringLiteral("закрыть");
    }
    QVERIFY2(button, "the dialog's button is gone with its labels");
    const QLabel* heading = window->findChild<QLabel*>(help ? QStringLiteral("Label2") : QStringLiteral("Label1_1"));
    QVERIFY(heading);
    QVERIFY(!face->childAt(heading->mapToGlobal(QPoint(2, 2)).x(), heading->mapToGlobal(QPoint(2, 2)).y()));
}

// A screen reader keeps the "not visible" it first reads of an object and
// is never told it became visible (only that it shows), so a window lists a
// hidden widget, such as a fight's gauge, only once it is shown.
void TestAccessibility::aHiddenWidgetJoinsItsWindowOnlyShown()
{
    BorderlessWindow window(QSize(200, 100));
    auto* place = new QLabel(QStringLiteral("камера"), &window);
    auto* gauge = new QLabel(QStringLiteral("Здоровье противника 100."), &window);
    gauge->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    auto listed = [&] {
        QList<QObject*> objects;
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* child = face->child(i);
            if (!child || face->indexOfChild(child) != i)
                return QList<QObject*>{nullptr};
            objects.append(child->object());
        }
        return objects;
    };
    QVERIFY(!listed().contains(nullptr));
    QVERIFY(listed().contains(place));
    QVERIFY(!listed().contains(gauge));
    gauge->show();
    QVERIFY(!listed().contains(nullptr));
    QVERIFY(listed().contains(place));
    QVERIFY(listed().contains(gauge));
    gauge->hide();
    QVERIFY(!listed().contains(gauge));
}

// A screen reader's review of a window makes its lines of what overlaps
// from top to bottom, reading a text's lines by their extents: the extents
// of a line up to and including the next line's first character read. A
// line of the log must stand alone, at its place on screen, and a separator
// be no line at all; the log has no scroll bar to read as a percentage.
void TestAccessibility::reviewFindsEachLineOfTheLogAlone()
{
    LogWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.view->repaint();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.view);
    QCOMPARE(face->childCount(), 0);
    QAccessibleTextInterface* text = face->textInterface();
    const QRect window(w.window.mapToGlobal(QPoint(0, 0)), w.window.size());
    const QRect view(w.view->viewport()->mapToGlobal(QPoint(0, 0)), w.view->viewport()->size());
    int lines = 0, separators = 0;
    QList<int> tops;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0, end = 0;
        const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        offset = end;
        // As the accessibility bus reckons a range's extents.
        QRect extents = text->characterRect(start);
        for (int i = start + 1; i <= end; ++i)
            extents |= text->characterRect(i);
        QVERIFY2(extents.height() == 0, qPrintable(line));
        if (line.trimmed().isEmpty()) {
            ++separators;
            QVERIFY2(!window.contains(extents.topLeft()) && extents.right() < window.left(), qPrintable(line));
            continue;
        }
        ++lines;
        QVERIFY2(view.contains(extents.topLeft()), qPrintable(line));
        // Where it is painted: the document's line at the same place.
        const QPoint inView = w.view->viewport()->mapFromGlobal(extents.topLeft() + QPoint(1, 2));
        const QTextCursor painted = w.view->cursorForPosition(inView);
        const qsizetype at = painted.block().text().indexOf(line.trimmed());
        QVERIFY2(at >= 0 && qAbs(painted.positionInBlock() - at) <= 1, qPrintable(line));
        tops.append(extents.top());
    }
    QVERIFY(lines >= 5);
    QCOMPARE(separators, 1);
    // No two lines in one place.
    std::sort(tops.begin(), tops.end());
    QVERIFY(std::adjacent_find(tops.begin(), tops.end()) == tops.end());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
