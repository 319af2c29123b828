/*
 * Gives a window a borderless black frame of fixed size and lets the player move it by its title
 * strip. The constructor makes this object the strip's event filter, so every press, move and
 * release over the strip reaches eventFilter. A left-button move goes to MoveForm, which asks the
 * window system to move the window; where it cannot, MoveForm sets m_dragging so later moves
 * follow the cursor by m_grabOffset. A release, or another button joining in, clears both drag
 * flags so the next drag measures its offset afresh. The window is centred only on its first show.
 */
#include "borderlesswindow.h"

#include "accessibility.h"

#include "picturebox.h"
#include "theme.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

// Example: left and middle held give 1 + 4 = 5, which MoveForm turns down, since only exactly 1
// starts a drag.
int buttonState(Qt::MouseButtons buttons)
{
    int state = 0;
    if (buttons & Qt::LeftButton)
        state |= 1;
    if (buttons & Qt::RightButton)
        state |= 2;
    if (buttons & Qt::MiddleButton)
        state |= 4;
    return state;
}

BorderlessWindow::BorderlessWindow(QSize clientSize, QWidget* parent, bool styleAtOnce)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    a11y::install();
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    if (styleAtOnce)
        applyStyle();

    m_title = new PictureBox(this, QStringLiteral("picTitle"), QSize(770, 15));
    m_title->setObjectName(QStringLiteral("picTitle"));
    m_title->setGeometry(0, 0, clientSize.width(), 17);
    // Tracking delivers moves even with no button held, and buttonState then yields 0.
    m_title->setMouseTracking(true);
    m_title->installEventFilter(this);
}

void BorderlessWindow::applyStyle()
{
    setStyleSheet(theme::windowStyle());
}

void BorderlessWindow::centreOnScreen()
{
    // A window not yet placed has no screen of its own, so the primary one is used; with neither,
    // the window stays where it is.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void BorderlessWindow::showEvent(QShowEvent* event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        centreOnScreen();
    }
    QWidget::showEvent(event);
}

bool BorderlessWindow::MoveForm(int state)
{
    if (state != 1)
        return false;
    // Let the window system move the window where it can; elsewhere follow
    // the mouse ourselves.
    if (windowHandle() && windowHandle()->startSystemMove())
        return true;
    m_dragging = true;
    // With no press seen on the strip, the offset is taken from the cursor now, so the window
    // keeps its place instead of jumping.
    if (!m_pressSeen)
        m_grabOffset = QCursor::pos() - pos();
    return true;
}

bool BorderlessWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_title)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_dragging = false;
        m_pressSeen = true;
        // Example: a window at (200,300) pressed at global (300,305) keeps the offset (100,5); a
        // move to (350,310) places it at (250,305).
        m_grabOffset = mouse->globalPosition().toPoint() - pos();
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int state = buttonState(mouse->buttons());
        if (m_dragging) {
            if (state == 1) {
                move(mouse->globalPosition().toPoint() - m_grabOffset);
            } else {
                // Another button joined in: the drag ends, and a new one
                // starts from wherever the cursor is then.
                m_dragging = false;
                m_pressSeen = false;
            }
            return true;
        }
        // The flag is read before MoveForm runs, because the branch below sets m_pressSeen.
        const bool fresh = !m_pressSeen;
        if (MoveForm(state) && m_dragging) {
            if (fresh)
                m_grabOffset = mouse->globalPosition().toPoint() - pos();
            m_pressSeen = true;
            move(mouse->globalPosition().toPoint() - m_grabOffset);
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        m_pressSeen = false;
        return false;
    default:
        return false;
    }
}
