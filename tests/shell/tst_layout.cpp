/*
 * Builds the menu, help, about and game windows once, in Russian, shows them, and checks each
 * against fixed numbers: window size, frameless black background and title strip, then each
 * control's rectangle, start visibility and tooltip, then label text and font, and in the game
 * window the room left around the body picture. The test object owns the four windows and deletes
 * them when it is destroyed. Every slot reads the same instances, so a slot that hides a control
 * shows it again before it ends. The game window is built from a scripted random source and an
 * in-memory store held as members.
 */
#include <engine/text.h>
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <shell/fonts.h>
#include <shell/frmgame.h>
#include <shell/frmmenu.h>
#include <shell/infowindows.h>
#include <world/words.h>
#include <world/world.h>

#include <tests/support/memorystore.h>

#include <QFontInfo>
#include <QLabel>
#include <QtTest>

#include <memory>

// Every control of the four windows where the layout puts it, with its
// tooltip, visibility at start and text face.
class TestLayout : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN has created the application before this runs, so the windows can be made here and
    // are shared by every slot.
    TestLayout()
    {
        // The layout's words are the Russian original, whatever the machine's locale.
        setLanguage("ru");
        m_windows.insert(QStringLiteral("frmMenu"), new FrmMenu);
        m_windows.insert(QStringLiteral("frmHelp"), new FrmHelp);
        m_windows.insert(QStringLiteral("frmAbout"), new FrmAbout);
        // The game is built from m_random and m_store, which are members and are constructed
        // before this body runs.
        m_windows.insert(QStringLiteral("frmGame"), new FrmGame(world::newGame(m_random, m_store)));
        // Shown once here, so every slot sees windows that are already shown and polished, and the
        // exposure waits below have a window to wait for.
        for (QWidget* w : std::as_const(m_windows))
            w->show();
    }
    // The windows have no parent, so the hash's values are the only owners and are deleted here.
    ~TestLayout() override { qDeleteAll(m_windows); }

private:
    // The game window answers by name through its control() accessor, and the other windows by a
    // child search. A window name not in the hash gives null, because value() then returns a null
    // pointer and qobject_cast of null is null.
    QWidget* find(const QString& window, const QString& name) const
    {
        QWidget* w = m_windows.value(window);
        if (auto* game = qobject_cast<FrmGame*>(w))
            return game->control(name);
        return w ? w->findChild<QWidget*>(name) : nullptr;
    }

    // Scripted random source the new game is built from.
    ScriptedRandom m_random;
    MemoryStore m_store;
    // Keyed by the window names used in the data rows, e.g. "frmGame".
    QHash<QString, QWidget*> m_windows;

