/*
 * Splits the label's text at runs of whitespace on each repaint and draws the parts downwards, one
 * line spacing apart, with no wrapping of a long part.
 */
#include "KeyText.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace kestrova::gui {

QStringList KeyText::Lines() const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Skipping empty parts keeps leading or trailing blanks from leaving an empty line.
    return text().split(blanks, Qt::SkipEmptyParts);
}

void KeyText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = contentsRect();
    const int step = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString& line : Lines()) {
        style()->drawItemText(&p, QRect(area.left(), top, area.width(), step), Qt::AlignLeft | Qt::AlignTop, palette(),
                              isEnabled(), line, foregroundRole());
        top += step;
    }
}

}  // namespace kestrova::gui
