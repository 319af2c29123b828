// What a screen reader finds beyond what Qt gives of its own widgets: a
// drop-down list that says it takes no typing, and help and about dialogs
// that carry their whole text once. (What the lists tell as the player moves
// in them needs the accessibility bus, which the offscreen platform has not:
// tests/a11y checks it.)
#include <engine/text.h>
#include <support/strings.h>
#include <shell/accessibility.h>
#include <shell/borderlesswindow.h>
#include <shell/infowindows.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
