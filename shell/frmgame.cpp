#include "frmgame.h"

#include "accessibility.h"
#include "corestrings.h"
#include <world/descriptions.h>
#include <world/telling.h>
#include <world/words.h>
#include "fonts.h"
#include "gaugelooks.h"
#include "imagebutton.h"
#include "logview.h"
#include "picturebox.h"
#include "theme.h"
#include "windowtexts.h"

#include <engine/game.h>
#include <world/balance.h>
#include <gauge/bkcprog.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A gauge of the screen: the look from the screen's table, the numbers from
// the game, redrawn inside whatever operation changed them.
bkCProg* gaugeView(QWidget* parent, const QString& name, GaugeValue& value)
{
    auto* view = new bkCProg(parent);
    view->model()->load(gaugeLook(name));
    auto show = [view, &value] {
        bkCProgModel* m = view->model();
        if (m->Min() != value.Min())
            m->setMin(value.Min());
        if (m->Max() != value.Max())
            m->setMax(value.Max());
        // A screen reader hears the number in the game's own line, and
        // reads the gauge's words (see refreshWords) on review.
        if (m->Value() != value.Value())
            m->setValue(value.Value());
    };
    show();
    // The game, with its gauges, goes before the window's controls.
    value.changed.connect(show);
    return view;
}

using world::balance::pirateHitsLeft;

// The pirate ship's bar shows the hits it can still take, so the last hit,
// not the one before it, leaves it empty.
int pirateBarPixels(float condition)
{
    const float full = world::balance::pirateBar / Bar::twipsPerPixel;
    return int(std::lround(full * float(pirateHitsLeft(condition)) / float(pirateHitsLeft(world::balance::pirateBar))));
}

const QString kGameStyle = theme::styled(QStringLiteral(
    "QComboBox { background: @panel; color: @text; border: 1px solid @edge; padding: 0 2px; }"
    "QComboBox:focus { border-color: @focus; }"
    "QComboBox:disabled { color: @edge; border-color: @dim; }"
    // The log's top row lies under the title strip and its bottom row past
    // the window's edge: the frame is two pixels there so that all four
    // sides show when the log has the focus.
    "QPlainTextEdit { background: black; color: white; border: 1px solid black;"
    "  border-top-width: 2px; border-bottom-width: 2px; }"
    "QPlainTextEdit:focus { border-color: @focus; }"));

// The drop-down of a list. It is a window of its own and does not follow
// the game window's sheet, so it gets this one when it is first needed.
const QString kListStyle = theme::styled(QStringLiteral(
    "QFrame { background: @panel; border: none; }"
    "QAbstractItemView { background: @panel; color: @text; border: 1px solid @edge; outline: none;"
    "  selection-background-color: @select; selection-color: white; }"));

// Setting a name tells a screen reader it changed, so only real changes
// are set.
void setName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setDescription(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

const char* const kWoundMarks[] = {"shpHead", "shpArmR", "shpPuzo", "shpArmL", "shpLegR", "shpLegL"};

} // namespace

FrmGame::FrmGame(std::unique_ptr<Game> game, QWidget* parent)
    : BorderlessWindow(QSize(772, 456), parent), m_game(std::move(game))
{
    setObjectName(QStringLiteral("frmGame"));
    setFont(fonts::courierNew());
    setStyleSheet(theme::windowStyle() + QStringLiteral("QWidget { %1 }").arg(fonts::courierNewCss()) + kGameStyle);
    buildControls();

    m_game->changed.connect([this] { refresh(); });
    // A screen reader hears the reply where the player is, who can then
    // press again; without one the log takes the focus to be read.
    m_game->logFocusRequested.connect([this] {
        if (!a11y::screenReaderRunning())
            m_txtGame->setFocus(Qt::OtherFocusReason);
    });
    m_teller = std::make_unique<world::Teller>(*m_game);
    retranslate();
}

