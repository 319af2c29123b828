#include "accessibility.h"

#include "borderlesswindow.h"
#include "imagebutton.h"
#include "infowindows.h"
#include "logview.h"

#include <engine/messagelog.h>

#include <gauge/bkcprog.h>

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QSet>
#include <QTimer>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const char* const kWords = "a11yWords";

// A gauge is read as a caption of its name and number, in the words the game
// tells them in («Здоровье 88.»), so review finds it at any time on the
// scale the game speaks. No progress-bar role and no value interface: a
// screen reader would announce every change as an unnamed percentage,
// another scale for the same gauge, ahead of the game's own line.
class GaugeInterface : public QAccessibleWidget
{
public:
    explicit GaugeInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QVariant words = widget()->property(kWords);
            return words.isValid() ? words.toString() : widget()->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }
};

// A picture is an image whose name says what it shows: a screen reader's
// review reads only names, so the picture's words, the wounds on the body
// and what a crystal gives would be out of its reach in the description.
// A filler would also be passed over for the gauge it holds.
class PictureInterface : public QAccessibleWidget
{
public:
    explicit PictureInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            const QString words = widget()->accessibleDescription();
            if (words.isEmpty() || name.isEmpty())
                return name.isEmpty() ? words : name;
            return name + QStringLiteral(". ") + words;
        }
        // No tooltip in its place: the name has said what the picture is.
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
};

// The picture buttons as Qt presents a button, except that a button with no
// description has none: Qt would give the tooltip in its place, and the
// help window's «закрыть» would be followed by the «выход» on its face.
class ButtonInterface : public QAccessibleWidget
{
public:
    explicit ButtonInterface(QAbstractButton* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The windows have no frame of the window manager's, so Qt would present
// them as fillers: the menu and the game are frames, help and about dialogs.
//
// Help and about carry their whole text, headings included, as their
// description, so their labels are not presented one by one as well: a
// screen reader reads a dialog's loose labels in place of its description,
// skipping those of fewer than three words (the headings), and then reads
// the description too.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget* w)
        : QAccessibleWidget(w, qobject_cast<InfoWindow*>(w) ? QAccessible::Dialog : QAccessible::Window)
    {
    }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* w : children()) {
            if (w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }

private:
    // A hidden widget is left out until it shows: a screen reader keeps the
    // "not visible" it first reads of an object, and Qt tells it later that
    // the object shows but never that it became visible, so a picture or
    // gauge it had met hidden stayed out of its review for good. Met only
    // once shown, it is read visible.
    QWidgetList children() const
    {
        const bool textInDescription = qobject_cast<InfoWindow*>(widget());
        QWidgetList list;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !w->isHidden() && !(textInDescription && qobject_cast<QLabel*>(w)))
                list.append(w);
        }
        return list;
    }
};

// A closed drop-down tells of its new item only by its own name and a
// selection event on itself; a screen reader takes neither as news of a
// combo box (it ignores the name and looks for a selected child through a
// selection interface, which Qt 6.4 does not put on the bus), so arrowing
// through a closed list was silent, and landing in a list said its name
// alone. So the chosen item gets the focus event, and the reader says it,
// and its place when it is set to: the item's index in the list and the
// list's child count are Qt's own.
//
// - On each move in the closed list.
// - Right behind the list's own focus when the list is reached from
//   another control: a reader passes over a focus event that a newer one
//   has overtaken, and says the item with the list around it, its name
//   first.
// - Once the open list has the focus, right behind the list's own. By then
//   the reader's focus may be on that very item, from the closed list, and
//   it says nothing of a focus that stays where it is; nor would it take
//   the list's focus in between, overtaken as it is. So the list first
//   tells that its items are new: the item that gets the focus is a new
//   object to the reader, which it says.
class ComboWatch : public QObject
{
public:
    static inline const QString name = QStringLiteral("a11yComboWatch");

