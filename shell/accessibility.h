#pragma once

#include <QString>
#include <QWidget>

// What a screen reader gets beyond Qt's own widgets: the gauges in words,
// the windows as frames and dialogs, and spoken news that does not move the
// focus. Qt 6.4 has no announcement event, so news goes through a widget
// with the notification role that is shown anew for each message.
namespace a11y {

// Installs the accessible interfaces of the game's own widgets; safe to call
// more than once.
void install();

// Whether the desktop's accessibility registry answers a call within
// timeoutMs. Qt waits for it at every start of its accessibility, 25 s a
// call, with the program frozen; a registry that does not run at all counts
// as answering (Qt starts one). Needs the application object.
bool registryAnswers(int timeoutMs);

// From now on, follows whether the desktop says a screen reader runs (the
// accessibility bus's ScreenReaderEnabled), also when one starts later.
// Without this call, or without a session bus, none is taken to run.
void watchScreenReader();
bool screenReaderRunning();

// What a gauge (a bkCProg, or a label standing for one) reads as: its name
// and number in the game's words. Set on a label before anything asks it
// what it is.
void setGaugeWords(QWidget* widget, const QString& words);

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