void FrmGame::retranslate()
{
    setWindowTitle(shownQ(ui::title));
    setAccessibleName(shownQ(ui::gameWindow));
    for (const Words& words : std::as_const(m_words)) {
        const QString tip = words.toolTip ? words.toolTip() : QString();
        if (words.toolTip && words.widget->toolTip() != tip)
            words.widget->setToolTip(tip);
        // A screen reader says what the tooltip says, unless the control
        // has a name of its own; a label keeps its text as its name and
        // gives the tooltip as its description.
        const QString name = words.spoken ? shownQ(words.spoken) : tip;
        if (!qobject_cast<QLabel*>(words.widget) && !words.nameless)
            setName(words.widget, name);
        setDescription(words.widget, words.described ? words.described() : tip);
    }
    for (const auto& [label, caption] : std::as_const(m_captions))
        label->setText(caption());
    m_lblPHealth->setAccessibleName(qstr(world::pirateHitsName()));
    for (const char* mark : kWoundMarks)
        setName(control(QLatin1String(mark)), qstr(world::woundMarkName(mark)));
    m_txtGame->reread();
    refresh();
    // The buttons' and the endings' pictures carry words.
    update();
}

// The game goes before the controls; a control that still speaks while it is
// destroyed (a combo box reports its text when it loses the focus) must reach
// nothing, so the lists are cut from the game first.
FrmGame::~FrmGame()
{
    for (QObject* control : std::initializer_list<QObject*>{m_cmbObj, m_cmbExe, m_cmdExe, m_cmdSave, m_cmdLoad, m_tmrNuke})
        if (control)
            control->disconnect(this);
}

template <typename W>
W* FrmGame::add(W* widget, const QString& name, QRect geometry, std::function<QString()> toolTip)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    if (toolTip) {
        Words words;
        words.widget = widget;
        words.toolTip = std::move(toolTip);
        m_words.append(std::move(words));
    }
    m_controls.insert(name, widget);
    return widget;
}

template <typename W>
W* FrmGame::add(W* widget, const QString& name, QRect geometry, const Text& toolTip)
{
    return add(widget, name, geometry, [&toolTip] { return shownQ(toolTip); });
}

FrmGame::Words* FrmGame::wordsOf(QWidget* widget)
{
    for (Words& words : m_words)
        if (words.widget == widget)
            return &words;
    return nullptr;
}

