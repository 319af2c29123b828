#pragma once

#include <QAbstractButton>

// The program's buttons: no caption of their own, four pictures (normal,
// pressed, flat while the mouse is over it, disabled) and a tooltip that
// names them. They take keyboard focus; Space, Enter and Return press them.
class ImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Pictures are "btn_<name>_normal", "_down", "_flat" and "_disabled".
    ImageButton(const QString& name, const QString& toolTip, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {73, 33}; }
    QString pictureName() const;
    // The tooltip and the names a screen reader says, after a change of
    // language, which also brings the pictures of that language.
    void setWords(const QString& toolTip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_name;
    bool m_hovered = false;
};
