/*
 * Paints the game's artwork with the ArtKit helpers: splash and closing pictures, three menu
 * panels, button faces, two background tiles and the icon. Apart from the icon, which is drawn at
 * a given pixel size, coordinates are in picture units and scale sets the pixels per unit. Scenes
 * are painted from back to front, sky first, on an opaque canvas that is turned into RGB32 at the
 * end; buttons and the icon keep their transparency. A scene takes its random parts from one Rng
 * with a fixed seed, so an added or removed draw changes the shapes after it.
 */
#include "Pictures.h"

#include "ArtKit.h"

#include "gui/screens/MenuLayout.h"
#include "gui/widgets/PictureSizes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace artgen {

using namespace palette;

namespace {

// A picture of w x h units at scale pixels per unit; painters on it draw in units.
QImage Canvas(int w, int h, int scale) {
    // The ratio is set before a painter is opened on the image, so that painter scales units to
    // pixels. The opaque black fill means that the later change to RGB32 drops no transparency.
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    return image;
}

void Stars(QPainter& p, const QRectF& area, int count, Rng& rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The power of 1.6 crowds the stars towards the top: 0.5 lands at 0.33 of the height.
        const QPointF at(area.left() + rng.Uniform() * area.width(), area.top() + std::pow(rng.Uniform(), 1.6) * area.height());
        const double r = rng.Range(0.4, 1.3);
        // Stars fade on the way down, to a fifth of their strength at the lower edge. The area
        // needs a height above 0, as it is divided by.
        const int a = static_cast<int>(rng.Range(90, 255) * (1.0 - (at.y() - area.top()) / area.height() * 0.8));
        p.setBrush(QColor(255, 250, 235, std::clamp(a, 0, 255)));
        p.drawEllipse(at, r, r);
    }
    p.restore();
}

// A game board: n x n cells with struck heads, struck body cells, revealed
// cells and misses, each in the colours of its game.
struct PlacedAircraft {
    int headColumn;  // from the left, 0-based
    int headRow;     // from the top, 0-based
    int facing;      // 0 up, 1 right, 2 down, 3 left
};

// Gives 2 for the head, 1 for the other nine cells and 0 outside, by turning the cell into the
// aircraft's own axes. Facing 1 with the head at column 4, row 2, cell (3, 4) has along 1 and side
// 2, the wing's end, and gives 1; cell (2, 3) has along 2 and side 1 and gives 0.
int AircraftPart(const PlacedAircraft& a, int c, int r) {
    // Cells relative to a nose-up aircraft: along = cells behind the head, side = across.
    int along = 0, side = 0;
    switch (a.facing) {
        case 0: along = r - a.headRow; side = c - a.headColumn; break;
        case 1: along = a.headColumn - c; side = r - a.headRow; break;
        case 2: along = a.headRow - r; side = a.headColumn - c; break;
        default: along = c - a.headColumn; side = a.headRow - r; break;
    }
    if (along == 0 && side == 0) return 2;
    if (along == 1 && std::abs(side) <= 2) return 1;
    if (along == 2 && side == 0) return 1;
    if (along == 3 && std::abs(side) <= 1) return 1;
    return 0;
}

struct BoardColours {
    QColor head, body, revealed, missed;
};
// The marks of the 7 x 7 game (head and body hits alike) and of the 9 x 9 games.
const BoardColours kColours7{QColor(255, 0, 0), QColor(255, 0, 0), QColor(0, 192, 192), QColor(0, 255, 0)};
const BoardColours kColours9{QColor(80, 50, 150), QColor(255, 0, 0), QColor(0, 0, 0), QColor(0, 255, 255)};

