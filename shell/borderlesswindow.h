#pragma once

#include <QPoint>
#include <QWidget>

class PictureBox;

// Mouse button state as the title strip's mouse-move event reports it:
// 1 left, 2 right, 4 middle, summed.
int buttonState(Qt::MouseButtons buttons);

// The common frame of the four windows: borderless, black, fixed size,
// centred on the screen when first shown, dragged by the title strip.
class BorderlessWindow : public QWidget
{
    Q_OBJECT
public:
    // The window's style sheet styles what pops up from it (tool tips,
    // menus) and its scroll bars. A window that shows no scroll bar at first
    // may leave it for later (styleAtOnce false) and set it with
    // applyStyle(): its first frame then skips a pass of style-sheet
    // resolution.
    explicit BorderlessWindow(QSize clientSize, QWidget* parent = nullptr, bool styleAtOnce = true);
    void applyStyle();

    PictureBox* titleStrip() const { return m_title; }
    // Starts dragging the window when `state` is exactly the left button.
    // Returns whether a drag started.
    bool MoveForm(int state);
    void centreOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PictureBox* m_title;
    bool m_shownOnce = false;
    bool m_dragging = false;   // moving by the mouse delta
    bool m_pressSeen = false;
    QPoint m_grabOffset;       // cursor position relative to the window
};
