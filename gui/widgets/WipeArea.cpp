#include "WipeArea.h"

#include <QPainter>

namespace kestrova::gui {

WipeArea::WipeArea(QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture2"));
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_ = QImage(size, QImage::Format_RGB32);
    canvas_.fill(palette().color(QPalette::Button));
}

void WipeArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

}  // namespace kestrova::gui
