#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <shell/fonts.h>
#include <shell/frmgame.h>
#include <shell/frmmenu.h>
#include <shell/imagebutton.h>
#include <shell/infowindows.h>
#include <shell/language.h>
#include <shell/logview.h>
#include <shell/theme.h>
#include <world/world.h>

#include <tests/support/memorystore.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <world/words.h>

#include <QtTest>

#include <memory>

// What a player sees beyond the layout: one dark look on every window, a
// focus frame, Russian texts from Qt itself, texts that read easily.
namespace {

const QColor kFocus = QColor(QRgb(theme::focusRgb));

bool isGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// The tooltip that Qt shows for `widget`, drawn: its background just inside
// the border, and the border.
struct TipLook
{
    QColor background;
    QColor border;
};

TipLook tipOf(QWidget* widget)
{
    QToolTip::hideText();
    QToolTip::showText(widget->mapToGlobal(QPoint(2, 2)), widget->toolTip(), widget);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            tip = w;
    if (!tip)
        return {};
    const QImage image = tip->grab().toImage();
    return {image.pixelColor(1, 1), image.pixelColor(0, image.height() / 2)};
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT
public:
    TestLook()
    {
        m_game = std::make_unique<FrmGame>(world::newGame(m_random, m_store));
        m_game->show();
    }

private:
    ScriptedRandom m_random;
    MemoryStore m_store;
    std::unique_ptr<FrmGame> m_game;

    QImage shotOfGame() { return m_game->grab().toImage(); }

private slots:
    void initTestCase()
    {
        QVERIFY(desktopLanguage::apply("ru"));
        QVERIFY2(desktopLanguage::qtTranslated(), "Qt's Russian translations are missing (qt6-translations-l10n)");
    }

    void tooltipsLookTheSameOnEveryWindow()
    {
        FrmMenu menu;
        FrmHelp help;
        FrmAbout about;
        for (QWidget* w : std::initializer_list<QWidget*>{&menu, &help, &about})
            w->show();
        // The menu takes its style right after its first frame.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTRY_VERIFY(!menu.styleSheet().isEmpty());
        const TipLook reference = tipOf(m_game->cmdExe());
        QVERIFY(reference.background.isValid());
        QVERIFY2(reference.background.lightness() < 40, "tooltips are dark");
        const std::pair<const char*, QWidget*> others[] = {
            {"crystal", m_game->control(QStringLiteral("imgGem1"))},
            {"menu", menu.cmdNew()},
            {"help", help.cmdEnd()},
            {"about", about.cmdEnd()},
        };
        for (const auto& [where, widget] : others) {
            const TipLook look = tipOf(widget);
            QVERIFY2(look.background == reference.background, where);
            QVERIFY2(look.border == reference.border, where);
        }
        QToolTip::hideText();
    }

    // The menu's style comes after its first frame and must not change it.
    void theMenuLooksTheSameBeforeAndAfterItsStyle()
    {
        FrmMenu menu;
        QVERIFY(menu.styleSheet().isEmpty());
        const QImage first = menu.grab().toImage();
        QTRY_VERIFY(!menu.styleSheet().isEmpty());
        QCOMPARE(menu.grab().toImage(), first);
    }

    void theLogsMenuIsRussianAndDark()
    {
        std::unique_ptr<QMenu> menu(m_game->txtGame()->createStandardContextMenu());
        QVERIFY(menu);
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        int items = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text().section(QLatin1Char('\t'), 0, 0); // less the shortcut
            QVERIFY2(!text.contains(latin), qPrintable(text));
            ++items;
        }
        QVERIFY(items >= 2); // copy and select all
        // It takes the window's style as a child of the log.
        menu->ensurePolished();
        menu->adjustSize();
        const QImage image = menu->grab().toImage();
        QVERIFY2(image.pixelColor(image.width() / 2, image.height() - 2).lightness() < 40, "the menu is dark");
    }

    // Nothing can be typed into a list, so it has no text field and no
    // caret.
    void listsAreNoTextFields()
    {
        for (QComboBox* list : {m_game->cmbObj(), m_game->cmbExe()})
            QVERIFY2(!list->isEditable() && !list->lineEdit(), qPrintable(list->objectName()));
    }

