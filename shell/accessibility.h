#pragma once

#include <QString>
#include <QWidget>

// What a screen reader gets beyond Qt's own widgets: the gauges as numbers,
// the windows as frames and dialogs, and spoken news that does not move the
// focus. Qt 6.4 has no announcement event, so news goes through a widget
// with the notification role that is shown anew for each message.
namespace a11y {

// Installs the accessible interfaces of the game's own widgets; safe to call
// more than once.
void install();

// From now on, follows whether the desktop says a screen reader runs (the
// accessibility bus's ScreenReaderEnabled), also when one starts later.
// Without this call, or without a session bus, none is taken to run.
void watchScreenReader();
bool screenReaderRunning();

// A gauge's number for widgets Qt reads no number from (the pirate's bar):
// read as a progress bar between 0 and max.
void setValue(QWidget* widget, int value, int max);

} // namespace a11y

// A speaker with no picture: each announce() is read out once by a screen
// reader, wherever the focus is. It takes no input and shows nothing.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
    // The last message, also the accessible name.
    const QString& text() const { return m_text; }

signals:
    void announced(const QString& text);

private:
    QString m_text;
};
