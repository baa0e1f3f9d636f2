/*
 * Shows a short notice in a borderless window that paints its own backdrop and carries one label.
 * The constructor lays out the label, centres the window and starts a timer; the ticks count up
 * and then have Screens close the window.
 */
#include "FrmNoStart.h"

#include "Screens.h"

#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrova::gui {

FrmNoStart::FrmNoStart(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmNoStart"));
    setWindowTitle(QStringLiteral("Kestrova"));
    setFixedSize(332, 232);
    // Keeps the keyboard focus with the window that was active when the notice appeared.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* text = new QLabel(QStringLiteral("该版块正在开发当中，敬请关注升级版本"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setFont(ZhongsongFont(15, true));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    QPalette pal = text->palette();
    pal.setColor(QPalette::WindowText, QColor(16, 40, 86));
    text->setPalette(pal);
    // Wide enough for the words up to the comma, so the line breaks there.
    const int lineWidth =
        QFontMetrics(text->font()).horizontalAdvance(QStringLiteral("该版块正在开发当中，")) + 6;
    // The label starts below the 38-high band and ends 34 above the bottom edge, which leaves it
    // 232 - 62 - 34 = 136 high.
    text->setGeometry((width() - lineWidth) / 2, 62, lineWidth, height() - 62 - 34);

    // Opening the screen.
    CentreOnDisplay(this);
    counter_ = 0;
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &FrmNoStart::Tick);
    timer_.start();
}

void FrmNoStart::Tick() {
    counter_ = static_cast<std::int16_t>(counter_ + 1);
    // The counter is 1 at 500 ms, which is not yet past 1, and 2 at 1000 ms, when the timer stops
    // before the close so that no further tick follows.
    if (counter_ > 1) {
        timer_.stop();
        Screens::Instance().Close(ScreenId::frmNoStart);
    }
}

void FrmNoStart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient page(0, 0, 0, height());
    page.setColorAt(0.0, QColor(255, 250, 235));
    page.setColorAt(1.0, QColor(255, 226, 180));
    p.fillRect(rect(), page);
    // An orange band with a small aircraft across the top, and a navy frame.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0.0, QColor(255, 128, 0));
    band.setColorAt(1.0, QColor(255, 176, 60));
    p.fillRect(QRectF(0, 0, width(), 38), band);
    QPainterPath plane;
    const QPointF c(width() / 2.0, 19);
    // The outline runs from the nose at the top down the right side and back up the left. Each
    // point on the right has a twin with x negated, so change them in pairs. Around the centre at
    // y 19 it spans 6 to 33.5 and so stays inside the band.
    plane.moveTo(c + QPointF(0, -13));
    plane.cubicTo(c + QPointF(2.5, -11), c + QPointF(2.5, -6), c + QPointF(2.5, -3));
    plane.lineTo(c + QPointF(16, 3));
    plane.lineTo(c + QPointF(16, 6));
    plane.lineTo(c + QPointF(2.5, 3));
    plane.lineTo(c + QPointF(2, 9));
    plane.lineTo(c + QPointF(7, 12.5));
    plane.lineTo(c + QPointF(7, 14.5));
    plane.lineTo(c + QPointF(0, 13));
    plane.lineTo(c + QPointF(-7, 14.5));
    plane.lineTo(c + QPointF(-7, 12.5));
    plane.lineTo(c + QPointF(-2, 9));
    plane.lineTo(c + QPointF(-2.5, 3));
    plane.lineTo(c + QPointF(-16, 6));
    plane.lineTo(c + QPointF(-16, 3));
    plane.lineTo(c + QPointF(-2.5, -3));
    plane.cubicTo(c + QPointF(-2.5, -6), c + QPointF(-2.5, -11), c + QPointF(0, -13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(plane);
    // Without this the frame's rectangle would be filled with the aircraft's near-opaque white and
    // cover the page.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(16, 40, 86), 2));
    // With the half unit taken off r above, the inset is 1 on each side, so the pen of width 2,
    // centred on the line, lies just within the window edge.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kestrova::gui
