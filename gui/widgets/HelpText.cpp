/*
 * Draws a label's text in place of QLabel's own painting. Measuring and painting share the same
 * flags and the same converted string, so both wrap alike at equal widths.
 */
#include "HelpText.h"

#include <QFontMetrics>
#include <QPainter>

namespace kestrova::gui {

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}  // namespace

QString HelpText::DisplayText() const {
    QString shown = text();
    // Pairs go first; otherwise each "\r\n" would turn into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(13), QChar(10));
    return shown;
}

int HelpText::NeededHeight(int width) const {
    return QFontMetrics(font()).boundingRect(QRect(0, 0, width, 100000), kTextFlags, DisplayText()).height();
}

void HelpText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), kTextFlags, DisplayText());
}

}  // namespace kestrova::gui
