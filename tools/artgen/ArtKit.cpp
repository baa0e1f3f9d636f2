/*
 * Supplies the drawing steps that pictures are built from: random numbers, a pixel blur, periodic
 * noise, and painter helpers for clouds, aircraft, trails, glows and text. Painter helpers work in
 * the picture's units but Blur works in device pixels, so clouds and text shadows are painted on a
 * layer of their own, blurred with a radius times DeviceScale and then laid on the painter. A
 * cloud draws from the caller's Rng and moves its state, so the order of calls shapes what
 * follows.
 */
#include "ArtKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace artgen {

// Moves the state by an odd constant, so it runs through all 64-bit values before repeating, then
// scrambles a copy for the result. A change to a shift or constant redraws whatever is built from
// a seed.
std::uint64_t Rng::Bits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() { return static_cast<double>(Bits() >> 11) * 0x1.0p-53; }

namespace {
// Blurs n contiguous pixels of in into out, whose pixels are stride apart.
void BlurLine(const QRgb* in, QRgb* out, int n, int stride, int radius) {
    // Running sums of premultiplied channels over a window of 2r+1.
    long sa = 0, sr = 0, sg = 0, sb = 0;
    const int window = 2 * radius + 1;
    // Beyond either end the edge pixel repeats, so the window keeps its number of samples at the
    // borders.
    auto px = [&](int i) { return in[std::clamp(i, 0, n - 1)]; };
    for (int i = -radius; i <= radius; ++i) {
        const QRgb c = px(i);
        sa += qAlpha(c); sr += qRed(c); sg += qGreen(c); sb += qBlue(c);
    }
    for (int i = 0; i < n; ++i) {
        // Each channel is divided by the same window and rounded down, so a colour no larger than
        // its alpha stays so, as premultiplied pixels require. With radius 1 the row 0, 90, 0 has
        // sums of 90 throughout and becomes 30, 30, 30.
        out[i * stride] = qRgba(static_cast<int>(sr / window), static_cast<int>(sg / window),
                                static_cast<int>(sb / window), static_cast<int>(sa / window));
        // Slides the window from i to i + 1. The pixel that leaves lies behind the one just
        // written, so in must not share memory with out, or blurred values would be taken from
        // unblurred sums.
        const QRgb add = px(i + radius + 1);
        const QRgb sub = px(i - radius);
        sa += qAlpha(add) - qAlpha(sub);
        sr += qRed(add) - qRed(sub);
        sg += qGreen(add) - qGreen(sub);
        sb += qBlue(add) - qBlue(sub);
    }
}
}  // namespace

int DeviceScale(const QPainter& p) { return std::max(1, qRound(p.device()->devicePixelRatio())); }

// Runs a horizontal and then a vertical line blur per pass, which together make a square box.
// Colour spreads up to passes times radius pixels: radius 6 with 3 passes reaches 18. A radius of
// 0 or less leaves the image untouched, its format included.
void Blur(QImage& image, int radius, int passes) {
    if (radius <= 0) return;
    const qreal ratio = image.devicePixelRatio();
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const int w = image.width();
    const int h = image.height();
    std::vector<QRgb> line(std::max(w, h));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::copy(row, row + w, line.begin());
            BlurLine(line.data(), row, w, 1, radius);
        }
        auto* bits = reinterpret_cast<QRgb*>(image.bits());
        const int stride = image.bytesPerLine() / 4;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) line[y] = bits[y * stride + x];
            BlurLine(line.data(), bits + x, h, stride, radius);
        }
    }
}

