#pragma once

#include "borderlesswindow.h"

class ImageButton;

// The main menu: new game, help, about and exit.
class FrmMenu : public BorderlessWindow
{
    Q_OBJECT
public:
    explicit FrmMenu(QWidget* parent = nullptr);
    ImageButton* cmdNew() const { return m_cmdNew; }
    ImageButton* cmdHelp() const { return m_cmdHelp; }
    ImageButton* cmdAbout() const { return m_cmdAbout; }
    ImageButton* cmdEnd() const { return m_cmdEnd; }

signals:
    void newGameRequested();
    void helpRequested();
    void aboutRequested();
    void exitRequested();
    // Once, right after the window's first frame.
    void firstFrameShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_completed = false; // icon and style set
    ImageButton* m_cmdNew;
    ImageButton* m_cmdHelp;
    ImageButton* m_cmdAbout;
    ImageButton* m_cmdEnd;
};
