#pragma once

#include "bkcprogmodel.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// The circular gauge on screen: a thin view of a bkCProgModel. Every
// Repaint of the model redraws an off-screen image (so the picture survives
// being covered) and schedules a paint that only copies it. The surface is
// drawn in logical pixels; on high-density screens Qt scales it up.
class bkCProg : public QWidget
{
    Q_OBJECT

public:
    explicit bkCProg(QWidget* parent = nullptr);
    ~bkCProg() override;

    // The model shown: the widget's own unless setModel() gave another.
    bkCProgModel* model() const { return m_model; }
    // Shows an outside model (the game's) and takes its size from this
    // widget; nullptr goes back to the widget's own model. If the outside
    // model is destroyed the widget also goes back to its own.
    void setModel(bkCProgModel* model);

    // The last picture drawn, in logical pixels.
    const QImage& surface() const { return m_surface; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void attach(bkCProgModel* model);
    void detach();
    void render();

    bkCProgModel* m_ownModel;
    QPointer<bkCProgModel> m_model;
    QMetaObject::Connection m_modelGone;
    QImage m_surface;
};
