/*
 * Shows an off-screen image that other code draws into through Canvas().
 */
#include "WipeArea.h"

#include "PictureFile.h"

#include <QPainter>

namespace kestrova::gui {

WipeArea::WipeArea(QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture2"));
    setFixedSize(size);
    // Qt no longer erases the background, so the canvas has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ClearCanvas(PictureScale(devicePixelRatioF()));
}

void WipeArea::ClearCanvas(int scale) {
    // A 100 x 50 area at scale 2 gets 200 x 100 pixels.
    canvas_ = QImage(size() * scale, QImage::Format_RGB32);
    canvas_.setDevicePixelRatio(scale);
    canvas_.fill(palette().color(QPalette::Button));
    update();
}

void WipeArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

}  // namespace kestrova::gui