void DrawCloud(QPainter& p, QPointF centre, double width, double height, QColor light, QColor shade, Rng& rng,
               int blur) {
    // The layer leaves room for the largest puff on every side and for the blur.
    const double pad = 4.0 * blur + height + 8;
    // Room for the highest puff: its radius is at most 0.7 * 1.15 = 0.805 heights, its centre then
    // lies 0.894 above the base and its top 0.684 above that, 1.58 in total, which 1.6 covers.
    const double baseY = pad + 1.6 * height;  // the cloud's flat underside in the layer
    // The layer has the pixels of the picture it is laid on, so a finer
    // picture gets a finer cloud, not an enlarged one.
    const int scale = DeviceScale(p);
    QImage layer(static_cast<int>(width + 2 * pad) * scale, static_cast<int>(baseY + pad) * scale,
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        // Lives in its own block so that it has let go of the layer before Blur converts the image
        // and writes its pixels.
        QPainter c(&layer);
        c.setRenderHint(QPainter::Antialiasing);
        c.setPen(Qt::NoPen);
        const int puffs = 5 + static_cast<int>(width / 40);
        // Flat-bottomed heap: bigger puffs in the middle.
        for (int i = 0; i < puffs; ++i) {
            const double t = (i + 0.5) / puffs;
            const double bulge = std::sin(t * M_PI);
            // Before the random 15 percent either way, the radius runs from little over 0.3
            // heights at the ends to 0.7 in the middle. A puff takes two numbers from rng, so a
            // change of the puff count shifts what later shapes receive.
            const double r = height * (0.3 + 0.4 * bulge) * rng.Range(0.85, 1.15);
            const double x = pad + t * width + rng.Range(-0.04, 0.04) * width;
            const double y = baseY - r * 0.8 - bulge * height * 0.25;
            QRadialGradient g(QPointF(x - r * 0.25, y - r * 0.35), r * 1.25);
            g.setColorAt(0.0, light);
            g.setColorAt(0.55, light);
            g.setColorAt(1.0, shade);
            c.setBrush(g);
            c.drawEllipse(QPointF(x, y), r, r * 0.85);
        }
        // The flat, shaded underside.
        QLinearGradient under(0, baseY - height * 0.35, 0, baseY);
        QColor s0 = shade;
        s0.setAlpha(0);
        under.setColorAt(0.0, s0);
        under.setColorAt(1.0, shade);
        c.setBrush(under);
        c.drawRoundedRect(QRectF(pad + width * 0.1, baseY - height * 0.35, width * 0.8, height * 0.35),
                          height * 0.17, height * 0.17);
        // Trim below the underside so the blur gives a soft, flat base.
        c.setCompositionMode(QPainter::CompositionMode_Clear);
        const QSizeF size = layer.deviceIndependentSize();
        c.fillRect(QRectF(0, baseY, size.width(), size.height() - baseY), Qt::transparent);
    }
    Blur(layer, blur * scale);
    p.drawImage(QPointF(centre.x() - width / 2 - pad, centre.y() + height / 2 - baseY), layer);
}

// The pattern repeats after nx_ * cell units, which fits the tile just when cell divides w and h:
// 128 with 64 gives two columns, while 100 with 64 gives one and a repeat at 64. The cell must not
// be 0.
TileNoise::TileNoise(int w, int h, int cell, std::uint64_t seed)
    : cell_(cell), nx_(std::max(1, w / cell)), ny_(std::max(1, h / cell)) {
    Rng rng(seed);
    lattice_.resize(static_cast<std::size_t>(nx_) * ny_);
    for (double& v : lattice_) v = rng.Uniform();
}

double TileNoise::At(double x, double y) const {
    // The second modulo brings negative indices into range: -1 with n = 4 stays -1, then becomes
    // 3. Sampling at x = -0.25 needs this, since floor puts it in cell -1.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const double fx = x / cell_;
    const double fy = y / cell_;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix;
    double ty = fy - iy;
    // Smoothstep flattens the blend at the lattice points, so no crease shows where cells meet;
    // 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int i, int j) { return lattice_[wrap(j, ny_) * nx_ + wrap(i, nx_)]; };
    const double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return a + (b - a) * ty;
}

QPainterPath AircraftPath() {
    // Half outline (right side), mirrored. Units: span 1.0, nose at y = -0.5.
    const std::vector<QPointF> half = {
        {0.00, -0.50}, {0.035, -0.46}, {0.05, -0.38}, {0.055, -0.20},  // nose and cockpit
        {0.48, -0.08}, {0.50, -0.03}, {0.48, 0.01},                    // wing tip
        {0.06, 0.02},  {0.045, 0.30},                                  // fuselage to tail
        {0.20, 0.38},  {0.21, 0.43}, {0.19, 0.45},                     // tailplane
        {0.035, 0.44}, {0.00, 0.50},
    };
    QPainterPath path;
    path.moveTo(half.front());
    for (std::size_t i = 1; i < half.size(); ++i) path.lineTo(half[i]);
    // Walks back, mirrored, from the point before the tail, so the tail on the axis isn't doubled.
    // The test comes before the decrement, which ends the loop properly for an unsigned index.
    for (std::size_t i = half.size() - 1; i-- > 0;) path.lineTo(QPointF(-half[i].x(), half[i].y()));
    path.closeSubpath();
    return path;
}

