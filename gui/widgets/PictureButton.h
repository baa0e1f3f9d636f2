#pragma once
// A button that is nothing but its picture (the label is part of the
// artwork). It lightens under the mouse and sinks when pressed. Without a
// picture it draws a plain face with its text, so a missing file still
// leaves a usable button. Tab reaches it, a ring shows the focus, and
// Space or Enter presses it.
#include <QAbstractButton>
#include <QPixmap>

namespace kestrova::gui {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& label, const QPixmap& picture, QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PaintFocusRing(QPainter& p) const;

    QPixmap normal_;
    QPixmap hover_;
    QPixmap down_;
    bool hovered_ = false;
};

}  // namespace kestrova::gui
