#include "SplashReveal.h"

#include <QPainter>

#include <algorithm>

namespace kestrova::gui {

bool SplashReveal(QImage& canvas, const QImage& picture, QPoint origin, QPoint offset, QColor background,
                  const SplashRevealHooks& hooks) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const int W = source.width();
    const int H = source.height();
    const QPoint o = origin;
    // Outside the picture (column W, row H) a pixel reads as the background;
    // those lines are drawn over in the background colour anyway.
    auto colourAt = [&](int x, int y) -> QRgb {
        if (x < 0 || y < 0 || x >= W || y >= H) return background.rgb();
        return reinterpret_cast<const QRgb*>(source.constScanLine(y))[x];
    };

    // With the origin past the canvas's right (bottom) edge, a line to a
    // point more than one pixel past that edge never touches the canvas. So
    // the columns (rows) stop there, and a picture larger than the window
    // costs no more than one of the window's size; at the usual size, one
    // column and row past the picture, nothing is left out.
    const int cw = canvas.width();
    const int ch = canvas.height();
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
        if (hooks.columnDrawn) hooks.columnDrawn(x);
    }
    if (!rightLines) return true;
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    pen.setColor(background);
    p.setPen(pen);
    for (int y = 0; y <= lastRow; ++y) p.drawLine(o, QPoint(W + offset.x(), y + offset.y()));
    return true;
}

}  // namespace kestrova::gui