void DrawAircraft(QPainter& p, QPointF at, double heading, double span, QColor body, QColor edge, double alpha) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(at);
    p.rotate(heading);
    p.scale(span, span);
    p.setOpacity(p.opacity() * alpha);
    const QPainterPath path = AircraftPath();
    // Soft shadow below, then the body lit from the left.
    p.setPen(Qt::NoPen);
    QColor shadow(0, 0, 0, 60);
    p.setBrush(shadow);
    p.drawPath(path.translated(0.03, 0.04));
    QLinearGradient g(-0.5, 0, 0.5, 0);
    g.setColorAt(0.0, body.lighter(135));
    g.setColorAt(0.5, body);
    g.setColorAt(1.0, body.darker(140));
    p.setBrush(g);
    // Divided by span because the painter is scaled by it, which leaves an edge of 1.4 units at
    // any size.
    p.setPen(QPen(edge, 1.4 / span));
    p.drawPath(path);
    // Canopy.
    QLinearGradient glass(0, -0.42, 0, -0.28);
    glass.setColorAt(0.0, QColor(210, 240, 255, 230));
    glass.setColorAt(1.0, QColor(40, 90, 150, 230));
    p.setBrush(glass);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(-0.025, -0.43, 0.05, 0.14));
    p.restore();
}

void DrawContrail(QPainter& p, QPointF from, QPointF to, double width, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(from, to);
    QColor c0 = colour;
    QColor c1 = colour;
    c1.setAlpha(0);
    g.setColorAt(0.0, c0);
    g.setColorAt(1.0, c1);
    QPen pen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(from, to);
    p.restore();
}

// Paints shadow, outline and fill in that order for both overloads. The fill hides the inner half
// of the stroke, which is why the pen is twice outlineWidth: a width of 2 gives a pen of 4 with 2
// showing.
static void OutlinedTextImpl(QPainter& p, const QString& text, const QFont& font, QPointF baseline,
                             const QBrush& fill, QColor outline, double outlineWidth, QColor shadow,
                             QPointF shadowOffset) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(baseline, font, text);
    if (shadow.alpha() > 0) {
        const int scale = DeviceScale(p);
        QImage layer(p.device()->width(), p.device()->height(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(scale);
        layer.fill(Qt::transparent);
        {
            QPainter s(&layer);
            s.setRenderHint(QPainter::Antialiasing);
            s.setTransform(p.transform());
            s.setPen(QPen(shadow, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            s.setBrush(shadow);
            s.drawPath(path.translated(shadowOffset));
        }
        Blur(layer, 2 * scale, 2);
        p.save();
        // The layer was painted through p's transform already, so laying it down under that
        // transform again would move the shadow twice.
        p.resetTransform();
        p.drawImage(0, 0, layer);
        p.restore();
    }
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void DrawOutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF baseline, QColor fill,
                      QColor outline, double outlineWidth, QColor shadow, QPointF shadowOffset) {
    OutlinedTextImpl(p, text, font, baseline, QBrush(fill), outline, outlineWidth, shadow, shadowOffset);
}

void DrawOutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF baseline, QColor top,
                      QColor bottom, QColor outline, double outlineWidth, QColor shadow, QPointF shadowOffset) {
    const QFontMetricsF m(font);
    QLinearGradient g(0, baseline.y() - m.ascent(), 0, baseline.y() + m.descent() * 0.3);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    OutlinedTextImpl(p, text, font, baseline, QBrush(g), outline, outlineWidth, shadow, shadowOffset);
}

QFont SerifFont(double pixelSize, bool bold) {
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    // Fractions are dropped: 92 * 0.36 = 33.12 gives 33 pixels. Sizes under 1 would give 0, which
    // Qt doesn't accept.
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont SansFont(double pixelSize, bool bold) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void FillGradient(QPainter& p, const QRectF& r, const std::vector<std::pair<double, QColor>>& stops) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    p.fillRect(r, g);
}

void DrawGlow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient g(centre, radius);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(0.0, colour);
    g.setColorAt(1.0, edge);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

}  // namespace artgen
