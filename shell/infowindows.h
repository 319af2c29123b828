#pragma once

#include "borderlesswindow.h"

#include <engine/text.h>

class ImageButton;
class QLabel;

// Help and about: small windows that Escape closes, as their button does.
class InfoWindow : public BorderlessWindow
{
    Q_OBJECT
public:
    InfoWindow(QSize clientSize, const Text& title, QWidget* parent = nullptr);
    // Every word and picture again, in the language now chosen.
    void retranslate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Text& m_title;
};

// The help screen: tips on the game screen and on saving.
class FrmHelp : public InfoWindow
{
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);
    ImageButton* cmdEnd() const { return m_cmdEnd; }

private:
    ImageButton* m_cmdEnd;
};

// The about screen: a picture and the credits.
class FrmAbout : public InfoWindow
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
    ImageButton* cmdEnd() const { return m_cmdEnd; }

private:
    ImageButton* m_cmdEnd;
};
