#include "StartButton.h"

#include "Decoration.h"
#include "PictureFile.h"

#include <QPainter>

namespace kestrova::gui {

StartButton::StartButton(QWidget* parent) : QAbstractButton(parent), picture_(StartButtonPicture()) {
    setObjectName(QStringLiteral("Picture1"));
    setText(QStringLiteral("开始"));
    setAccessibleName(QStringLiteral("开始"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void StartButton::paintEvent(QPaintEvent*) {
    // Drawn again in the pixels of a screen of another ratio.
    const int scale = PictureScale(devicePixelRatioF());
    if (scale != qRound(picture_.devicePixelRatio())) picture_ = StartButtonPicture(scale);
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    if (isDown()) p.fillRect(rect(), QColor(60, 10, 0, 70));
}

}  // namespace kestrova::gui
