#include "accessibility.h"

#include "borderlesswindow.h"
#include "infowindows.h"
#include "logview.h"

#include <engine/messagelog.h>

#include <gauge/bkcprog.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVariant>

namespace {

const char* const kValue = "a11yValue";
const char* const kMax = "a11yMax";

// Read as a progress bar: the name from the widget, the number through the
// value interface.
class GaugeInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit GaugeInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(number(kValue));
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return number(kValue); }
    void setCurrentValue(const QVariant&) override {} // shown, never set by the player
    QVariant maximumValue() const override { return number(kMax); }
    QVariant minimumValue() const override { return minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    int minimum() const
    {
        if (auto* gauge = qobject_cast<bkCProg*>(widget()))
            return gauge->model()->Min();
        return 0;
    }
    int number(const char* which) const
    {
        if (auto* gauge = qobject_cast<bkCProg*>(widget()))
            return which == kValue ? gauge->model()->Value() : gauge->model()->Max();
        return widget()->property(which).toInt();
    }
};

// The windows have no frame of the window manager's, so Qt would present
// them as fillers: the menu and the game are frames, help and about dialogs.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget* w)
        : QAccessibleWidget(w, qobject_cast<InfoWindow*>(w) ? QAccessible::Dialog : QAccessible::Window)
    {
    }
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

// The log as text, as Qt's own read-only text edits give it, except that a
// separator line reads as a blank line, not as seventy dashes, and a line
// is a line as wrapped on screen. Offsets are the document's, so the caret
// and the text a screen reader gets stay in step.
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
            return text(0, characterCount());
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = edit()->textCursor();
        if (selectionIndex == 0 && c.hasSelection()) {
            *startOffset = c.selectionStart();
            *endOffset = c.selectionEnd();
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
        c.setPosition(clamp(startOffset));
        c.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(clamp(position));
        edit()->setTextCursor(c);
    }

    QString text(int startOffset, int endOffset) const override
    {
        startOffset = clamp(startOffset);
        endOffset = clamp(endOffset);
        QString out;
        for (QTextBlock b = doc()->findBlock(startOffset); b.isValid() && b.position() < endOffset; b = b.next()) {
            QString line = b.text();
            if (line == MessageLog::separator)
                line.fill(QLatin1Char(' '));
            if (b.next().isValid())
                line += QLatin1Char('\n');
            const int from = qMax(0, startOffset - b.position());
            const int to = qMin(int(line.size()), endOffset - b.position());
            out += line.mid(from, to - from);
        }
        return out;
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        lineAt(clamp(offset), start, end);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        lineAt(clamp(offset), start, end);
        if (*start == 0) {
            *end = 0;
            return QString();
        }
        lineAt(*start - 1, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        lineAt(clamp(offset), start, end);
        if (*end >= characterCount()) {
            *start = *end = characterCount();
            return QString();
        }
        lineAt(*end, start, end);
        return text(*start, *end);
    }
    int characterCount() const override { return doc()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        QTextCursor c(doc());
        c.setPosition(clamp(offset));
        QRect r = edit()->cursorRect(c);
        r.setWidth(edit()->fontMetrics().averageCharWidth());
        r.moveTopLeft(edit()->viewport()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor c(doc());
        c.setPosition(clamp(startIndex));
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

    // The line as wrapped on screen where the block is laid out; the whole
    // paragraph where it is not (the view lays out only what it shows).
    void lineAt(int offset, int* start, int* end) const
    {
        const QTextBlock b = doc()->findBlock(offset);
        *start = b.position();
        *end = qMin(b.position() + b.length(), characterCount()); // with its line feed
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0)
            return;
        const QTextLine line = layout->lineForTextPosition(offset - b.position());
        if (!line.isValid())
            return;
        *start = b.position() + line.textStart();
        if (line.lineNumber() + 1 < layout->lineCount())
            *end = b.position() + line.textStart() + line.textLength();
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("Announcer"))
        return new AnnouncerInterface(static_cast<Announcer*>(widget));
    if (className == QLatin1String("bkCProg") || (className == QLatin1String("QLabel") && widget->property(kMax).isValid()))
        return new GaugeInterface(widget);
    if (className == QLatin1String("LogView"))
        return new LogInterface(static_cast<LogView*>(widget));
    if (className == QLatin1String("BorderlessWindow"))
        return new WindowInterface(widget);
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

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void setValue(QWidget* widget, int value, int max)
{
    const bool changed = widget->property(kValue).toInt() != value || !widget->property(kMax).isValid();
    widget->setProperty(kMax, max);
    widget->setProperty(kValue, value);
    if (changed) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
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
