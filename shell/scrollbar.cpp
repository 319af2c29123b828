/*
 * Lets the style paint the scroll bar first, then draws a filled triangle centred in each arrow
 * button, pointing towards the end that button scrolls to. Each arrow takes the palette's
 * button-text colour (the disabled group when the bar is disabled), at 40% of its alpha once the
 * value sits at the end it points to.
 */
#include "scrollbar.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionSlider>

ArrowScrollBar::ArrowScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
}

void ArrowScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool vertical = orientation() == Qt::Vertical;
    auto arrow = [&](QStyle::SubControl button, bool towardsStart, bool atEnd) {
        const QRectF box = style()->subControlRect(QStyle::CC_ScrollBar, &option, button, this);
        if (box.width() < 5 || box.height() < 5)
            return;
        QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        if (atEnd)
            ink.setAlphaF(ink.alphaF() * 0.4);
        // For a 16×16 button, half is 4.8 and depth 5.76: the tip lies 2.88 from the centre, and
        // the 9.6-wide base lies 2.88 on the other side.
        const qreal half = qMin(box.width(), box.height()) * 0.3; // half the arrow's base
        const qreal depth = half * 1.2;
        const QPointF c = box.center();
        // s flips the triangle, so -1 puts the tip towards the start (up or left).
        const qreal s = towardsStart ? -1 : 1;
        QPolygonF shape;
        if (vertical)
            shape << c + QPointF(0, s * depth / 2) << c + QPointF(-half, -s * depth / 2) << c + QPointF(half, -s * depth / 2);
        else
            shape << c + QPointF(s * depth / 2, 0) << c + QPointF(-s * depth / 2, -half) << c + QPointF(-s * depth / 2, half);
        painter.setBrush(ink);
        painter.drawPolygon(shape);
    };
    arrow(QStyle::SC_ScrollBarSubLine, true, value() == minimum());
    arrow(QStyle::SC_ScrollBarAddLine, false, value() == maximum());
}