void FrmGame::buildControls()
{
    Game& g = *m_game;
    m_controls.insert(QStringLiteral("picTitle"), titleStrip());

    // A screen reader gets the picture's name spelt right and what it shows.
    auto picture = [&](const QString& name, const Text& toolTip, const Shown& shown, const Text& spoken) {
        auto* box = add(new PictureBox(this, name), name,
                        QRect(2, 18, world::picture::width, world::picture::height), toolTip);
        Words* words = wordsOf(box);
        words->spoken = &spoken;
        const std::string picture = utf8(name);
        words->described = [this, picture] { return qstr(world::pictureWords(m_game.get(), picture)); };
        m_shown.insert(name, &shown);
        return box;
    };
    m_picGame = picture(QStringLiteral("picGame"), ui::game::pictureTip, g.picGame, ui::game::picture);
    m_picGame->setPicture(QString());
    auto* picMutant = picture(QStringLiteral("picMutant"), ui::game::mutantTip, g.picMutant, ui::game::mutant);
    auto* picBoss = picture(QStringLiteral("picBoss"), ui::game::general, g.picBoss, ui::game::general);
    auto* picPirat = picture(QStringLiteral("picPirat"), ui::game::pirate, g.picPirat, ui::game::pirate);
    picture(QStringLiteral("picVictory"), ui::game::victoryTip, g.picVictory, ui::game::victory);
    picture(QStringLiteral("picGameOver"), ui::game::defeat, g.picGameOver, ui::game::defeat);
    // Its description follows the game (see refreshWords).
    wordsOf(m_picGame)->described = [this] { return qstr(world::pictureWords(*m_game)); };

    // The enemies' gauges sit on their fight pictures; the mutant's has a
    // small frame.
    auto* frame = new QLabel(picMutant);
    frame->setGeometry(190, 102, 37, 37);
    frame->setStyleSheet(QStringLiteral("border: 1px solid white; background: black;"));
    auto enemyGauge = [&](PictureBox* host, const QString& name, GaugeValue& value) {
        add(gaugeView(host, name, value), name, QRect(192, 104, 33, 33), [] { return qstr(world::enemyHealthName()); });
    };
    enemyGauge(picMutant, QStringLiteral("prgMHealth"), g.prgMHealth);
    enemyGauge(picBoss, QStringLiteral("prgBoss"), g.prgBoss);

    auto* pirateBar = new QLabel(picPirat);
    // Its number in words for a screen reader, set before anything asks
    // the label what it is.
    a11y::setGaugeWords(pirateBar, qstr(world::numberSaid({}, pirateHitsLeft(world::balance::pirateBar))));
    m_lblPHealth = add(pirateBar, QStringLiteral("lblPHealth"), QRect(92, 128, 140, 9), ui::game::pirateBar);
    // A bar, not a caption: it has no text; its number is the hits it can
    // still take (named in retranslate()).
    m_lblPHealth->setAutoFillBackground(true);
    m_lblPHealth->setStyleSheet(QStringLiteral("background: white;"));

    // A list has one name, which a fight changes («куда бить»): its tooltip,
    // its name and its label all say it.
    m_cmbObj = add(new QComboBox(this), QStringLiteral("cmbObj"), QRect(2, 184, 163, 21),
                   [this] { return qstr(world::listName(*m_game, true)); });
    m_cmbExe = add(new QComboBox(this), QStringLiteral("cmbExe"), QRect(2, 208, 163, 21),
                   [this] { return qstr(world::listName(*m_game, false)); });
    // Plain drop-downs: only their items can stand there, or the placeholder,
    // which is no item. A typed letter picks the first item that starts
    // with it, as in any drop-down.
    for (QComboBox* box : {m_cmbObj, m_cmbExe}) {
        box->setMaxVisibleItems(12);
        // Enter in a list presses execute; the drop-down is styled when
        // first used.
        box->installEventFilter(this);
    }
    // Each item carries its word; the pick reaches the game as that word.
    auto word = [](QComboBox* box, int index) {
        return static_cast<const Text*>(box->itemData(index).value<const void*>());
    };
    connect(m_cmbObj, &QComboBox::activated, this, [this, word](int index) {
        if (const Text* item = word(m_cmbObj, index))
            m_game->chooseObj(*item);
    });
    connect(m_cmbExe, &QComboBox::activated, this, [this, word](int index) {
        if (const Text* item = word(m_cmbExe, index))
            m_game->chooseAct(*item);
    });
    // Qt names a list after its current item; a screen reader takes the
    // list's name from the label it is the buddy of. Neither label is seen.
    auto buddy = [this](QComboBox* box) {
        auto* label = new QLabel(this);
        label->setObjectName(box->objectName() + QStringLiteral("Label"));
        label->setGeometry(0, 0, 0, 0);
        label->setBuddy(box);
        return label;
    };
    m_lblObj = buddy(m_cmbObj);
    m_lblExe = buddy(m_cmbExe);

    m_cmdExe = add(new ImageButton(QStringLiteral("exe"), QString(), this),
                   QStringLiteral("cmdExe"), QRect(176, 192, 73, 33), ui::game::execute);
    m_cmdSave = add(new ImageButton(QStringLiteral("save"), QString(), this),
                    QStringLiteral("cmdSave"), QRect(0, 240, 73, 33), ui::game::save);
    m_cmdLoad = add(new ImageButton(QStringLiteral("load"), QString(), this),
                    QStringLiteral("cmdLoad"), QRect(88, 240, 73, 33), ui::game::load);
    m_cmdMenu = add(new ImageButton(QStringLiteral("menu"), QString(), this),
                    QStringLiteral("cmdMenu"), QRect(176, 240, 73, 33), ui::game::menu);
    // A placeholder is no choice, yet the press still goes to the game, whose
    // rules give an enemy his turn on every press of a fight; the game's
    // teller says what is missing.
    connect(m_cmdExe, &QAbstractButton::clicked, this, [this] { m_game->clickExe(); });
    connect(m_cmdSave, &QAbstractButton::clicked, this, [this] { m_game->clickSave(); });
    connect(m_cmdLoad, &QAbstractButton::clicked, this, [this] { m_game->clickLoad(); });
    connect(m_cmdMenu, &QAbstractButton::clicked, this, &FrmGame::menuRequested);

    const Shown* gems[6] = {&g.imgGem1, &g.imgGem2, &g.imgGem3, &g.imgGem4, &g.imgGem5, &g.imgGem6};
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("imgGem%1").arg(i + 1);
        auto* gem = add(new PictureBox(this, name), name, QRect(8 + 40 * i, 280, 33, 33), ui::game::gems[i]);
        // Its name says whether it is found and what crystal it is (see
        // refreshWords); its description, what it gives: the tooltip
        // without the gift's name, which the name has just said.
        wordsOf(gem)->nameless = true;
        const Text& tip = ui::game::gems[i];
        wordsOf(gem)->described = [&tip] {
            const QString words = shownQ(tip);
            const qsizetype stop = words.indexOf(QStringLiteral(". "));
            return stop < 0 ? words : words.mid(stop + 2);
        };
        m_shown.insert(name, gems[i]);
    }

    auto heroGauge = [&](const QString& name, GaugeValue& value, int x, std::function<QString()> caption) {
        add(gaugeView(this, name, value), name, QRect(x, 320, 65, 57), caption);
        auto* label = new QLabel(this);
        label->setObjectName(name + QStringLiteral("Caption"));
        m_captions.append({label, caption});
        label->setGeometry(x, 378, 65, 14);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white;"));
    };
    heroGauge(QStringLiteral("prgHealth"), g.prgHealth, 0, [] { return qstr(world::healthName()); });
    heroGauge(QStringLiteral("prgStrong"), g.prgStrong, 72, [] { return qstr(world::strengthName()); });
    // Its name follows the game (see refreshWords): health, or the fighter's condition.
    wordsOf(m_controls.value(QStringLiteral("prgHealth")))->nameless = true;

    add(new PictureBox(this, QStringLiteral("imgHealth")), QStringLiteral("imgHealth"),
        QRect(144, 318, 113, 135), ui::game::wounds);
    // Its name is the wounds, following the game (see refreshWords): «ранений
    // нет» says what the body shows, with no title before it.
    wordsOf(m_controls.value(QStringLiteral("imgHealth")))->nameless = true;
    wordsOf(m_controls.value(QStringLiteral("imgHealth")))->described = [] { return QString(); };
    const std::tuple<const char*, QPoint, const Shown*> marks[] = {
        {"shpHead", {192, 320}, &g.shpHead}, {"shpArmR", {168, 352}, &g.shpArmR},
        {"shpPuzo", {192, 352}, &g.shpPuzo}, {"shpArmL", {216, 344}, &g.shpArmL},
        // The leg marks sit apart, one on each thigh.
        {"shpLegR", {184, 392}, &g.shpLegR}, {"shpLegL", {196, 400}, &g.shpLegL},
    };
    for (const auto& [name, at, shown] : marks) {
        auto* mark = add(new QWidget(this), QString::fromLatin1(name), QRect(at, QSize(9, 9)));
        mark->setAutoFillBackground(true);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Window, QColor(255, 128, 128));
        mark->setPalette(pal);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents); // the body's tooltip shows through
        // Named in retranslate().
        m_shown.insert(QString::fromLatin1(name), shown);
    }

    m_picNuke = add(new PictureBox(this, QString(), QSize(40, 40)), QStringLiteral("picNuke"), QRect(8, 400, 41, 41));
    m_shown.insert(QStringLiteral("picNuke"), &g.picNuke);

    auto caption = [&](const QString& name, int y, const Text& toolTip) {
        auto* label = add(new QLabel(this), name, QRect(56, y, 105, 17), toolTip);
        label->setAlignment(Qt::AlignCenter);
        // White on black: opaque, so a long rank never runs over the body
        // outline beside it.
        label->setStyleSheet(QStringLiteral("color: white; background: black;"));
        return label;
    };
    m_lblPlace = caption(QStringLiteral("lblPlace"), 410, ui::game::place);
    m_lblStatus = caption(QStringLiteral("lblStatus"), 432, ui::game::rank);

    m_txtGame = add(new LogView(this), QStringLiteral("txtGame"), QRect(259, 16, 513, 441));
    m_txtGame->setLog(&g.txtGame);
    Words logWords;
    logWords.widget = m_txtGame;
    logWords.spoken = &ui::game::log;
    logWords.described = [] { return shownQ(ui::game::logDescription); };
    m_words.append(std::move(logWords));

    // Keyboard order: choose, execute, the checkpoint and menu buttons, then
    // the log.
    QWidget* tabOrder[] = {m_cmbObj, m_cmbExe, m_cmdExe, m_cmdSave, m_cmdLoad, m_cmdMenu, m_txtGame};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    m_announcer = new Announcer(this);

    m_tmrNuke = new QTimer(this);
    m_tmrNuke->setObjectName(QStringLiteral("tmrNuke"));
    connect(m_tmrNuke, &QTimer::timeout, this, [this] { m_game->tickNuke(); });

    // The wound marks lie over the body outline.
    for (const auto& [name, at, shown] : marks)
        control(QString::fromLatin1(name))->raise();
    titleStrip()->raise();
}

