#include "StartButton.h"

#include "Decoration.h"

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
    QPainter p(this);
    if (size() == picture_.deviceIndependentSize().toSize()) {
        p.drawPixmap(0, 0, picture_);
    } else {  // a window fitted to a small display
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), picture_);
    }
    if (isDown()) p.fillRect(rect(), QColor(60, 10, 0, 70));
}

}  // namespace kestrova::gui
