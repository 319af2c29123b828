#pragma once

#include <QAbstractButton>

// The menu's «RU / EN»: a button that switches the game to the next
// language, the one in use drawn bright and the other dim, in the menu's
// hint colours. Space, Enter and Return press it.
class LanguageSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LanguageSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {73, 21}; }
    // The names and the bright half, after a change of language.
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