    explicit ComboWatch(QComboBox* box) : QObject(box), m_box(box)
    {
        setObjectName(name);
        connect(box, &QComboBox::currentIndexChanged, this, [this](int row) {
            if (m_box->hasFocus() && !m_box->view()->isVisible())
                focusItem(row);
        });
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == m_box && reason != Qt::PopupFocusReason) {
            // Behind the box's own focus event, which Qt sends once the
            // focus has arrived. Back from its open list, the box has just
            // been heard with its item.
            QTimer::singleShot(0, this, [this] {
                if (m_box->hasFocus() && !m_box->view()->isVisible())
                    focusItem(m_box->currentIndex());
            });
        } else if (watched == m_box->view()) {
            QTimer::singleShot(0, this, [this] {
                if (!m_box->view()->hasFocus())
                    return;
                QAccessibleTableModelChangeEvent renewed(m_box->view(), QAccessibleTableModelChangeEvent::ModelReset);
                QAccessible::updateAccessibility(&renewed);
                focusItem(m_box->view()->currentIndex().row());
            });
        }
        return false;
    }

private:

    void focusItem(int row)
    {
        if (row < 0)
            return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_box->view());
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        QAccessibleInterface* item = table ? table->cellAt(row, m_box->modelColumn()) : nullptr;
        if (!item)
            return;
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QComboBox* m_box;
};

class AnnouncerInterface : public QAccessibleWidget
{
public:
    explicit AnnouncerInterface(Announcer* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer*>(object())->text();
        return QString();
    }
};

