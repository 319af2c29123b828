#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>

class MessageLog;

// The message log on screen: read-only, newest text on top. It follows the
// log piece by piece (inserting at the top of its document) instead of
// replacing its whole text, so a long game stays quick; no undo history.
class LogView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit LogView(QWidget* parent = nullptr);
    void setLog(MessageLog* log);

protected:
    // Whenever the log gets the focus the caret goes to the start of the
    // newest entry, its top.
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void prepend(const QString& piece);
    void replaceAll(const QString& text);

    QList<QTextBlock> m_shaped; // the blocks in view that keep their shaped text
};
