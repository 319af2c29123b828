#include <engine/text.h>
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/checkpoints.h>
#include <world/endings.h>
#include <shell/accessibility.h>
#include <shell/frmgame.h>
#include <shell/frmmenu.h>
#include <shell/imagebutton.h>
#include <shell/infowindows.h>
#include <shell/logview.h>
#include <shell/shell.h>

#include <tests/support/memorystore.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// Play without a mouse, and with a screen reader: every window answers the
// keyboard, and every control says what its tooltip says.
namespace {

struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    Shell shell{random, store};

    FrmGame* startGame()
    {
        shell.newGame();
        FrmGame* w = shell.game();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }
};

// Keys go where the application sends them: to the focus widget.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

QString placeOf(FrmGame* w)
{
    return static_cast<QLabel*>(w->control(QStringLiteral("lblPlace")))->text();
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    // The words below are the Russian original, on any machine.
    void initTestCase() { QVERIFY(setLanguage("ru")); }
    void enterInEitherListPressesExecute_data()
    {
        QTest::addColumn<bool>("inActions");
        QTest::addColumn<int>("key");
        QTest::newRow("objects, Return") << false << int(Qt::Key_Return);
        QTest::newRow("objects, Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("actions, Return") << true << int(Qt::Key_Return);
        QTest::newRow("actions, Enter") << true << int(Qt::Key_Enter);
    }
    void enterInEitherListPressesExecute()
    {
        QFETCH(bool, inActions);
        QFETCH(int, key);
        Fixture f;
        FrmGame* w = f.startGame();
        QVERIFY(w);
        // "картофелина" and "бросить", picked with the arrow keys.
        w->cmbObj()->setFocus();
        press(Qt::Key_Down);
        w->cmbExe()->setFocus();
        press(Qt::Key_Down);
        QCOMPARE(qstr(w->game().cmbObj.shownText()), QStringLiteral("картофелина"));
        QCOMPARE(qstr(w->game().cmbExe.shownText()), QStringLiteral("бросить"));

        (inActions ? w->cmbExe() : w->cmbObj())->setFocus();
        QSignalSpy clicked(w->cmdExe(), &QAbstractButton::clicked);
        press(key);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(placeOf(w), QStringLiteral("1 этаж")); // the potato hit the switch
        QVERIFY(w->txtGame()->hasFocus()); // as after a click of the button
    }

    void enterDoesNothingWhileExecuteIsDisabled()
    {
        Fixture f;
        FrmGame* w = f.startGame();
        QVERIFY(w);
        w->cmbObj()->setFocus();
        press(Qt::Key_Down);
        w->game().cmdExe.enabled = false;
        emit w->game().changed();
        QVERIFY(!w->cmdExe()->isEnabled());
        const QString log = qstr(w->game().txtGame.text());
        QSignalSpy clicked(w->cmdExe(), &QAbstractButton::clicked);
        press(Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(qstr(w->game().txtGame.text()), log);
        QVERIFY(w->cmbObj()->hasFocus());
    }

    // Alt+Down opens a list; there the arrows move and Enter picks the
    // item, and only that: it must not also play the command.
    void enterInAnOpenListPicksTheItemOnly()
    {
        Fixture f;
        FrmGame* w = f.startGame();
        QVERIFY(w);
        w->cmbExe()->setFocus();
        press(Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = w->cmbExe()->view();
        QTRY_VERIFY(list->isVisible());
        QSignalSpy clicked(w->cmdExe(), &QAbstractButton::clicked);
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(qstr(w->game().cmbExe.shownText()), QStringLiteral("осмотреть"));
        QCOMPARE(clicked.count(), 0);
    }

    void tabVisitsTheControlsInOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        // The save button is disabled at the start and is passed over.
        QTest::newRow("game") << "frmGame"
                              << QStringList{"cmbObj", "cmbExe", "cmdExe", "cmdLoad", "cmdMenu", "txtGame", "cmbObj"};
        QTest::newRow("menu") << "frmMenu"
                              << QStringList{"cmdNew", "cmdHelp", "cmdAbout", "cmdEnd", "cmdLanguage", "cmdNew"};
    }
    void tabVisitsTheControlsInOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        Fixture f;
        f.shell.start();
        f.shell.newGame();
        f.shell.showMenu();
        QWidget* w = window == QLatin1String("frmGame") ? static_cast<QWidget*>(f.shell.game()) : f.shell.menu();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->findChild<QWidget*>(order.first())->setFocus();
        for (const QString& next : order.mid(1)) {
            press(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // An editable list's text field holds the focus for its list.
            if (qobject_cast<QLineEdit*>(focus) && qobject_cast<QComboBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), next);
        }
    }

    void theMenuStartsWithTheFocusOnNewGame()
    {
        Fixture f;
        f.shell.start();
        QApplication::setActiveWindow(f.shell.menu());
        QVERIFY(QTest::qWaitForWindowActive(f.shell.menu()));
        QCOMPARE(QApplication::focusWidget(), f.shell.menu()->cmdNew());
        press(Qt::Key_Return);
        QTRY_VERIFY(!f.shell.menu());
        QVERIFY(f.shell.game());
    }

    void escapeClosesHelpAndAbout_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("help") << false;
        QTest::newRow("about") << true;
    }
    void escapeClosesHelpAndAbout()
    {
        QFETCH(bool, about);
        Fixture f;
        f.shell.start();
        about ? f.shell.showAbout() : f.shell.showHelp();
        QPointer<QWidget> w = about ? static_cast<QWidget*>(f.shell.about()) : f.shell.help();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!w);
        QVERIFY(f.shell.menu()->isVisible()); // nothing else closes
        // The keyboard goes back to the menu, so play goes on without a mouse.
        QTRY_COMPARE(QApplication::activeWindow(), f.shell.menu());
    }

    // Escape closes nothing in the game; in the menu it goes back to the
    // running game, with the keyboard.
    void escapeInTheMenuGoesBackToTheGame()
    {
        Fixture f;
        FrmGame* w = f.startGame();
        QVERIFY(w);
        press(Qt::Key_Escape);
        QTest::qWait(10);
        QVERIFY(f.shell.game() && f.shell.game()->isVisible());
        f.shell.showMenu();
        QApplication::setActiveWindow(f.shell.menu());
        QVERIFY(QTest::qWaitForWindowActive(f.shell.menu()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!f.shell.menu());
        QVERIFY(f.shell.game() == w && w->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), w);
    }

    void controlsSpeakTheirTooltips_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("role");
        auto row = [](const char* window, const char* control, const QString& name, const QString& description,
                      QAccessible::Role role) {
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(window), QLatin1String(control))))
                << QString::fromLatin1(window) << QString::fromLatin1(control) << name << description << int(role);
        };
        const QString objects = QStringLiteral("объект");
        const QString actions = QStringLiteral("действие");
        const QString execute = QStringLiteral("выполнить");
        row("frmGame", "cmbObj", objects, objects, QAccessible::ComboBox);
        row("frmGame", "cmbExe", actions, actions, QAccessible::ComboBox);
        row("frmGame", "cmdExe", execute, execute, QAccessible::Button);
        row("frmGame", "cmdSave", "сохранить", "сохранить", QAccessible::Button);
        row("frmGame", "cmdLoad", "загрузить", "загрузить", QAccessible::Button);
        row("frmGame", "cmdMenu", "меню", "меню", QAccessible::Button);
        // Gauges read as the game tells their numbers; the pictures, the
        // body and the bomb say what they show.
        row("frmGame", "prgHealth", "Здоровье 100.", "здоровье", QAccessible::StaticText);
        row("frmGame", "prgStrong", "Сила 15.", "сила", QAccessible::StaticText);
        row("frmGame", "prgMHealth", "Здоровье противника 100.", "здоровье противника", QAccessible::StaticText);
        row("frmGame", "prgBoss", "Здоровье противника 200.", "здоровье противника", QAccessible::StaticText);
        row("frmGame", "lblPHealth", "До победы 8 попаданий.", "исправность корабля пирата", QAccessible::StaticText);
        // A picture's name carries its words too, as review reads only names.
        const QString cell = QStringLiteral("Вид из камеры сквозь решётку. На полу лежит картофелина, снаружи на "
                                            "стене переключатель с красной лампой.");
        const QString mutant = QStringLiteral("Огромный, с красными глазами и когтями, загородил коридор.");
        const QString strength = QStringLiteral("Даёт огромную энергию для мышц.");
        const QString life = QStringLiteral("Даёт необходимую энергию для всего организма.");
        row("frmGame", "picGame", QStringLiteral("картинка. ") + cell, cell, QAccessible::Graphic);
        row("frmGame", "picMutant", QStringLiteral("мутант. ") + mutant, mutant, QAccessible::Graphic);
        // Said once: no title before the wounds, no gift named twice.
        row("frmGame", "imgHealth", "ранений нет", QString(), QAccessible::Graphic);
        row("frmGame", "picNuke", "бомбы нет", QString(), QAccessible::Graphic);
        row("frmGame", "imgGem2", QStringLiteral("оранжевый кристалл силы не найден. ") + strength, strength,
            QAccessible::Graphic);
        row("frmGame", "imgGem1", QStringLiteral("зелёный кристалл жизни найден. ") + life, life, QAccessible::Graphic);
        // A caption reads out its text; the tooltip says what it is.
        row("frmGame", "lblPlace", "камера", "место", QAccessible::StaticText);
        row("frmGame", "lblStatus", "заключённый", "рейтинг", QAccessible::StaticText);
        row("frmMenu", "cmdNew", "новая игра", "новая игра", QAccessible::Button);
        row("frmMenu", "cmdHelp", "помощь", "помощь", QAccessible::Button);
        row("frmMenu", "cmdAbout", "об игре", "об игре", QAccessible::Button);
        row("frmMenu", "cmdEnd", "выход", "выход", QAccessible::Button);
        // It closes only its window, and says so once: no description, which
        // would be its tooltip, the «выход» on its face.
        row("frmHelp", "cmdEnd", "закрыть", QString(), QAccessible::Button);
        row("frmAbout", "cmdEnd", "закрыть", QString(), QAccessible::Button);
    }
    void controlsSpeakTheirTooltips()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(int, role);
        Fixture f;
        f.shell.start();
        f.shell.newGame();
        f.shell.showMenu();
        f.shell.showHelp();
        f.shell.showAbout();
        QWidget* host = nullptr;
        for (QWidget* w : std::initializer_list<QWidget*>{f.shell.menu(), f.shell.game(), f.shell.help(), f.shell.about()})
            if (w->objectName() == window)
                host = w;
        QVERIFY(host);
        QWidget* widget = host->objectName() == QLatin1String("frmGame") ? f.shell.game()->control(control)
                                                                          : host->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Description), description);
        if (role != QAccessible::NoRole)
            QCOMPARE(int(face->role()), role);
    }

    // A list has one name, which a fight changes: its label's, its own while
    // it shows no item, its description's and its tooltip's.
    void aListHasOneNameInAFightToo()
    {
        Fixture f;
        f.store.value = std::string(world::checkpoint::code2); // the third floor, a step from the mutant
        FrmGame* w = f.startGame();
        QVERIFY(w);
        Game& g = w->game();
        g.clickLoad();
        QVERIFY(g.chooseObj("коридор") && g.chooseAct("идти"));
        g.clickExe();
        QVERIFY(g.picMutant.visible);
        const std::pair<QComboBox*, QString> lists[] = {{w->cmbObj(), QStringLiteral("куда бить")},
                                                         {w->cmbExe(), QStringLiteral("чем бить")}};
        for (const auto& [box, name] : lists) {
            QCOMPARE(box->currentIndex(), -1);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(face->text(QAccessible::Name), name);
            QCOMPARE(face->text(QAccessible::Description), name);
            QCOMPARE(box->toolTip(), name);
            const auto labels = face->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name), name);
        }
    }

    // An ending takes the lists and execute away; the focus goes to the log
    // at the ending's text, not on to «загрузить», so the next key pressed
    // in the rhythm of play loads nothing and the ending is heard.
    void anEndingLeavesTheFocusWhereNoKeySurprises_data()
    {
        QTest::addColumn<bool>("victory");
        QTest::addColumn<bool>("inActions");
        QTest::newRow("a defeat, from the objects") << false << false;
        QTest::newRow("a defeat, from the actions") << false << true;
        QTest::newRow("the victory") << true << false;
    }
    void anEndingLeavesTheFocusWhereNoKeySurprises()
    {
        QFETCH(bool, victory);
        QFETCH(bool, inActions);
        Fixture f;
        f.store.value = std::string(world::checkpoint::code2); // a load would change everything
        FrmGame* w = f.startGame();
        QVERIFY(w);
        Game& g = w->game();
        (inActions ? w->cmbExe() : w->cmbObj())->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() == (inActions ? w->cmbExe() : w->cmbObj()));
        if (victory)
            world::Victory(g);
        else
            world::Game_Over(g);
        g.changed();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGame()));
        QCOMPARE(w->txtGame()->textCursor().position(), w->txtGame()->newestEntryPosition());
        const QString log = qstr(g.txtGame.text());
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            press(key);
        QCOMPARE(qstr(g.txtGame.text()), log);
        QVERIFY(victory ? g.picVictory.visible : g.picGameOver.visible);
        // Later refreshes leave the focus where the player puts it.
        QWidget* load = w->control(QStringLiteral("cmdLoad"));
        load->setFocus();
        g.changed();
        QCOMPARE(QApplication::focusWidget(), load);
    }

    // A gauge reads as the game tells its number, on the one scale, and
    // follows the game; it offers no value that a screen reader would
    // announce as a percentage on each change.
    void gaugesReadInTheGamesWords_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("health") << "prgHealth" << 88 << QStringLiteral("Здоровье 88.");
        QTest::newRow("strength") << "prgStrong" << 18 << QStringLiteral("Сила 18.");
        QTest::newRow("the general") << "prgBoss" << 190 << QStringLiteral("Здоровье противника 190.");
        QTest::newRow("the pirate") << "lblPHealth" << 3 << QStringLiteral("До победы 3 попадания.");
    }
    void gaugesReadInTheGamesWords()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(QString, name);
        Fixture f;
        FrmGame* w = f.startGame();
        QVERIFY(w);
        Game& g = w->game();
        if (control == QLatin1String("prgHealth"))
            g.prgHealth.setValue(value);
        else if (control == QLatin1String("prgStrong"))
            g.prgStrong.setValue(value);
        else if (control == QLatin1String("prgBoss"))
            g.prgBoss.setValue(value);
        else
            g.lblPHealth.width = 1.0f + 300.0f * float(value - 1);
        g.changed(); // as at the end of any operation
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w->control(control));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->role(), QAccessible::StaticText);
        QVERIFY(!face->valueInterface());
        QVERIFY(!face->text(QAccessible::Value).contains(QLatin1Char('%')));
    }

    // Whatever can take the focus must say what it is.
    void everyFocusableControlHasANameAndADescription()
    {
        Fixture f;
        f.shell.start();
        f.shell.newGame();
        f.shell.showMenu();
        f.shell.showHelp();
        f.shell.showAbout();
        int seen = 0;
        for (QWidget* window : std::initializer_list<QWidget*>{f.shell.menu(), f.shell.game(), f.shell.help(), f.shell.about()}) {
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) || w->focusProxy())
                    continue;
                if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                    continue; // speaks through its list
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
                QVERIFY(face);
                const QString where = window->objectName() + QLatin1Char('.') + w->objectName();
                QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(where));
                // The help and about windows' button says its name alone.
                QVERIFY2(!face->text(QAccessible::Description).isEmpty() || qobject_cast<InfoWindow*>(window),
                         qPrintable(where));
                ++seen;
            }
        }
        QCOMPARE(seen, 5 + 7 + 1 + 1); // menu buttons and «RU / EN»; game lists, buttons and log; two close buttons
    }

    // A screen reader presses a button through its action, as a click.
    void aScreenReaderCanPressExecute()
    {
        Fixture f;
        FrmGame* w = f.startGame();
        QVERIFY(w);
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(w->cmdExe())->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy clicked(w->cmdExe(), &QAbstractButton::clicked);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicked.count(), 1);
        // With nothing chosen the press is answered aloud, not in the log.
        QVERIFY(!w->announcer()->text().isEmpty());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
