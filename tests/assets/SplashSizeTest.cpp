// The splash reveal on pictures larger than its window: the same canvas as
// the full fan of lines, at the cost of one the window's size.
#include "gui/widgets/SplashReveal.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace kestrova::gui {
namespace {

// Every line of the fan, whatever falls outside the canvas.
void FullReveal(QImage& canvas, const QImage& picture, QPoint o, QColor background) {
    const int W = picture.width(), H = picture.height();
    QPainter p(&canvas);
    QPen pen(background, 1);
    pen.setCapStyle(Qt::SquareCap);
    auto colourAt = [&](int x, int y) { return x < W && y < H ? picture.pixel(x, y) : background.rgb(); };
    for (int x = 0; x <= W; ++x) {
        for (int y = 0; y <= H; ++y) {
            pen.setColor(QColor::fromRgb(colourAt(x, y)));
            p.setPen(pen);
            p.drawLine(o, QPoint(x, y));
        }
        pen.setColor(background);
        p.setPen(pen);
        p.drawLine(o, QPoint(x, H));
    }
    for (int y = 0; y <= H; ++y) p.drawLine(o, QPoint(W, y));
}

QImage Pattern(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, (x * y) & 255));
    return picture;
}

struct SizeCase {
    const char* name;
    QSize picture;
    bool compareWithFullFan;  // the full fan is slow on a huge picture
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SplashSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SplashSizeTest, ShowsThePictureAndDrawsNoMoreColumnsThanTheWindowNeeds) {
    const SizeCase& c = GetParam();
    const QColor background(255, 128, 0);
    const QImage picture = Pattern(c.picture.width(), c.picture.height());
    QImage canvas(484, 363, QImage::Format_RGB32);
    canvas.fill(background);
    int columns = 0;
    SplashRevealHooks hooks;
    hooks.columnDrawn = [&](int) { ++columns; };
    ASSERT_TRUE(SplashReveal(canvas, picture, QPoint(485, 365), QPoint(0, 0), background, hooks));

    // Columns 0 to W at the usual size; never more than one past the window.
    EXPECT_EQ(columns, std::min(picture.width(), 485) + 1);
    const int w = std::min(canvas.width(), picture.width()), h = std::min(canvas.height(), picture.height());
    EXPECT_EQ(canvas.copy(0, 0, w, h), picture.copy(0, 0, w, h));
    if (c.compareWithFullFan) {
        QImage full(canvas.size(), canvas.format());
        full.fill(background);
        FullReveal(full, picture, QPoint(485, 365), background);
        EXPECT_EQ(canvas, full);
    }
}

const SizeCase kSizes[] = {
    {"UsualSize", {485, 362}, true},
    {"Smaller", {300, 200}, true},
    {"WiderAndTaller", {600, 450}, true},
    {"Huge", {4000, 3000}, false},
};

INSTANTIATE_TEST_SUITE_P(Splash, SplashSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::gui
