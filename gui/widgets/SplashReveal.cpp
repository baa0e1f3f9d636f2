#include "SplashReveal.h"

#include <QPainter>

#include <algorithm>

namespace kestrova::gui {

bool SplashReveal(QImage& canvas, const QImage& picture, QPoint origin, QPoint offset, QColor background,
                  const SplashRevealHooks& hooks) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // A picture of s pixels per unit (its @2x variant) on a canvas of the
    // same ratio: the fan runs over the units, and each column, once no
    // later line can reach it, is settled to the picture's own pixels.
    const int s = std::max(1, qRound(source.devicePixelRatio()));
    const int W = source.width() / s;
    const int H = source.height() / s;
    const QPoint o = origin;
    // Outside the picture (column W, row H) a pixel reads as the background;
    // those lines are drawn over in the background colour anyway.
    auto colourAt = [&](int x, int y) -> QRgb {
        if (x < 0 || y < 0 || x >= W || y >= H) return background.rgb();
        return reinterpret_cast<const QRgb*>(source.constScanLine(y * s))[x * s];
    };
    // The lines of column x + 1 reach into column x, never further left.
    auto settle = [&](int fromColumn, int toColumn) {
        if (s == 1 || canvas.depth() != 32) return;
        const int dx = offset.x() * s;
        const int dy = offset.y() * s;
        const int left = std::max({fromColumn * s, 0, -dx});
        const int right = std::min({toColumn * s, source.width(), canvas.width() - dx});
        const int bottom = std::min(source.height(), canvas.height() - dy);
        for (int y = std::max(0, -dy); y < bottom && left < right; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(canvas.scanLine(y + dy));
            std::copy(from + left, from + right, to + left + dx);
        }
    };

    // With the origin past the canvas's right (bottom) edge, a line to a
    // point more than one pixel past that edge never touches the canvas. So
    // the columns (rows) stop there, and a picture larger than the window
    // costs no more than one of the window's size; at the usual size, one
    // column and row past the picture, nothing is left out.
    const int cw = canvas.width() / s;
    const int ch = canvas.height() / s;
    const int lastColumn = o.x() > cw ? std::min(W, cw + 1 - offset.x()) : W;
    const int lastRow = o.y() > ch ? std::min(H, ch + 1 - offset.y()) : H;
    const bool bottomLines = lastRow == H;     // the lines to (x, H)
    const bool rightLines = lastColumn == W;   // the closing lines to (W, y)

    QPen pen(background, 1);
    pen.setCapStyle(Qt::SquareCap);
    for (int x = 0; x <= lastColumn; ++x) {
        if (hooks.betweenColumns && !hooks.betweenColumns()) return false;
        {
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing, false);
            for (int y = 0; y <= lastRow; ++y) {
                pen.setColor(QColor::fromRgb(colourAt(x, y)));
                p.setPen(pen);
                p.drawLine(o, QPoint(x + offset.x(), y + offset.y()));
            }
            if (bottomLines) {
                pen.setColor(background);
                p.setPen(pen);
                p.drawLine(o, QPoint(x + offset.x(), H + offset.y()));
            }
        }
        settle(x - 1, x);
        if (hooks.columnDrawn) hooks.columnDrawn(x);
    }
    if (rightLines) {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        pen.setColor(background);
        p.setPen(pen);
        for (int y = 0; y <= lastRow; ++y) p.drawLine(o, QPoint(W + offset.x(), y + offset.y()));
    }
    settle(0, lastColumn);
    return true;
}

}  // namespace kestrova::gui
