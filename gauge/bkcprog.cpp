#include "bkcprog.h"

#include "bkcprogmodel.h"
#include "bkcprogpainter.h"

#include <QPainter>
#include <QResizeEvent>

bkCProg::bkCProg(QWidget* parent)
    : QWidget(parent), m_ownModel(new bkCProgModel(this))
{
    // paintEvent covers every pixel from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    attach(m_ownModel);
}

bkCProg::~bkCProg()
{
    detach();
}

void bkCProg::setModel(bkCProgModel* model)
{
    if (!model)
        model = m_ownModel;
    if (model == m_model)
        return;
    detach();
    attach(model);
    // The model takes this surface's size, which also draws it.
    m_model->resize(width(), height());
}

QSize bkCProg::sizeHint() const
{
    return QSize(65, 57);
}

void bkCProg::attach(bkCProgModel* model)
{
    m_model = model;
    model->setRepaintHandler([this] { render(); }, this);
    if (model != m_ownModel) {
        // By the time destroyed() arrives m_model is already null.
        m_modelGone = connect(model, &QObject::destroyed, this, [this] { setModel(nullptr); });
    }
}

void bkCProg::detach()
{
    disconnect(m_modelGone);
    if (m_model)
        m_model->clearRepaintHandler(this);
    m_model = nullptr;
}

void bkCProg::render()
{
    const QSize size = this->size();
    if (size.isEmpty()) {
        m_surface = QImage();
        return;
    }
    // The surface has the screen's pixel density, so the gauge stays sharp
    // on a high-density screen; its geometry is in logical pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (m_surface.size() != pixels || m_surface.devicePixelRatio() != ratio) {
        m_surface = QImage(pixels, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
    }
    bkCProgPainter::repaintSurface(*m_model, m_surface);
    update();
}

void bkCProg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_surface.isNull())
        p.fillRect(rect(), palette().button());
    else
        p.drawImage(0, 0, m_surface);
}

void bkCProg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_model->resize(event->size().width(), event->size().height());
}