// The log as text in the order a screen reader reads it (see LogView): one
// text, whose length is characterCount(), from which every request is
// answered, so that no answer can run past its end. A separator line reads
// as a blank line, not as seventy dashes, and a line is a line as wrapped on
// screen. The caret and the selection are told in the same offsets.
class LogInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LogInterface(LogView* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return whole();
        return QAccessibleWidget::text(t);
    }
    // No parts of its own: its scroll bar would be reviewed as a percentage
    // of a text that is read by its lines.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = edit()->textCursor();
        if (selectionIndex == 0 && c.hasSelection()) {
            // One stretch on screen may be pieces of two paragraphs read
            // apart; the reader gets the stretch between its two ends.
            const int anchor = edit()->toReading(c.anchor());
            const int position = edit()->toReading(c.position());
            *startOffset = qMin(anchor, position);
            *endOffset = qMax(anchor, position);
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor c = edit()->textCursor();
        c.clearSelection();
        edit()->setTextCursor(c);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(edit()->toDocument(startOffset));
        c.setPosition(edit()->toDocument(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }
    int cursorPosition() const override
    {
        return edit()->arrivingUntold() ? -1 : edit()->toReading(edit()->textCursor().position());
    }
    void setCursorPosition(int position) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(edit()->toDocument(position));
        edit()->setTextCursor(c);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = whole();
        // -1 for the end, as the bus has it.
        if (endOffset < 0)
            endOffset = int(all.size());
        startOffset = clamp(startOffset);
        endOffset = clamp(endOffset);
        return startOffset < endOffset ? all.mid(startOffset, endOffset - startOffset) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        segment(clamp(offset), type, start, end);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        segment(clamp(offset), type, start, end);
        if (*start == 0)
            *end = 0;
        else
            segment(*start - 1, type, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        segment(clamp(offset), type, start, end);
        if (*end >= characterCount())
            *start = *end = characterCount();
        else
            segment(*end, type, start, end);
        return text(*start, *end);
    }
    int characterCount() const override { return edit()->readingLength(); }

    // A screen reader's review of the window builds its lines from these:
    // the extents of a line of text, and of everything else, grouped into
    // one line wherever they overlap from top to bottom. So a character is
    // told as a strip of no height along the top of its row: a line of the
    // log then stands alone, with no control beside it read into it. A
    // line's first character is told as a point, which a union of extents
    // passes over: the extents of a line are taken up to and including the
    // first character of the next line read, which may stand anywhere. A
    // separator's characters are told as lying left of the window, outside
    // what review reads, so it reads no line of blanks.
    QRect characterRect(int offset) const override
    {
        offset = clamp(offset);
        QTextCursor c(doc());
        c.setPosition(edit()->toDocument(offset));
        const QPoint at = edit()->viewport()->mapToGlobal(edit()->cursorRect(c).topLeft());
        const int width = edit()->fontMetrics().averageCharWidth();
        int start = 0, end = 0;
        edit()->readingLine(offset, &start, &end);
        if (offset == start && offset < characterCount())
            return QRect(at, QSize(0, 0));
        if (edit()->readingSeparator(offset)) {
            const int left = edit()->window()->mapToGlobal(QPoint(0, 0)).x();
            return QRect(QPoint(left - 2 * width, at.y()), QSize(width, 0));
        }
        return QRect(at, QSize(width, 0));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->toReading(edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position());
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor c(doc());
        c.setPosition(edit()->toDocument(startIndex));
        const QTextCursor kept = edit()->textCursor();
        edit()->setTextCursor(c);
        edit()->ensureCursorVisible();
        const int scrolled = edit()->verticalScrollBar()->value();
        edit()->setTextCursor(kept);
        edit()->verticalScrollBar()->setValue(scrolled);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset);
        return QString();
    }

private:
    LogView* edit() const { return static_cast<LogView*>(widget()); }
    QTextDocument* doc() const { return edit()->document(); }
    int clamp(int offset) const { return qBound(0, offset, characterCount()); }

    // The reading text and, per kind of boundary, where its pieces start:
    // worked out once per text, so a reader walking every offset costs a
    // search each, not a pass over the whole log.
    QString whole() const
    {
        const QString text = edit()->readingText();
        if (!text.isSharedWith(m_text)) {
            m_text = text;
            m_starts.clear();
        }
        return m_text;
    }
    const std::vector<int>& starts(QTextBoundaryFinder::BoundaryType type) const
    {
        whole();
        std::vector<int>& starts = m_starts[type];
        if (!starts.empty())
            return starts;
        const int length = int(m_text.size());
        starts.push_back(0);
        QTextBoundaryFinder finder(type, m_text);
        // Each call moves on or answers -1, so this ends.
        for (qsizetype at = finder.toNextBoundary(); at > starts.back() && at < length; at = finder.toNextBoundary()) {
            // A word runs from its start to the next word's start.
            if (type != QTextBoundaryFinder::Word || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
                starts.push_back(int(at));
        }
        starts.push_back(length);
        return starts;
    }

    // The piece [start, end) of the reading text that holds offset (already
    // within [0, characterCount()]). The pieces of one kind tile the text;
    // at the very end a character is empty, anything else is the last piece.
    void segment(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        const int length = characterCount();
        switch (type) {
        case QAccessible::LineBoundary:
            edit()->readingLine(offset, start, end);
            return;
        case QAccessible::ParagraphBoundary:
            edit()->readingParagraph(offset, start, end);
            return;
        case QAccessible::NoBoundary:
            *start = 0;
            *end = length;
            return;
        case QAccessible::CharBoundary:
            if (offset >= length) {
                *start = *end = length;
                return;
            }
            break;
        default:
            break;
        }
        const auto& bounds = starts(type == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                    : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                         : QTextBoundaryFinder::Sentence);
        if (bounds.size() < 2) { // an empty log
            *start = *end = 0;
            return;
        }
        auto next = std::upper_bound(bounds.begin(), bounds.end(), offset);
        if (next == bounds.end())
            --next; // the end: the last piece
        *start = *(next - 1);
        *end = *next;
    }

    mutable QString m_text;
    mutable std::map<QTextBoundaryFinder::BoundaryType, std::vector<int>> m_starts;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("Announcer"))
        return new AnnouncerInterface(static_cast<Announcer*>(widget));
    if (className == QLatin1String("bkCProg") || (className == QLatin1String("QLabel") && widget->property(kWords).isValid()))
        return new GaugeInterface(widget);
    if (className == QLatin1String("ImageButton"))
        return new ButtonInterface(static_cast<ImageButton*>(widget));
    if (className == QLatin1String("PictureBox"))
        return new PictureInterface(widget);
    if (className == QLatin1String("LogView"))
        return new LogInterface(static_cast<LogView*>(widget));
    if (className == QLatin1String("BorderlessWindow"))
        return new WindowInterface(widget);
    // Qt's own interface stays; what it leaves untold is told beside it.
    if (className == QLatin1String("QComboBox") && !widget->findChild<QObject*>(ComboWatch::name, Qt::FindDirectChildrenOnly))
        new ComboWatch(static_cast<QComboBox*>(widget));
    return nullptr;
}

const QString kBus = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kScreenReader = QStringLiteral("ScreenReaderEnabled");

} // namespace

// The desktop's word on a running screen reader: read once, then followed
// through the bus's change signal.
class ScreenReaderWatch : public QObject
{
    Q_OBJECT
public:
    bool running = false;

    ScreenReaderWatch()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        bus.connect(kBus, kBusPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        QDBusMessage get = QDBusMessage::createMethodCall(kBus, kBusPath, kProperties, QStringLiteral("Get"));
        get << kStatus << kScreenReader;
        auto* call = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (!reply.isError())
                running = reply.value().variant().toBool();
            call->deleteLater();
        });
    }

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == kStatus && changed.contains(kScreenReader))
            running = changed.value(kScreenReader).toBool();
    }
};

