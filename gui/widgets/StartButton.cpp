#include "StartButton.h"

#include "Decoration.h"
#include "EnterPresses.h"
#include "PictureFile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kestrova::gui {

StartButton::StartButton(QWidget* parent) : QAbstractButton(parent), picture_(StartButtonPicture()) {
    setObjectName(QStringLiteral("Picture1"));
    setText(QStringLiteral("开始"));
    setAccessibleName(QStringLiteral("开始"));
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

void StartButton::paintEvent(QPaintEvent*) {
    // Drawn again in the pixels of a screen of another ratio.
    const int scale = PictureScale(devicePixelRatioF());
    if (scale != qRound(picture_.devicePixelRatio())) {
        picture_ = StartButtonPicture(scale);
        greyed_ = QPixmap();
    }
    if (!isEnabled() && greyed_.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        greyed_ = style()->generatedIconPixmap(QIcon::Disabled, picture_, &option);
        greyed_.setDevicePixelRatio(picture_.devicePixelRatio());
    }
    const QPixmap& face = isEnabled() ? picture_ : greyed_;
    QPainter p(this);
    if (size() == face.deviceIndependentSize().toSize()) {
        p.drawPixmap(0, 0, face);
    } else {  // a window fitted to a small display
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), face);
    }
    if (isDown()) p.fillRect(rect(), QColor(60, 10, 0, 70));
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // A dark and a light dashed ring inside the round outline.
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(5.5, 5.5, -5.5, -5.5);
        p.setPen(QPen(Qt::white, 3));
        p.drawEllipse(ring);
        p.setPen(QPen(Qt::black, 2, Qt::DashLine));
        p.drawEllipse(ring);
    }
}

void StartButton::keyPressEvent(QKeyEvent* event) {
    if (!PressOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

}  // namespace kestrova::gui
