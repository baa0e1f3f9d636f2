#include "StatusLine.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace kestrova::gui {

namespace {
constexpr int kMargin = 8;
}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // The white is painted under a text only.
    setAutoFillBackground(false);
}

QRect StatusLine::TextRect() const { return contentsRect().adjusted(kMargin, 0, -kMargin, 0); }

QString StatusLine::ShownText() const { return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRect().width()); }

bool StatusLine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString shown = ShownText();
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
    style()->drawItemText(&p, TextRect(), Qt::AlignCenter, palette(), isEnabled(), ShownText(), foregroundRole());
}

}  // namespace kestrova::gui
