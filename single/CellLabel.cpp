/*
 * Paints a bordered cell through its palette and turns a left press followed by a left release
 * inside the cell into one clicked signal, with pressed_ carrying the press to the release.
 */
#include "CellLabel.h"

#include <QMouseEvent>

namespace kestrova {

CellLabel::CellLabel(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void CellLabel::SetColour(const QColor& colour) {
    QPalette p = palette();
    if (p.color(QPalette::Window) == colour) return;
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor CellLabel::Colour() const { return palette().color(QPalette::Window); }

void CellLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void CellLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the cell and released there fails the rect() test and gives no signal.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

}  // namespace kestrova
