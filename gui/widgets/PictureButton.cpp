/*
 * Shows a button as one of three pixmaps: normal, lightened under the mouse, darkened when
 * pressed. SetPicture prepares the tinted pair once, so that paintEvent only has to choose. Mouse
 * events merely set a flag and ask for a repaint, while the pressed state comes from
 * QAbstractButton. A null normal_ switches painting to the drawn face.
 */
#include "PictureButton.h"

#include "EnterPresses.h"
#include "Fonts.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace kestrova::gui {

namespace {
QPixmap Tinted(const QPixmap& source, const QColor& tint) {
    QPixmap out = source;
    QPainter p(&out);
    // SourceAtop tints only where the picture has pixels and keeps its alpha, so transparent areas
    // stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(out.rect(), tint);
    return out;
}
}  // namespace

PictureButton::PictureButton(const QString& label, const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    SetPicture(picture);
}

void PictureButton::SetPicture(const QPixmap& picture) {
    normal_ = picture;
    // A null picture leaves the old tinted pixmaps and the size alone; paintEvent tests normal_
    // first, so the old ones are not drawn.
    if (!picture.isNull()) {
        hover_ = Tinted(picture, QColor(255, 255, 255, 45));
        down_ = Tinted(picture, QColor(0, 0, 30, 55));
        // Sizes are in units, not pixels: a 112x110 pixmap with ratio 2 makes a 56x55 button.
        resize(picture.deviceIndependentSize().toSize());
    }
    update();
}

QSize PictureButton::sizeHint() const {
    return normal_.isNull() ? QSize(128, 31) : normal_.deviceIndependentSize().toSize();
}

void PictureButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (!PressOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sunk = isDown();
    if (!normal_.isNull()) {
        const QPixmap& face = sunk ? down_ : hovered_ ? hover_ : normal_;
        // A pressed picture moves one unit right and down; the widget's edge clips what sticks
        // out.
        const QPoint at(sunk ? 1 : 0, sunk ? 1 : 0);
        if (size() == normal_.deviceIndependentSize().toSize()) {
            p.drawPixmap(at, face);
        } else {  // a window fitted to a small display
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(at, size()), face);
        }
        // Qt sets this attribute on the window when focus moves by keyboard, so focus gained
        // otherwise shows no ring.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) PaintFocusRing(p);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, sunk ? QColor(20, 60, 120) : hovered_ ? QColor(80, 150, 230) : QColor(50, 120, 210));
    g.setColorAt(1, QColor(15, 45, 100));
    p.setBrush(g);
    p.setPen(QColor(255, 200, 90));
    // The half-unit inset centres the one-unit outline on pixels and keeps it inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(Qt::white);
    p.setFont(SongFont(11, true));
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) PaintFocusRing(p);
}

void PictureButton::PaintFocusRing(QPainter& p) const {
    // A light ring under a dark dashed one, inside the button's edge.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(ring, 5, 5);
    p.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    p.drawRoundedRect(ring, 5, 5);
}

}  // namespace kestrova::gui
