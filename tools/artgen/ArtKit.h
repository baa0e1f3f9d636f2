#pragma once
// Drawing helpers for the game's artwork: one palette, a seeded random
// source (the pictures come out the same on every build), soft clouds,
// seamless noise, the aircraft silhouette and outlined lettering.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

namespace artgen {

namespace palette {
inline const QColor kNavy(13, 34, 71);
inline const QColor kDeepBlue(27, 79, 156);
inline const QColor kSky(79, 163, 232);
inline const QColor kPaleSky(191, 227, 255);
inline const QColor kOrange(255, 128, 0);
inline const QColor kGold(255, 195, 77);
inline const QColor kCream(255, 246, 224);
inline const QColor kRed(216, 52, 44);
inline const QColor kPurple(80, 50, 150);
inline const QColor kCyan(0, 200, 230);
}  // namespace palette

// Small deterministic generator (SplitMix64).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Bits();
    double Uniform();                        // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t state_;
};

// Device pixels per unit of the picture a painter draws on (1, or 2 for the
// @2x pictures). Every drawing is in the picture's own units; only layers
// and blurs, which work on pixels, ask for it.
int DeviceScale(const QPainter& p);

// Box blur of an ARGB32 image, a few passes (roughly Gaussian); radius in pixels.
void Blur(QImage& image, int radius, int passes = 3);

// A soft cumulus made of overlapping puffs, drawn into its own layer,
// blurred and laid on the painter. width/height are its rough extent.
void DrawCloud(QPainter& p, QPointF centre, double width, double height, QColor light, QColor shade, Rng& rng,
               int blur = 3);

// Periodic value noise on a tile of size w x h: seamless when tiled.
class TileNoise {
public:
    TileNoise(int w, int h, int cell, std::uint64_t seed);
    double At(double x, double y) const;  // about [0, 1]

private:
    int cell_, nx_, ny_;
    std::vector<double> lattice_;
};

// The aircraft seen from above, nose towards -y, about 1 unit long and wide
// (a head, a wide wing, a body and a short tail bar, like the game piece).
QPainterPath AircraftPath();

// An aircraft silhouette at a place, heading (degrees, 0 = up, clockwise) and
// span in pixels, with a body gradient and a lit edge.
void DrawAircraft(QPainter& p, QPointF at, double heading, double span, QColor body, QColor edge,
                  double alpha = 1.0);

// A straight vapour trail fading towards its tail.
void DrawContrail(QPainter& p, QPointF from, QPointF to, double width, QColor colour);

// Text with a solid outline and an optional drop shadow.
void DrawOutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF baseline, QColor fill,
                      QColor outline, double outlineWidth, QColor shadow = Qt::transparent,
                      QPointF shadowOffset = QPointF(2, 3));
// Same, with the fill a vertical gradient between two colours.
void DrawOutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF baseline, QColor top,
                      QColor bottom, QColor outline, double outlineWidth, QColor shadow,
                      QPointF shadowOffset = QPointF(2, 3));

QFont SerifFont(double pixelSize, bool bold = true);
QFont SansFont(double pixelSize, bool bold = true);

// Vertical gradient fill of a rectangle through colour stops.
void FillGradient(QPainter& p, const QRectF& r, const std::vector<std::pair<double, QColor>>& stops);

// A soft radial glow.
void DrawGlow(QPainter& p, QPointF centre, double radius, QColor colour);

}  // namespace artgen
