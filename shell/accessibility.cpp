#include "accessibility.h"

#include "borderlesswindow.h"
#include "infowindows.h"

#include <gauge/bkcprog.h>

#include <QAccessible>
#include <QAccessibleWidget>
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

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("Announcer"))
        return new AnnouncerInterface(static_cast<Announcer*>(widget));
    if (className == QLatin1String("bkCProg") || (className == QLatin1String("QLabel") && widget->property(kMax).isValid()))
        return new GaugeInterface(widget);
    if (className == QLatin1String("BorderlessWindow"))
        return new WindowInterface(widget);
    return nullptr;
}

} // namespace

namespace a11y {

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
}
