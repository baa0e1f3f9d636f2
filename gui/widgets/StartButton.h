#pragma once
// The round start button of the game screens (Picture1): the 56 x 55 start
// artwork, clipped to its outline by ApplyRoundOutline in the screen's load
// steps. It darkens while pressed, is grey while disabled, and shows a ring
// while it has the focus; Space or Enter presses it.
#include "PictureSizes.h"

#include <QAbstractButton>
#include <QPixmap>

namespace kestrova::gui {

class StartButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit StartButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {pictures::kStartButton.width, pictures::kStartButton.height}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture_;
    QPixmap greyed_;  // made when first needed
};

}  // namespace kestrova::gui