private slots:
    // Each window's outer size, e.g. the game at 772 by 456.
    void windowsHaveTheirSizesAndNoFrame_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("size");
        QTest::newRow("menu") << "frmMenu" << QSize(324, 275);
        QTest::newRow("game") << "frmGame" << QSize(772, 456);
        QTest::newRow("help") << "frmHelp" << QSize(324, 275);
        QTest::newRow("about") << "frmAbout" << QSize(324, 178);
    }
    void windowsHaveTheirSizesAndNoFrame()
    {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        QWidget* w = m_windows.value(window);
        QCOMPARE(w->size(), size);
        // The flag is one bit of the flags, so the test masks it instead of comparing all of them.
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w->palette().color(QPalette::Window), QColor(Qt::black));
        // The title picture spans the full width, 17 px high at the top, e.g. (0, 0, 324, 17) for
        // the menu.
        QCOMPARE(find(window, QStringLiteral("picTitle"))->geometry(), QRect(0, 0, size.width(), 17));
    }

    void controlsSitWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("toolTip");
        // Each row is named "window.name", e.g. "frmGame.picGame", so a failure names the control.
        auto row = [](const char* window, const char* name, QRect geometry, bool visible, const QString& tip) {
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(window), QLatin1String(name))))
                << QString::fromLatin1(window) << QString::fromLatin1(name) << geometry << visible << tip;
        };
        // Six pictures stack in this one rectangle; only picGame is visible at start and the
        // others are hidden.
        const QRect picture(2, 18, 256, 164);
        row("frmGame", "picGame", picture, true, QStringLiteral("картинтка"));
        row("frmGame", "picMutant", picture, false, QStringLiteral("мутнат"));
        row("frmGame", "picBoss", picture, false, QStringLiteral("генерал Уолтер Крейн"));
        row("frmGame", "picPirat", picture, false, QStringLiteral("пиратский корабль"));
        row("frmGame", "picVictory", picture, false, QStringLiteral("такая победа..."));
        row("frmGame", "picGameOver", picture, false, QStringLiteral("поражение"));
        // The two enemy health gauges share one rectangle.
        row("frmGame", "prgMHealth", QRect(192, 104, 33, 33), true, QStringLiteral("здоровье противника"));
        row("frmGame", "prgBoss", QRect(192, 104, 33, 33), true, QStringLiteral("здоровье противника"));
        row("frmGame", "lblPHealth", QRect(92, 128, 140, 9), true, QStringLiteral("исправность корабля пирата"));
        row("frmGame", "cmbObj", QRect(2, 184, 163, 21), true, QStringLiteral("объект"));
        row("frmGame", "cmbExe", QRect(2, 208, 163, 21), true, QStringLiteral("действие"));
        row("frmGame", "cmdExe", QRect(176, 192, 73, 33), true, QStringLiteral("выполнить"));
        row("frmGame", "cmdSave", QRect(0, 240, 73, 33), true, QStringLiteral("сохранить"));
        row("frmGame", "cmdLoad", QRect(88, 240, 73, 33), true, QStringLiteral("загрузить"));
        row("frmGame", "cmdMenu", QRect(176, 240, 73, 33), true, QStringLiteral("меню"));
        // Only the first gem is visible at start; the other five start hidden.
        row("frmGame", "imgGem1", QRect(8, 280, 33, 33), true, QStringLiteral("Жизнь. Даёт необходимую энергию для всего организма."));
        row("frmGame", "imgGem2", QRect(48, 280, 33, 33), false, QStringLiteral("Сила. Даёт огромную энергию для мышц."));
        row("frmGame", "imgGem3", QRect(88, 280, 33, 33), false, QStringLiteral("Связь. Позволяет общаться на огромном расстоянии с другими воинами."));
        row("frmGame", "imgGem4", QRect(128, 280, 33, 33), false, QStringLiteral("Здоровье. Обеспечивает быструю регенрацию."));
        row("frmGame", "imgGem5", QRect(168, 280, 33, 33), false, QStringLiteral("Ум. Содержит в себе информацию об использовании техники его планеты."));
        row("frmGame", "imgGem6", QRect(208, 280, 33, 33), false, QStringLiteral("Мозг. Контролирует экстрасенсорные способности."));
        row("frmGame", "prgHealth", QRect(0, 320, 65, 57), true, QStringLiteral("здоровье"));
        row("frmGame", "prgStrong", QRect(72, 320, 65, 57), true, QStringLiteral("сила"));
        row("frmGame", "imgHealth", QRect(144, 318, 113, 135), true, QStringLiteral("ранения"));
        // The six wound marks start hidden and carry no tooltip.
        row("frmGame", "shpHead", QRect(192, 320, 9, 9), false, QString());
        row("frmGame", "shpArmR", QRect(168, 352, 9, 9), false, QString());
        row("frmGame", "shpPuzo", QRect(192, 352, 9, 9), false, QString());
        row("frmGame", "shpArmL", QRect(216, 344, 9, 9), false, QString());
        row("frmGame", "shpLegR", QRect(184, 392, 9, 9), false, QString());
        row("frmGame", "shpLegL", QRect(196, 400, 9, 9), false, QString());
        row("frmGame", "picNuke", QRect(8, 400, 41, 41), true, QString());
        row("frmGame", "lblPlace", QRect(56, 410, 105, 17), true, QStringLiteral("место"));
        row("frmGame", "lblStatus", QRect(56, 432, 105, 17), true, QStringLiteral("рейтинг"));
        // The log starts at x 259 and is 513 wide, so its right edge is x 772, the game window's
        // width.
        row("frmGame", "txtGame", QRect(259, 16, 513, 441), true, QString());
        row("frmMenu", "Image1", QRect(0, 16, 309, 271), true, QString());
        row("frmMenu", "cmdNew", QRect(248, 24, 73, 33), true, QStringLiteral("новая игра"));
        row("frmMenu", "cmdHelp", QRect(248, 56, 73, 33), true, QStringLiteral("помощь"));
        row("frmMenu", "cmdAbout", QRect(248, 88, 73, 33), true, QStringLiteral("об игре"));
        row("frmMenu", "cmdEnd", QRect(248, 120, 73, 33), true, QStringLiteral("выход"));
        row("frmMenu", "cmdLanguage", QRect(248, 190, 73, 21), true, QStringLiteral("переключить игру на английский"));
        // Help and about each have their own cmdEnd, found in their own window, each with its own
        // rectangle.
        row("frmHelp", "cmdEnd", QRect(248, 240, 73, 33), true, QStringLiteral("выход"));
        row("frmHelp", "Label2", QRect(2, 16, 41, 17), true, QString());
        row("frmHelp", "Label1", QRect(2, 32, 321, 33), true, QString());
        row("frmHelp", "Label3", QRect(2, 64, 321, 33), true, QString());
        row("frmHelp", "Label5", QRect(2, 104, 225, 17), true, QString());
        row("frmHelp", "Label4", QRect(2, 120, 321, 33), true, QString());
        row("frmHelp", "Label6", QRect(2, 152, 321, 17), true, QString());
        row("frmHelp", "Label7", QRect(2, 168, 321, 57), true, QString());
        row("frmHelp", "Label8", QRect(2, 224, 321, 17), true, QString());
        row("frmHelp", "Label9", QRect(2, 240, 241, 33), true, QString());
        row("frmAbout", "cmdEnd", QRect(248, 144, 73, 33), true, QStringLiteral("выход"));
        row("frmAbout", "Image1", QRect(8, 24, 100, 100), true, QString());
        // Image1 and Shape1 share one rectangle.
        row("frmAbout", "Shape1", QRect(8, 24, 100, 100), true, QString());
    }
    void controlsSitWhereTheLayoutPutsThem()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        QFETCH(QString, toolTip);
        QWidget* w = find(window, name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
        // Visibility is taken relative to the parent, so it reads the control's own shown or
        // hidden state whether or not the window is on screen.
        QCOMPARE(w->isVisibleTo(w->parentWidget()), visible);
        QCOMPARE(w->toolTip(), toolTip);
    }

    // Text is only compared for labels, so lists and the log carry an empty text. Only the two
    // help headings are bold.
    void textsUseTheGameFace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("help heading") << "frmHelp" << "Label2" << "форма" << true;
        QTest::newRow("help second heading") << "frmHelp" << "Label5" << "сохранение и загрузка" << true;
        QTest::newRow("help tip") << "frmHelp" << "Label6" << "Сохранятся можно только в один слот." << false;
        QTest::newRow("help last tip") << "frmHelp" << "Label9" << "Лучше и интереснее проходить игру за один раз." << false;
        // Label3_0 of the about window; the menu has its own Label3_0, checked in
        // menuCaptionIsLargeAndDarkGrey.
        QTest::newRow("about credit") << "frmAbout" << "Label3_0" << "авторы игры «Гракс»" << false;
        QTest::newRow("place") << "frmGame" << "lblPlace" << "камера" << false;
        QTest::newRow("rank") << "frmGame" << "lblStatus" << "заключённый" << false;
        QTest::newRow("object list") << "frmGame" << "cmbObj" << "" << false;
        QTest::newRow("action list") << "frmGame" << "cmbExe" << "" << false;
        QTest::newRow("log") << "frmGame" << "txtGame" << "" << false;
    }
    void textsUseTheGameFace()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QWidget* widget = find(window, name);
        QVERIFY(widget);
        // Polished first, so the style has set the font before it is read.
        widget->ensurePolished();
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        // Compared through QFontInfo against the family that fonts::courierNew() resolves to, so a
        // machine that substitutes the family still matches as long as both resolve alike.
        const QFontInfo actual(widget->font());
        QCOMPARE(actual.family(), QFontInfo(fonts::courierNew()).family());
        QCOMPARE(actual.pointSizeF(), 8.25);
        QCOMPARE(actual.bold(), bold);
    }

    // The place and the rank stand beside the body outline, never over it,
    // even at their longest; the wound marks are apart, each on the body.
    void captionsAndWoundMarksKeepClearOfEachOther()
    {
        // The "frmGame" entry was built as a FrmGame, so the static cast holds.
        auto* w = static_cast<FrmGame*>(m_windows.value(QStringLiteral("frmGame")));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QStringList marks = {"shpHead", "shpArmR", "shpPuzo", "shpArmL", "shpLegR", "shpLegL"};
        const QRect body = w->control(QStringLiteral("imgHealth"))->geometry();
        auto* place = static_cast<QLabel*>(w->control(QStringLiteral("lblPlace")));
        auto* rank = static_cast<QLabel*>(w->control(QStringLiteral("lblStatus")));
        // The captions are hidden for the grab, so the pixels under them are the body picture's
        // own.
        place->hide();
        rank->hide();
        // Scaled to the widget size, so pixel coordinates equal widget coordinates when the grab
        // is in device pixels.
        const QImage bare = w->grab().toImage().scaled(w->size());
        // Shown again, so later slots find the captions visible.
        place->show();
        rank->show();

        QStringList places, ranks;
        // Every place and every rank as shown must fit its label's width; a failure names the text
        // that overflows.
        for (const Text* word : world::place::all)
            places << shownQ(word);
        for (const Text* word : world::rank::all)
            ranks << shownQ(word);
        for (const auto& [label, texts] : {std::pair{place, places}, std::pair{rank, ranks}}) {
            for (const QString& text : texts)
                QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->width(), qPrintable(text));
            // Nothing of the outline lies under the label.
            const QRect under = label->geometry() & body;
            for (int y = under.top(); y <= under.bottom(); ++y)
                for (int x = under.left(); x <= under.right(); ++x)
                    QVERIFY2(QColor(bare.pixel(x, y)) == Qt::black,
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(label->objectName()).arg(x).arg(y)));
        }

        // Each mark's centre must fall on a non-black pixel of the body, and no two marks may
        // touch. Each rectangle is grown by one pixel first, so even marks that only abut fail.
        // E.g. shpLegR grown covers x 183 to 193 and shpLegL starts at x 196, so they pass.
        for (int i = 0; i < marks.size(); ++i) {
            const QRect mark = w->control(marks.at(i))->geometry();
            const QColor under(bare.pixel(mark.center()));
            QVERIFY2(under != Qt::black, qPrintable(marks.at(i))); // on the body, not beside it
            for (int j = i + 1; j < marks.size(); ++j)
                QVERIFY2(!mark.adjusted(-1, -1, 1, 1).intersects(w->control(marks.at(j))->geometry()),
                         qPrintable(marks.at(i) + QLatin1Char('/') + marks.at(j)));
        }
    }

    void onlyTheMenuCarriesTheIconInFiveSizes()
    {
        // Set once the menu has shown its first frame.
        QWidget* menu = m_windows.value(QStringLiteral("frmMenu"));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The icon is set only after the first frame, so this polls until it appears instead of
        // reading it once.
        QTRY_VERIFY(!menu->windowIcon().isNull());
        const QIcon icon = menu->windowIcon();
        // The list is compared in order, smallest size first.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {72, 72}}));
        // The game window has no icon of its own.
        QVERIFY(m_windows.value(QStringLiteral("frmGame"))->windowIcon().isNull());
    }

    void menuCaptionIsLargeAndDarkGrey()
    {
        // The menu's large caption, found by its object name among the menu's children.
        auto* caption = m_windows.value(QStringLiteral("frmMenu"))->findChild<QLabel*>(QStringLiteral("Label3_0"));
        QVERIFY(caption);
        caption->ensurePolished();
        QCOMPARE(caption->text(), QStringLiteral("ГРАКС"));
        QCOMPARE(caption->pos(), QPoint(12, 24));
        QCOMPARE(QFontInfo(caption->font()).pointSizeF(), 15.75);
        // At least Bold, so a heavier weight also passes.
        QVERIFY(caption->font().weight() >= QFont::Bold);
        // Dark grey 64, 64, 64 as the window-text colour, not black.
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(64, 64, 64));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