bool FrmGame::eventFilter(QObject* watched, QEvent* event)
{
    // Any key or press may open a list: style its drop-down first, once
    // (making it at start-up would slow the window's first frame).
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        for (QComboBox* box : {m_cmbObj, m_cmbExe}) {
            if (watched == box && !box->property("listStyled").toBool()) {
                box->setProperty("listStyled", true);
                box->view()->parentWidget()->setStyleSheet(kListStyle
                    + QStringLiteral("QAbstractItemView { %1 }").arg(fonts::courierNewCss()));
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A list whose drop-down is open takes Enter itself, as the
            // choice of an item; a closed one passes it to execute, which
            // ignores it while it is disabled.
            if (!key->isAutoRepeat() && m_cmdExe->isEnabled())
                m_cmdExe->click();
            return true;
        }
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FrmGame::syncCombo(QComboBox* box, const ComboBox& model)
{
    QSignalBlocker block(box);
    bool same = box->count() == int(model.items.size());
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemData(i).value<const void*>() == model.items[std::size_t(i)]
            && box->itemText(i) == shownQ(model.items[std::size_t(i)]);
    if (!same) {
        box->clear();
        for (const Text* item : model.items)
            box->addItem(shownQ(item), QVariant::fromValue(static_cast<const void*>(item)));
    }
    // A placeholder is no item: it shows with no current index, from which
    // the arrow keys and the wheel start at the top of the list.
    const auto at = std::find(model.items.begin(), model.items.end(), model.text);
    const int index = at == model.items.end() ? -1 : int(at - model.items.begin());
    if (index < 0 && box->placeholderText() != qstr(model.shownText()))
        box->setPlaceholderText(qstr(model.shownText()));
    if (box->currentIndex() != index)
        box->setCurrentIndex(index);
    box->setEnabled(model.enabled);
}

void FrmGame::refreshWords()
{
    const Game& g = *m_game;
    for (QComboBox* box : {m_cmbObj, m_cmbExe}) {
        const QString name = qstr(world::listName(g, box == m_cmbObj));
        QLabel* label = box == m_cmbObj ? m_lblObj : m_lblExe;
        if (label->text() != name)
            label->setText(name);
        if (box->toolTip() != name)
            box->setToolTip(name);
        setName(box, name);
        setDescription(box, name);
    }

    setName(m_controls.value(QStringLiteral("prgHealth")), qstr(world::healthName(g)));
    const std::pair<const char*, std::string> gauges[] = {
        {"prgHealth", world::numberSaid(world::healthName(g), g.prgHealth.Value())},
        {"prgStrong", world::numberSaid(world::strengthName(), g.prgStrong.Value())},
        {"prgMHealth", world::numberSaid(world::enemyHealthName(), g.prgMHealth.Value())},
        {"prgBoss", world::numberSaid(world::enemyHealthName(), g.prgBoss.Value())},
        {"lblPHealth", world::numberSaid({}, pirateHitsLeft(g.lblPHealth.width))},
    };
    for (const auto& [name, words] : gauges)
        a11y::setGaugeWords(m_controls.value(QLatin1String(name)), qstr(words));

    for (int i = 0; i < 6; ++i) {
        QWidget* gem = m_controls.value(QStringLiteral("imgGem%1").arg(i + 1));
        setName(gem, qstr(world::crystalName(i + 1, gem->isVisibleTo(this))));
    }
    setName(m_controls.value(QStringLiteral("imgHealth")), qstr(world::woundsInWords(g)));
    // The place as it is said: «первый этаж», not «1 этаж».
    setName(m_controls.value(QStringLiteral("lblPlace")), qstr(world::placeSaid(g)));
    setDescription(m_picGame, qstr(world::pictureWords(g)));
    // The defeat's words depend on where it came.
    setDescription(m_controls.value(QStringLiteral("picGameOver")), qstr(world::pictureWords(&g, "picGameOver")));
    setName(m_picNuke, qstr(world::bombName(g)));

    const QStringList said = qstrs(m_teller->update().lines());
    if (said.isEmpty())
        return;
    if (isVisible())
        m_announcer->announce(said.join(QLatin1Char('\n')));
    else
        m_unheard.append(said);
}

void FrmGame::showEvent(QShowEvent* event)
{
    BorderlessWindow::showEvent(event);
    // The prologue waits until the window is up and the screen reader has
    // said where the focus is.
    if (!m_unheard.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            if (!m_unheard.isEmpty() && isVisible()) {
                m_announcer->announce(m_unheard.join(QLatin1Char('\n')));
                m_unheard.clear();
            }
        });
    }
}