    // An opened list is as dark as the rest of the window.
    void openListsAreDark()
    {
        FrmGame game(world::newGame(m_random, m_store));
        game.show();
        QApplication::setActiveWindow(&game);
        QVERIFY(QTest::qWaitForWindowActive(&game));
        game.cmbObj()->setFocus();
        QTest::keyClick(game.cmbObj(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = game.cmbObj()->view();
        QTRY_VERIFY(list->isVisible());
        const QImage image = list->window()->grab().toImage();
        game.cmbObj()->hidePopup();
        const QColor background = image.pixelColor(image.width() - 4, image.height() - 3);
        QVERIFY2(background.lightness() < 40, qPrintable(background.name()));
    }

    // The place and rank captions are white on an opaque black: a long rank
    // does not run over the body outline beside it.
    void captionsAreWhiteOnBlack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("place") << "lblPlace";
        QTest::newRow("rank") << "lblStatus";
    }
    void captionsAreWhiteOnBlack()
    {
        QFETCH(QString, name);
        static constexpr Text longPlace{"test", "кабинет генерала"};
        m_game->game().setRank(world::rank::serialKiller);
        m_game->game().setPlace(longPlace);
        emit m_game->game().changed();
        QCOMPARE(static_cast<QLabel*>(m_game->control(QStringLiteral("lblStatus")))->text(), QStringLiteral("серийный убийца"));
        const QRect area = m_game->control(name)->geometry();
        const QImage image = shotOfGame().copy(area);
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                QVERIFY2(isGrey(c), qPrintable(QStringLiteral("colour under the caption at %1,%2").arg(x).arg(y)));
                white += qRed(c) > 200;
            }
        }
        QVERIFY(white > 0);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    }

    // Letters set closer than the face's own spacing touch each other: a
    // one-line text that is too long gets a smaller size of the same face.
    void infoTextsKeepTheirSpacingAndFit_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << "frmHelp";
        QTest::newRow("about") << "frmAbout";
    }
    void infoTextsKeepTheirSpacingAndFit()
    {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> w(window == QLatin1String("frmHelp") ? static_cast<QWidget*>(new FrmHelp)
                                                                        : new FrmAbout);
        w->show();
        const QString face = QFontInfo(fonts::courierNew()).family();
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue; // the picture's frame
            label->ensurePolished();
            const QFont font = label->font();
            const QString what = label->objectName() + QStringLiteral(": ") + label->text();
            QVERIFY2(font.letterSpacing() == 0, qPrintable(what));
            QVERIFY2(QFontInfo(font).family() == face, qPrintable(what));
            QVERIFY2(QFontInfo(font).pointSizeF() >= 6.5, qPrintable(what));
            const QFontMetricsF metrics(font);
            if (label->height() < 2 * metrics.lineSpacing())
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(what));
        }
    }

    // The log's scroll bar lies inside the window, with both arrow buttons
    // drawn.
    void theLogsScrollBarIsWhole()
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("строка %1").arg(i);
        m_game->game().txtGame.replace(utf8(lines.join(QStringLiteral("\r\n"))));
        QScrollBar* bar = m_game->txtGame()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
        const QRect inWindow(bar->mapTo(m_game.get(), QPoint(0, 0)), bar->size());
        QVERIFY2(m_game->rect().contains(inWindow), "the bar reaches past the window's edge");

        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        option.subControls = QStyle::SC_All;
        const QImage image = bar->grab().toImage();
        for (QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            const QRect box = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, button, bar);
            QVERIFY(box.height() >= 8);
            QVERIFY(bar->rect().contains(box));
            // An arrow: its middle stands out from the button's corner.
            const QColor middle = image.pixelColor(box.center());
            const QColor corner = image.pixelColor(box.topLeft() + QPoint(1, 1));
            QVERIFY(middle.lightness() > corner.lightness() + 30);
        }
    }

    // Whatever holds the keyboard shows a frame in the focus colour.
    void theFocusShows()
    {
        FrmGame game(world::newGame(m_random, m_store));
        game.show();
        QApplication::setActiveWindow(&game);
        QVERIFY(QTest::qWaitForWindowActive(&game));
        const QPoint logEdge(259, 200);
        const QPoint listEdge(2, 195);

        game.txtGame()->setFocus();
        QImage image = game.grab().toImage();
        QCOMPARE(image.pixelColor(logEdge), kFocus);
        QCOMPARE(image.pixelColor(game.width() - 1, 200), kFocus);
        QCOMPARE(image.pixelColor(400, 17), kFocus); // just under the title strip
        QCOMPARE(image.pixelColor(400, game.height() - 1), kFocus);
        QVERIFY(image.pixelColor(listEdge) != kFocus);

        game.cmbObj()->setFocus();
        image = game.grab().toImage();
        QCOMPARE(image.pixelColor(listEdge), kFocus);
        QVERIFY(image.pixelColor(logEdge) != kFocus);

        QWidget* menuButton = game.control(QStringLiteral("cmdMenu"));
        menuButton->setFocus();
        QVERIFY(menuButton->hasFocus());
        const QImage button = menuButton->grab().toImage();
        int framed = 0;
        for (int x = 0; x < button.width(); ++x)
            framed += button.pixelColor(x, 2) == kFocus;
        QVERIFY(framed > 10);
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