void DrawBoard(QPainter& p, QPointF origin, int n, double cell, const std::vector<PlacedAircraft>& aircraft,
               const BoardColours& colours, Rng& rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(origin, QSizeF(n * cell, n * cell));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 10, 40, 60));
    p.drawRoundedRect(frame.adjusted(-5, -3, 9, 11), 9, 9);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(frame.adjusted(-7, -7, 7, 7), 9, 9);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QRectF box(origin.x() + c * cell + 1, origin.y() + r * cell + 1, cell - 2, cell - 2);
            int part = 0;
            for (const PlacedAircraft& a : aircraft) part = std::max(part, AircraftPart(a, c, r));
            // Drawn for the head and for empty cells too, so a board takes n * n numbers from rng
            // however the aircraft lie.
            const double roll = rng.Uniform();
            // The colour of an untouched cell. About half the body cells show as struck and the
            // rest as revealed, and some 16 percent of the empty cells become misses, about 6 of
            // the 39 on a 7 x 7 board with one aircraft.
            QColor fill(236, 240, 246);
            if (part == 2) fill = colours.head;
            else if (part == 1) fill = roll < 0.5 ? colours.body : colours.revealed;
            else if (roll < 0.16) fill = colours.missed;
            p.setBrush(fill);
            p.setPen(QPen(QColor(70, 90, 130), 1));
            p.drawRect(box);
        }
    }
    p.restore();
}

// The translucent column behind the menu buttons.
void ButtonColumn(QPainter& p, int buttons) {
    using namespace kestrova::gui::menu;
    // The button with the highest index is taken as the topmost, so the column grows upwards with
    // the count while its foot stays 22 units below the bottom button. The count has to be at
    // least 1.
    const double top = ButtonTop(buttons - 1) - 22;
    const QRectF column(kButtonLeft - 18, top, kButtonWidth + 36, kBottomButtonTop + kButtonHeight + 22 - top);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(column.topLeft(), column.bottomLeft());
    g.setColorAt(0.0, QColor(13, 34, 71, 150));
    g.setColorAt(1.0, QColor(13, 34, 71, 200));
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 195, 77, 200), 1.5));
    p.drawRoundedRect(column, 14, 14);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(column.adjusted(4, 4, -4, -4), 11, 11);
    p.restore();
}

// Covers the whole picture, so it has to come first. The clouds take their places from the
// caller's rng, the small far ones before the large near ones that may cover them.
void SkyBase(QPainter& p, int w, int h, Rng& rng) {
    FillGradient(p, QRectF(0, 0, w, h),
                 {{0.0, QColor(18, 62, 138)}, {0.45, QColor(52, 132, 214)}, {0.8, QColor(138, 198, 245)},
                  {1.0, QColor(206, 236, 255)}});
    DrawGlow(p, QPointF(w * 0.18, h * 0.1), w * 0.45, QColor(255, 240, 200, 120));
    // Far clouds high up, big ones low.
    for (int i = 0; i < 7; ++i)
        DrawCloud(p, QPointF(rng.Range(0, w), rng.Range(h * 0.25, h * 0.5)), rng.Range(80, 150), rng.Range(18, 28),
                  QColor(255, 255, 255, 170), QColor(190, 215, 240, 120), rng, 2);
    for (int i = 0; i < 6; ++i)
        DrawCloud(p, QPointF(rng.Range(-40, w + 40), rng.Range(h * 0.82, h * 0.98)), rng.Range(220, 340),
                  rng.Range(60, 90), QColor(255, 255, 255, 245), QColor(176, 204, 236, 235), rng, 4);
}

// Proportions follow from size: at 92 the outline is 6.6 units wide, and the second line is 33
// pixels high with its baseline 57 units lower. Three colours before the width select the gradient
// overload of DrawOutlinedText, two the plain one.
void Title(QPainter& p, const QString& heading, const QString& sub, QPointF at, double size) {
    DrawOutlinedText(p, heading, SerifFont(size), at, QColor(255, 250, 235), kGold, kNavy, size / 14.0,
                     QColor(0, 10, 40, 150), QPointF(3, 4));
    if (!sub.isEmpty())
        DrawOutlinedText(p, sub, SerifFont(size * 0.36), at + QPointF(4, size * 0.62), kCream, kNavy,
                         size / 30.0, QColor(0, 10, 40, 120), QPointF(1.5, 2));
}

}  // namespace

