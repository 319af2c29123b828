/*
 * Fills the widget black and draws the named picture from pictures::get at its top-left corner,
 * sized to the fixed size when that is valid, else to the widget.
 */
#include "picturebox.h"

#include "pictures.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, const QString& picture, QSize pictureSize)
    : QWidget(parent), m_picture(picture), m_pictureSize(pictureSize)
{
}

void PictureBox::setPicture(const QString& name)
{
    // An unchanged name schedules no repaint.
    if (name == m_picture)
        return;
    m_picture = name;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_picture.isEmpty())
        return;
    const QSize size = m_pictureSize.isValid() ? m_pictureSize : this->size();
    painter.drawImage(0, 0, pictures::get(m_picture, size, devicePixelRatioF()));
}
