#pragma once

#include "borderlesswindow.h"

class ImageButton;
class QLabel;

// The help screen: tips on the game screen and on saving.
class FrmHelp : public BorderlessWindow
{
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);
    ImageButton* cmdEnd() const { return m_cmdEnd; }

private:
    ImageButton* m_cmdEnd;
};

// The about screen: a picture and the credits.
class FrmAbout : public BorderlessWindow
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
    ImageButton* cmdEnd() const { return m_cmdEnd; }

private:
    ImageButton* m_cmdEnd;
};