QImage SplashPicture(int scale) {
    const int w = kestrova::gui::pictures::kSplash.width;
    const int h = kestrova::gui::pictures::kSplash.height;
    QImage image = Canvas(w, h, scale);
    Rng rng(11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Sunset: deep orange above, gold and cream at the horizon.
    FillGradient(p, QRectF(0, 0, w, h),
                 {{0.0, QColor(214, 74, 10)}, {0.35, kOrange}, {0.7, QColor(255, 178, 70)},
                  {0.86, QColor(255, 222, 150)}, {1.0, QColor(255, 236, 190)}});
    // The sun low at the bottom right, where the fan of lines starts.
    DrawGlow(p, QPointF(430, 318), 230, QColor(255, 244, 200, 200));
    DrawGlow(p, QPointF(430, 318), 70, QColor(255, 255, 235, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 238));
    p.drawEllipse(QPointF(430, 318), 34, 34);
    // Rays.
    p.save();
    // Moves the origin to the sun so that the rays turn about it. The turns add up from ray to
    // ray, as nothing resets them inside the loop: 14 steps of 25.7 degrees close the circle.
    p.translate(430, 318);
    for (int i = 0; i < 14; ++i) {
        p.rotate(360.0 / 14);
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(420, -22);
        ray.lineTo(420, 22);
        ray.closeSubpath();
        // Fades to nothing at 420, the length of the ray, so its blunt outer end doesn't show.
        QRadialGradient g(QPointF(0, 0), 420);
        g.setColorAt(0.0, QColor(255, 250, 220, 70));
        g.setColorAt(1.0, QColor(255, 250, 220, 0));
        p.setBrush(g);
        p.drawPath(ray);
    }
    p.restore();
    // Warm clouds.
    for (int i = 0; i < 5; ++i)
        DrawCloud(p, QPointF(rng.Range(0, w), rng.Range(150, 230)), rng.Range(110, 190), rng.Range(22, 34),
                  QColor(255, 226, 190, 200), QColor(230, 120, 70, 160), rng, 3);
    // Distant hills.
    QPainterPath hills;
    // The two sines keep the ridge between 63 and 13 units above the lower edge. The outline
    // starts and ends at the lower corners, and the last step of 5 meets the right edge just when
    // w is a multiple of 5.
    hills.moveTo(0, h);
    for (int x = 0; x <= w; x += 5)
        hills.lineTo(x, h - 38 - 16 * std::sin(x / 53.0) - 9 * std::sin(x / 17.0 + 1.3));
    hills.lineTo(w, h);
    hills.closeSubpath();
    QLinearGradient hg(0, h - 70, 0, h);
    hg.setColorAt(0.0, QColor(150, 58, 30));
    hg.setColorAt(1.0, QColor(70, 22, 20));
    p.setBrush(hg);
    p.drawPath(hills);
    for (int i = 0; i < 3; ++i)
        DrawCloud(p, QPointF(rng.Range(40, w - 40), h - 12), rng.Range(200, 260), 36,
                  QColor(255, 214, 170, 230), QColor(210, 110, 80, 200), rng, 4);
    // A flight of three climbing away from the sun.
    DrawContrail(p, QPointF(330, 230), QPointF(470, 300), 6, QColor(255, 255, 245, 150));
    DrawContrail(p, QPointF(250, 268), QPointF(380, 330), 4, QColor(255, 255, 245, 120));
    DrawContrail(p, QPointF(370, 158), QPointF(485, 205), 4, QColor(255, 255, 245, 120));
    // Heading -64 flies along (-0.90, -0.44), up and left, in line with the trails above: the one
    // from (330, 230) to (470, 300) runs the opposite way. Turn both together. The aircraft come
    // after the trails and cover their near ends.
    DrawAircraft(p, QPointF(312, 221), -64, 92, QColor(30, 44, 80), QColor(255, 210, 150));
    DrawAircraft(p, QPointF(238, 262), -64, 56, QColor(40, 54, 92), QColor(255, 210, 150));
    DrawAircraft(p, QPointF(358, 152), -64, 52, QColor(40, 54, 92), QColor(255, 210, 150));
    // Title and hint.
    DrawOutlinedText(p, QStringLiteral("Kestrova"), SerifFont(58), QPointF(26, 78), QColor(255, 255, 248),
                     QColor(255, 226, 150), kNavy, 3.2, QColor(60, 10, 0, 160), QPointF(3, 4));
    DrawOutlinedText(p, QStringLiteral("飞 机 对 战"), SerifFont(30), QPointF(32, 122), kCream, QColor(90, 24, 0),
                     2.0, QColor(60, 10, 0, 120), QPointF(2, 2));
    DrawOutlinedText(p, QStringLiteral("单击任意处进入游戏"), SansFont(13, false), QPointF(30, h - 14),
                     QColor(255, 240, 220), QColor(70, 22, 20), 1.2);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage ClosingPicture(int scale) {
    const int w = kestrova::gui::pictures::kClosing.width;
    const int h = kestrova::gui::pictures::kClosing.height;
    QImage image = Canvas(w, h, scale);
    Rng rng(22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Dusk: night above, the last light at the horizon.
    FillGradient(p, QRectF(0, 0, w, h),
                 {{0.0, QColor(8, 16, 40)}, {0.4, QColor(28, 48, 100)}, {0.68, QColor(96, 72, 130)},
                  {0.84, QColor(226, 120, 70)}, {1.0, QColor(255, 188, 110)}});
    Stars(p, QRectF(0, 0, w, h * 0.55), 140, rng);
    // Crescent moon.
    DrawGlow(p, QPointF(440, 70), 60, QColor(255, 240, 200, 70));
    p.setPen(Qt::NoPen);
    QPainterPath moon;
    moon.addEllipse(QPointF(440, 70), 22, 22);
    QPainterPath bite;
    bite.addEllipse(QPointF(450, 63), 20, 20);
    p.setBrush(QColor(255, 242, 205));
    // The crescent is the disc less a slightly smaller disc moved 10 right and 7 up, which leaves
    // the lit rim at the lower left.
    p.drawPath(moon.subtracted(bite));
    // Low clouds lit from below.
    for (int i = 0; i < 6; ++i)
        DrawCloud(p, QPointF(rng.Range(-20, w + 20), rng.Range(h * 0.7, h * 0.86)), rng.Range(160, 260),
                  rng.Range(26, 40), QColor(255, 170, 130, 190), QColor(90, 60, 110, 200), rng, 3);
    QPainterPath sea;
    sea.moveTo(0, h);
    sea.lineTo(0, h - 30);
    for (int x = 0; x <= w; x += 6) sea.lineTo(x, h - 30 - 5 * std::sin(x / 31.0));
    sea.lineTo(w, h);
    sea.closeSubpath();
    QLinearGradient sg(0, h - 36, 0, h);
    sg.setColorAt(0.0, QColor(60, 40, 80));
    sg.setColorAt(1.0, QColor(18, 16, 40));
    p.setBrush(sg);
    p.drawPath(sea);
    // The flight heading home into the sunset.
    DrawContrail(p, QPointF(300, 250), QPointF(120, 360), 5, QColor(255, 220, 200, 120));
    DrawContrail(p, QPointF(352, 280), QPointF(200, 380), 3.5, QColor(255, 220, 200, 100));
    // Heading 56 is up and to the right, opposite to the way the trails above run from the
    // aircraft.
    DrawAircraft(p, QPointF(306, 246), 56, 64, QColor(24, 30, 60), QColor(255, 170, 120));
    DrawAircraft(p, QPointF(356, 276), 56, 40, QColor(24, 30, 60), QColor(255, 170, 120));
    DrawAircraft(p, QPointF(270, 286), 56, 36, QColor(24, 30, 60), QColor(255, 170, 120));
    // Farewell.
    DrawOutlinedText(p, QStringLiteral("谢谢使用"), SerifFont(56), QPointF(40, 110), QColor(255, 246, 214),
                     kGold, QColor(10, 18, 44), 2.6, QColor(0, 0, 0, 150), QPointF(3, 4));
    DrawOutlinedText(p, QStringLiteral("期待与您再次空中相会"), SerifFont(22), QPointF(46, 150), kCream,
                     QColor(10, 18, 44), 1.6);
    DrawOutlinedText(p, QStringLiteral("Kestrova"), SerifFont(20), QPointF(w - 118, h - 44), QColor(255, 236, 200),
                     QColor(30, 20, 40), 1.4);
    // A thin frame that meets the closing screen's dark border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 22, 48), 2));
    // A pen 2 wide centred 1 unit inside covers the outermost 2 units and loses nothing at the
    // edge.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Puts one of three scenes on a shared kind of sky: 0 the flight, 1 the boards, and any other
// value the globe. The seed moves with which, so the clouds differ from panel to panel.
QImage MenuPanel(int which, int scale) {
    using namespace kestrova::gui::menu;
    const int w = kPanelWidth;
    const int h = kPanelHeight;
    QImage image = Canvas(w, h, scale);
    Rng rng(100 + which);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    SkyBase(p, w, h, rng);

    if (which == 0) {
        // A flight of four sweeping across the sky.
        DrawContrail(p, QPointF(300, 300), QPointF(-20, 470), 10, QColor(255, 255, 255, 170));
        DrawContrail(p, QPointF(210, 250), QPointF(-20, 370), 6, QColor(255, 255, 255, 140));
        DrawContrail(p, QPointF(390, 372), QPointF(120, 520), 6, QColor(255, 255, 255, 140));
        DrawContrail(p, QPointF(470, 250), QPointF(260, 360), 5, QColor(255, 255, 255, 120));
        DrawAircraft(p, QPointF(330, 284), 62, 170, QColor(236, 240, 246), kNavy);
        DrawAircraft(p, QPointF(232, 238), 62, 92, QColor(226, 232, 242), kNavy);
        DrawAircraft(p, QPointF(412, 360), 62, 92, QColor(226, 232, 242), kNavy);
        DrawAircraft(p, QPointF(490, 240), 62, 64, QColor(216, 224, 238), kNavy);
        Title(p, QStringLiteral("Kestrova"), QStringLiteral("飞机对战 · 空中棋局"), QPointF(44, 112), 92);
        DrawOutlinedText(p, QStringLiteral("找出对手的飞机，先击中机头者胜"), SansFont(17, false), QPointF(50, 196),
                         QColor(255, 255, 255), kNavy, 1.6);
        // The number sets the height of the backing and has to agree with the buttons laid over
        // this panel; the other panels pass 3 and 5.
        ButtonColumn(p, 4);
    } else if (which == 1) {
        // The two boards of the games against the computer.
        DrawBoard(p, QPointF(70, 256), 7, 30, {{3, 1, 0}}, kColours7, rng);
        // The first aircraft lies in columns 0 to 4 and rows 1 to 4, the second, facing right, in
        // columns 4 to 7 and rows 4 to 8. They share no cell: in column 4 the first has row 2 and
        // the second rows 5 to 7. Both stay within the board's 0 to 8.
        DrawBoard(p, QPointF(330, 200), 9, 26, {{2, 1, 0}, {7, 6, 1}}, kColours9, rng);
        DrawAircraft(p, QPointF(520, 120), 118, 120, QColor(236, 240, 246), kNavy);
        DrawContrail(p, QPointF(490, 135), QPointF(300, 60), 7, QColor(255, 255, 255, 150));
        Title(p, QStringLiteral("人机对战"), QStringLiteral("一架飞机 · 两架飞机 · 三种难度"), QPointF(44, 112), 78);
        DrawOutlinedText(p, QStringLiteral("7×7"), SansFont(22), QPointF(160, 488), QColor(255, 255, 255), kNavy, 2);
        DrawOutlinedText(p, QStringLiteral("9×9"), SansFont(22), QPointF(418, 488), QColor(255, 255, 255), kNavy, 2);
        ButtonColumn(p, 3);
    } else {
        // Two players far apart, joined by a link across the globe.
        const QPointF globe(270, 400);
        const double radius = 150;
        p.save();
        QRadialGradient g(globe + QPointF(-50, -60), radius * 1.3);
        g.setColorAt(0.0, QColor(120, 200, 255, 230));
        g.setColorAt(0.7, QColor(30, 100, 190, 230));
        g.setColorAt(1.0, QColor(12, 40, 100, 230));
        p.setBrush(g);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
        p.drawEllipse(globe, radius, radius);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0;
            p.drawEllipse(globe, radius * std::sin(t * M_PI), radius);  // meridians
            const double y = radius * std::cos(t * M_PI);
            // Half the chord of the circle at height y, so the line ends on the rim: y = 75 gives
            // 130. The max keeps a rounding error from putting a negative number under the root.
            const double half = std::sqrt(std::max(0.0, radius * radius - y * y));
            p.drawLine(QPointF(globe.x() - half, globe.y() + y), QPointF(globe.x() + half, globe.y() + y));
        }
        // The link: a glowing dashed arc between two stations.
        const QPointF a = globe + QPointF(-110, -40);
        const QPointF b = globe + QPointF(120, -10);
        QPainterPath arc;
        arc.moveTo(a);
        // The curve doesn't reach its control point: halfway along it is 152.5 units above the
        // globe's centre, just over the rim at 150.
        arc.quadTo(globe + QPointF(0, -280), b);
        p.setPen(QPen(QColor(255, 195, 77, 90), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        p.setPen(QPen(QColor(255, 230, 160), 3, Qt::DashLine, Qt::RoundCap));
        p.drawPath(arc);
        for (const QPointF& s : {a, b}) {
            DrawGlow(p, s, 18, QColor(255, 210, 120, 220));
            p.setBrush(QColor(255, 250, 230));
            p.setPen(Qt::NoPen);
            p.drawEllipse(s, 5, 5);
        }
        p.restore();
        DrawAircraft(p, QPointF(170, 270), 60, 84, QColor(236, 240, 246), kNavy);
        DrawAircraft(p, QPointF(440, 262), -60, 84, QColor(255, 220, 190), QColor(120, 40, 0));
        Title(p, QStringLiteral("网络对战"), QStringLiteral("与远方的对手一决高下"), QPointF(44, 112), 78);
        ButtonColumn(p, 5);
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage MenuButton(const QString& label, bool back, int scale) {
    using namespace kestrova::gui::menu;
    // Starts transparent, unlike Canvas, and isn't turned into RGB32, so the corners outside the
    // rounded face stay clear.
    QImage image(kButtonWidth * scale, kButtonHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 pen, so the outline isn't cut at the image edge.
    const QRectF r = QRectF(0, 0, kButtonWidth, kButtonHeight).adjusted(0.75, 0.75, -0.75, -0.75);
    QLinearGradient face(0, 0, 0, kButtonHeight);
    if (back) {
        face.setColorAt(0.0, QColor(150, 196, 240));
        face.setColorAt(0.5, QColor(70, 130, 205));
        face.setColorAt(1.0, QColor(32, 80, 150));
    } else {
        face.setColorAt(0.0, QColor(255, 214, 120));
        face.setColorAt(0.5, QColor(255, 140, 26));
        face.setColorAt(1.0, QColor(214, 92, 0));
    }
    p.setBrush(face);
    p.setPen(QPen(back ? QColor(12, 36, 80) : QColor(110, 44, 0), 1.5));
    p.drawRoundedRect(r, 9, 9);
    // Glass highlight.
    QLinearGradient shine(0, 1, 0, kButtonHeight * 0.5);
    shine.setColorAt(0.0, QColor(255, 255, 255, 150));
    shine.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.setBrush(shine);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(3, 2, kButtonWidth - 6, kButtonHeight * 0.45), 7, 7);
    // Label, centred, with a soft engraving.
    QFont font = SansFont(label.size() > 5 ? 14 : 15);
    font.setLetterSpacing(QFont::AbsoluteSpacing, label.size() > 5 ? 0.5 : 2.0);
    const QFontMetricsF m(font);
    // Letter spacing is added after the last character as well; it is taken off so that the
    // visible text is centred. Four characters 15 wide measure 68 and count as 66. The limit of 5
    // has to match in the three places that test it.
    const double tw = m.horizontalAdvance(label) - (label.size() > 5 ? 0.5 : 2.0);
    const QPointF base((kButtonWidth - tw) / 2.0, (kButtonHeight + m.capHeight()) / 2.0 + 1.5);
    QPainterPath text;
    text.addText(base, font, label);
    p.setBrush(back ? QColor(8, 24, 60, 150) : QColor(120, 40, 0, 160));
    p.drawPath(text.translated(0, 1.2));
    p.setBrush(back ? QColor(255, 255, 255) : QColor(255, 252, 240));
    p.drawPath(text);
    p.end();
    return image;
}

namespace {
// The picture unit under the centre of pixel i at scale pixels per unit;
// pixel i itself at scale 1.
double UnitAt(int i, int scale) { return (i + 0.5) / scale - 0.5; }
}  // namespace

QImage BlueTile(int scale) {
    // A calm sky with faint, soft wisps; every noise period divides the tile.
    const int s = kestrova::gui::pictures::kSkyTile;
    QImage image(s * scale, s * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // Each noise has its own seed, so the layers don't share a pattern. For the tile to join at
    // its edges s has to be a multiple of 64, the largest cell, which the smaller ones divide.
    TileNoise big(s, s, 64, 8), mid(s, s, 32, 9), small(s, s, 16, 10), fine(s, s, 8, 12), grain(s, s, 4, 11);
    for (int py = 0; py < s * scale; ++py) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        // At scale 2, pixels 0 and 1 sample -0.25 and 0.25, either side of the 0 used at scale 1,
        // so a finer tile shows the same pattern. At() wraps the negative value.
        const double y = UnitAt(py, scale);
        for (int px = 0; px < s * scale; ++px) {
            const double x = UnitAt(px, scale);
            // The weights add up to 1, which keeps n between 0 and 1, with the coarse noise
            // counting most.
            const double n = 0.38 * big.At(x, y) + 0.27 * mid.At(x, y) + 0.18 * small.At(x, y) +
                             0.1 * fine.At(x, y) + 0.07 * grain.At(x, y);
            // Wisps begin above n = 0.5 and are full at 0.8. At 0.65, t is 0.5 and wisp 0.16,
            // which gives the colour (99, 166, 227).
            double t = std::clamp((n - 0.5) / 0.3, 0.0, 1.0);
            const double wisp = t * t * (3 - 2 * t) * 0.32;
            const double r = 62 + 36 * n + wisp * 90;
            const double g = 132 + 36 * n + wisp * 70;
            const double b = 208 + 24 * n + wisp * 24;
            row[px] = qRgb(std::clamp(static_cast<int>(r), 0, 255), std::clamp(static_cast<int>(g), 0, 255),
                           std::clamp(static_cast<int>(b), 0, 255));
        }
    }
    return image;
}

QImage SandTile(int scale) {
    const int s = kestrova::gui::pictures::kSandTile;
    QImage image(s * scale, s * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    TileNoise warp(s, s, 32, 21), dune(s, s, 64, 22), grain(s, s, 2, 23), speck(s, s, 4, 24);
    for (int py = 0; py < s * scale; ++py) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        const double y = UnitAt(py, scale);
        for (int px = 0; px < s * scale; ++px) {
            const double x = UnitAt(px, scale);
            // Wind ripples: a wave with whole periods across the tile, bent by noise.
            const double phase = 2 * M_PI * (4.0 * y / s + 1.0 * x / s) + 3.0 * warp.At(x, y);
            // Across the tile the phase gains one full turn and down it four, and the warp has to
            // repeat with the tile too, so that the ripples meet at the edges. Fractions in place
            // of 4.0 and 1.0 would leave a seam.
            const double ripple = 0.5 + 0.5 * std::sin(phase);
            const double light = 0.55 * dune.At(x, y) + 0.25 * ripple + 0.2 * grain.At(x, y);
            // Noise above 0.93 occurs just around the few lattice points that hold such a value,
            // which gives scattered dark grains.
            const double dark = speck.At(x, y) > 0.93 ? 0.82 : 1.0;
            const double r = (198 + 46 * light) * dark;
            const double g = (170 + 44 * light) * dark;
            const double b = (118 + 40 * light) * dark;
            row[px] = qRgb(std::clamp(static_cast<int>(r), 0, 255), std::clamp(static_cast<int>(g), 0, 255),
                           std::clamp(static_cast<int>(b), 0, 255));
        }
    }
    return image;
}

QImage AppIcon(int size) {
    // The game piece seen from above on a 5 x 5 patch of the board: head
    // struck (red), the other nine cells white, a miss or two beside it.
    // Drawn at each size, so the cells stay on whole pixels; the smallest
    // sizes fill the whole square.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool large = size >= 32;
    const int margin = large ? size / 32 : 0;
    const int pad = large ? std::max(1, size / 20) : 0;
    // Whole pixels per cell, with the rest shared around the board: size 64 gives margin 2, pad 3,
    // cell 10 and a board of 50 starting at 7; size 16 gives cell 3 and a board of 15 starting at
    // 0. A size below 5 would make the cell 0.
    const int cell = (size - 2 * margin - 2 * pad) / 5;
    const int board = 5 * cell;
    const int left = (size - board) / 2;
    const int top = (size - board) / 2;
    const QRectF tile = QRectF(margin, margin, size - 2 * margin, size - 2 * margin).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient sky(tile.topLeft(), tile.bottomLeft());
    sky.setColorAt(0.0, QColor(70, 150, 226));
    sky.setColorAt(1.0, kDeepBlue);
    p.setPen(large ? QPen(kNavy, std::max(1.0, size / 64.0)) : Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(tile, size * 0.14, size * 0.14);
    if (size >= 64) {
        // A soft sheen over the upper half, as on the menu's buttons.
        QLinearGradient sheen(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
        sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sheen);
        p.drawRoundedRect(tile.adjusted(size / 64.0, size / 64.0, -size / 64.0, -tile.height() / 2), size * 0.12,
                          size * 0.12);
    }

    // Cells are whole-pixel rectangles, so smoothing goes off to keep their edges sharp; the
    // rounded tile above needed it on.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Small icons have no gap, as even 1 pixel a side would leave 1 of a 3 pixel cell.
    const int gap = large ? std::max(1, cell / 10) : 0;
    auto box = [&](int c, int r) {
        return QRect(left + c * cell + gap, top + r * cell + gap, cell - 2 * gap, cell - 2 * gap);
    };
    if (large) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) p.fillRect(box(c, r), QColor(255, 255, 255, 46));
    }
    auto fill = [&](int c, int r, QColor colour) {
        const QRect b = box(c, r);
        if (size >= 64) {
            p.fillRect(b.translated(0, std::max(1, size / 128)), QColor(0, 10, 40, 90));  // a shadow below
            QLinearGradient g(b.topLeft(), b.bottomLeft());
            g.setColorAt(0.0, colour.lighter(112));
            g.setColorAt(1.0, colour.darker(112));
            p.fillRect(b, g);
        } else {
            p.fillRect(b, colour);
        }
    };
    // Nose up: head, wing of five, body, tail of three; the spare row below.
    const int cells[10][2] = {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}, {1, 3}, {2, 3}, {3, 3}};
    // Entry 0 is the head and gets the red, so it has to stay first. The cells match AircraftPart
    // for an aircraft facing up with its head at column 2, row 0.
    for (int i = 0; i < 10; ++i) fill(cells[i][0], cells[i][1], i == 0 ? QColor(230, 30, 30) : QColor(250, 250, 245));
    if (size >= 24) {
        // Misses are placed on cells the aircraft leaves free, one from size 24 and a second from
        // 48.
        fill(0, 4, QColor(0, 255, 255));
        if (size >= 48) fill(4, 3, QColor(0, 255, 255));
    }
    return image;
}

}  // namespace artgen
