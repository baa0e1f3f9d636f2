#include "CellLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace kestrova::gui {

CellLabel::CellLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // The caption takes a colour of its own, for contrast with the mark.
    setForegroundRole(QPalette::ButtonText);
}

void CellLabel::SetBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    // Captions stay readable on the dark marks.
    const int luma = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
    p.setColor(QPalette::ButtonText, luma < 128 ? Qt::white : Qt::black);
    setPalette(p);
}

QColor CellLabel::Background() const { return palette().color(QPalette::Window); }

void CellLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // A plain frame takes the caption's colour; the border keeps the window's
    // text colour whatever the mark, so the grid's lines never break.
    QPainter p(this);
    qDrawPlainRect(&p, frameRect(), palette().color(QPalette::WindowText), lineWidth());
}

void CellLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void CellLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button inside the cell.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked(index_);
}

}  // namespace kestrova::gui
