/*
 * Paints one line of text, fitted in two stages: ShownFont picks a size, then ShownText elides
 * whatever is still too wide at that size. Both measure against TextRect, and painting and the
 * tooltip go through them, so they agree on what is visible.
 */
#include "StatusLine.h"

#include "Fit.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace kestrova::gui {

namespace {
constexpr int kMargin = 8;
constexpr double kSmallest = 0.75;  // of the label's own size
constexpr double kStep = 0.5;      // points
}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // The white is painted under a text only.
    setAutoFillBackground(false);
}

QRect StatusLine::TextRect() const {
    const int margin = Scaled(window(), kMargin);
    return contentsRect().adjusted(margin, 0, -margin, 0);
}

QFont StatusLine::ShownFont() const {
    QFont shown = font();
    const double size = shown.pointSizeF();
    if (size <= 0) return shown;  // sized in pixels: left as it is
    const int room = TextRect().width();
    // At 12 points the sizes tried are 12, 11.5 and so on to 9, the first that fits being taken.
    // If none fits, the last one tried is returned and ShownText has to shorten the text.
    for (double s = size; s >= size * kSmallest; s -= kStep) {
        shown.setPointSizeF(s);
        if (QFontMetrics(shown, this).horizontalAdvance(text()) <= room) return shown;
    }
    return shown;
}

QString StatusLine::ShownText() const {
    return QFontMetrics(ShownFont(), this).elidedText(text(), Qt::ElideMiddle, TextRect().width());
}

bool StatusLine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString shown = ShownText();
        // Differs from text() only when the text was elided; a smaller font alone brings no
        // tooltip.
        if (shown != text()) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void StatusLine::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(ShownFont());
    style()->drawItemText(&p, TextRect(), Qt::AlignCenter, palette(), isEnabled(), ShownText(), foregroundRole());
}

}  // namespace kestrova::gui
