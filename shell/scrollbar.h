#pragma once

#include <QScrollBar>

// A scroll bar whose arrow buttons show arrows under the window's style
// sheet, which sizes and colours the bar but draws no arrow of its own.
// The arrows take the bar's text colour and fade at the end they point to.
class ArrowScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit ArrowScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
