#pragma once

#include <QLabel>
#include <QImage>

// A label whose words the build has already printed (see
// assets/printwords.cpp), so that the window shows them without loading a
// font. It keeps its text, font and colours as any label does, for screen
// readers and for the places where the print does not fit: a screen of
// another density or resolution, where it draws the text itself. Meant for
// labels sized to their words.
class PrintedLabel : public QLabel
{
public:
    // `print` names the words the build printed; set the label up as the
    // build did.
    explicit PrintedLabel(const QString& print, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether it shows the print on its present screen.
    bool showsPrint() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage print() const;

    QString m_print;
    mutable QImage m_image;
    mutable qreal m_imageRatio = 0;
};
