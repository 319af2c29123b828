#pragma once

#include <QString>
#include <QWidget>

// A picture box: shows one built-in picture at its own size on black. With
// `clip` the picture keeps its own size and is cut at the box's edges (the
// title strips), otherwise it fills the box.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, const QString& picture = QString(),
                        QSize pictureSize = QSize());
    void setPicture(const QString& name);
    QString picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
    QSize m_pictureSize;
};