void FrmGame::refresh()
{
    const Game& g = *m_game;
    for (auto it = m_shown.constBegin(); it != m_shown.constEnd(); ++it) {
        QWidget* widget = m_controls.value(it.key());
        if (widget->isVisibleTo(this) != it.value()->visible)
            widget->setVisible(it.value()->visible);
    }
    m_picGame->setPicture(qstr(g.picGamePicture));
    m_picNuke->setPicture(g.picNukeImage < 0 ? QString() : QStringLiteral("imgNuke%1").arg(g.picNukeImage));
    if (m_lblPlace->text() != shownQ(g.lblPlace))
        m_lblPlace->setText(shownQ(g.lblPlace));
    if (m_lblStatus->text() != shownQ(g.lblStatus))
        m_lblStatus->setText(shownQ(g.lblStatus));
    const int barWidth = pirateBarPixels(g.lblPHealth.width);
    if (m_lblPHealth->width() != barWidth)
        m_lblPHealth->resize(barWidth, m_lblPHealth->height());

    // An ending disables the lists and execute, and the focus would pass on
    // to the next control that takes it, «загрузить», whose Return, pressed
    // in the rhythm of play, loads at once. It goes to the log instead, at
    // the ending's text, where no key changes anything; the ending is told
    // after the move, so a screen reader reads it whole.
    const bool ended = g.picGameOver.visible || g.picVictory.visible;
    if (ended && !m_ended)
        m_txtGame->takeFocusUntold();
    m_ended = ended;
    syncCombo(m_cmbObj, g.cmbObj);
    syncCombo(m_cmbExe, g.cmbExe);
    m_cmdExe->setEnabled(g.cmdExe.enabled);
    m_cmdSave->setEnabled(g.cmdSave.enabled);
    m_cmdLoad->setEnabled(g.cmdLoad.enabled);
    m_cmdMenu->setEnabled(g.cmdMenu.enabled);

    refreshWords();

    if (m_tmrNuke->interval() != g.tmrNuke.interval)
        m_tmrNuke->setInterval(g.tmrNuke.interval);
    if (m_tmrNuke->isActive() != g.tmrNuke.enabled) {
        if (g.tmrNuke.enabled)
            m_tmrNuke->start();
        else
            m_tmrNuke->stop();
    }
}

void FrmGame::paintEvent(QPaintEvent* event)
{
    BorderlessWindow::paintEvent(event);
    // Thin white frames and lines between the areas of the screen.
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawRect(1, 17, 257, 165);      // around the picture
    painter.drawLine(258, 17, 258, 455);    // the log's left edge
    painter.drawLine(0, 235, 257, 235);     // above the save row
    painter.drawLine(0, 276, 257, 276);     // above the crystals
    painter.drawLine(0, 316, 257, 316);     // above the gauges
    painter.drawLine(52, 406, 164, 406);    // above place and rank
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