namespace {
ScreenReaderWatch* watch = nullptr;
}

namespace a11y {

void watchScreenReader()
{
    if (!watch)
        watch = new ScreenReaderWatch; // lives as long as the program
}

bool screenReaderRunning()
{
    return watch && watch->running;
}

bool registryAnswers(int timeoutMs)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    // No desktop bus, or no accessibility bus on it yet: nothing can hang
    // on a registry that does not run; Qt starts one if it is asked to.
    if (!session.isConnected() || !session.interface()->isServiceRegistered(kBus))
        return true;
    QDBusMessage getAddress = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetAddress"));
    const QDBusMessage address = session.call(getAddress, QDBus::Block, timeoutMs);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return false;
    const QString name = QStringLiteral("grax-a11y-probe");
    bool answered = false;
    {
        QDBusConnection a11yBus = QDBusConnection::connectToBus(address.arguments().constFirst().toString(), name);
        if (a11yBus.isConnected()) {
            QDBusMessage events = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("GetRegisteredEvents"));
            answered = a11yBus.call(events, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return answered;
}

namespace {

QAccessible::UpdateHandler hiddenFilter = nullptr;

// Hands an event on to the screen reader as Qt would without our filter.
void passOn(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(hiddenFilter);
}

// A screen reader keeps the "not visible" it first reads of an object, and
// Qt tells it later that the object shows but never that it became visible:
// a picture or gauge of a game window that it met hidden (by news of its
// name, set while hidden) stayed out of its review for good. So news of a
// game window's widget that is not visible (hidden, or inside a hidden one,
// as a fight's gauge in its picture) is held back, and the window lists a
// hidden widget only once it shows (see WindowInterface); once it shows,
// its name and description are told again, if news of it was held back.
QSet<const QObject*> heldBack;
const char* const kToldCaret = "a11yToldCaret";

void holdBackHidden(QAccessibleEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(event->object());
    auto* window = widget ? qobject_cast<BorderlessWindow*>(widget->window()) : nullptr;
    const QAccessible::Event type = event->type();
    if (!window || window == widget) {
        passOn(event);
        return;
    }
    if (type == QAccessible::ObjectDestroyed)
        heldBack.remove(widget);
    if (!widget->isVisible() && type != QAccessible::ObjectHide && type != QAccessible::ObjectDestroyed) {
        if (!heldBack.contains(widget))
            QObject::connect(widget, &QObject::destroyed, [widget] { heldBack.remove(widget); });
        heldBack.insert(widget);
        return;
    }
    // Qt tells a caret move whenever the log's layout changes, which a
    // screen reader's own reading of its lines causes: the reader takes it
    // for the player's move and leaves its review of the screen. A caret
    // that stays where it was told last is no news, unless the log tells an
    // arrival with it.
    if (type == QAccessible::TextCaretMoved) {
        if (auto* log = qobject_cast<LogView*>(widget)) {
            const int at = log->textCursor().position();
            const QVariant told = log->property(kToldCaret);
            if (told.isValid() && told.toInt() == at && !log->arrivingUntold())
                return;
            log->setProperty(kToldCaret, at);
        }
    }
    // What changed while hidden comes first: a reader that hears of the
    // showing reads the name then (the announcer's news works so).
    if (type == QAccessible::ObjectShow && heldBack.remove(widget)) {
        for (QAccessible::Event news : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
            QAccessibleEvent changed(widget, news);
            passOn(&changed);
        }
    }
    passOn(event);
}

} // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
    hiddenFilter = holdBackHidden;
    QAccessible::installUpdateHandler(hiddenFilter);
}

void setGaugeWords(QWidget* widget, const QString& words)
{
    if (widget->property(kWords).toString() == words)
        return;
    widget->setProperty(kWords, words);
    // Kept fresh for whoever reads it; a screen reader says a name change
    // only of what has the focus, which a gauge never has.
    QAccessibleEvent named(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

} // namespace a11y

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A widget of no size is still shown, which is all a screen reader asks.
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString& text)
{
    // Hidden and shown again, so that even a message repeated word for word
    // is read out again.
    hide();
    m_text = text;
    // Screen readers keep names they were told; the new one is told before
    // the message shows.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    show();
    emit announced(text);
}

#include "accessibility.moc"
