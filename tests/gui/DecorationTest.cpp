// The round start button and the tiled backgrounds.
#include "ShellFixture.h"

#include "gui/widgets/Decoration.h"
#include "gui/widgets/Sound.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

// The inscribed ellipse of a w x h box, by pixel centres.
bool InEllipse(int x, int y, int w, int h) {
    // Maps the pixel centre to -1..1 across the box. For w = 56, x = 0 gives (0.5 - 28) / 28,
    // about -0.98, so the leftmost column can still lie inside near mid height.
    const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
    const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
    return dx * dx + dy * dy <= 1.0;
}

TEST(RoundOutlineTest, StartButtonWithLargeCornersIsItsInscribedEllipse) {
    // Corners of 100 x 100 are larger than the 56 x 55 box, so they are limited to its size and
    // the four arcs meet as one ellipse.
    const QRegion region = RoundRectRegion(56, 55, 100, 100);
    int inside = 0;
    // The scan runs two pixels past the box on all sides, so a region that spills over is caught
    // too.
    for (int y = -2; y < 57; ++y)
        for (int x = -2; x < 58; ++x) {
            const bool expected = x >= 0 && y >= 0 && x < 56 && y < 55 && InEllipse(x, y, 56, 55);
            EXPECT_EQ(region.contains(QPoint(x, y)), expected) << x << "," << y;
            inside += expected;
        }
    // inside counts the expected pixels, so this checks InEllipse itself: the area is pi * 28 *
    // 27.5, about 2419, and 40 allows for the stepped edge.
    EXPECT_NEAR(inside, M_PI * 28 * 27.5, 40);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 56, 55));
}

TEST(RoundOutlineTest, SmallCornersOnlyRoundTheCorners) {
    const QRegion region = RoundRectRegion(200, 100, 20, 20);
    EXPECT_TRUE(region.contains(QPoint(100, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 50)));
    EXPECT_TRUE(region.contains(QPoint(199, 50)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(199, 99)));
    // This pixel tells corner diameter from radius. With radius 10 its centre is 4.5 * sqrt(2),
    // about 6.4, from the arc centre and so inside; with radius 20 it would be about 20.5 away and
    // cut off.
    EXPECT_TRUE(region.contains(QPoint(5, 5)));
    // A box without width gives an empty region.
    EXPECT_EQ(RoundRectRegion(0, 10, 5, 5), QRegion());
}

TEST_F(ShellTest, StartButtonIsClickedOnlyInsideItsOutline) {
    QWidget* screen = Open(ScreenId::Form6);
    auto* start = Child<QAbstractButton>(screen, QStringLiteral("Picture1"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->size(), QSize(56, 55));
    EXPECT_EQ(start->mask(), RoundRectRegion(56, 55, 100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    int clicks = 0;
    QObject::connect(start, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // The click goes to the native window in window coordinates, so Qt itself looks up the widget
    // under the point and honours the mask. A click sent straight to the button would skip that
    // lookup.
    const QPoint origin = start->mapTo(screen->window(), QPoint(0, 0));
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, origin + QPoint(2, 2));  // corner, outside
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, origin + QPoint(28, 27));  // centre
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShellTest, StartButtonPictureIsRoundArtwork) {
    const QImage art = StartButtonPicture().toImage();
    ASSERT_EQ(art.size(), QSize(56, 55));
    const QColor centre = art.pixelColor(28, 40);
    // A loose bound on the colour, so small changes to the artwork do not break the test.
    EXPECT_GT(centre.red(), centre.blue() + 60) << "a warm face";
}

// Green at the top left, red at the bottom right, white elsewhere. The quarters differ, so a
// shifted, mirrored or scaled tile shows up in the sampled pixels.
QPixmap Checker(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::white);
    QPainter painter(&p);
    painter.fillRect(0, 0, w / 2, h / 2, QColor(10, 200, 30));
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(200, 10, 30));
    return p;
}

// Both sides of a comparison use the same format without alpha, so pixel values can be compared
// directly.
QImage Grabbed(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(TileBackgroundTest, RepeatsThePictureFromTheTopLeftCorner) {
    QMainWindow screen;
    auto* area = new QWidget;
    screen.setCentralWidget(area);
    screen.resize(300, 200);
    auto* holder = new QLabel(&screen);
    holder->setPixmap(Checker(128, 80));
    holder->resize(128, 80);
    holder->hide();
    TileBackground(&screen, holder);
    const QImage shot = Grabbed(area);
    const QImage tile = Checker(128, 80).toImage().convertToFormat(QImage::Format_RGB32);
    // The points fall in different repeats. (261, 45) maps to (5, 45) in the third column, and
    // (299, 199) to (43, 39), the last green row of a tile in the third row.
    for (const QPoint at : {QPoint(5, 5), QPoint(133, 5), QPoint(261, 45), QPoint(70, 85), QPoint(299, 199)})
        EXPECT_EQ(shot.pixel(at), tile.pixel(at.x() % 128, at.y() % 80)) << at.x() << "," << at.y();
}

TEST(TileBackgroundTest, PictureLargerThanTheWindowIsPaintedOnceAtTheCorner) {
    QWidget screen;
    screen.resize(100, 60);
    auto* holder = new QLabel(&screen);
    holder->setPixmap(Checker(400, 300));
    holder->hide();
    TileBackground(&screen, holder);
    const QImage shot = Grabbed(&screen);
    EXPECT_EQ(shot.pixel(10, 10), QColor(10, 200, 30).rgb());
    // The green quarter is 200 x 150 and covers the whole window. A picture scaled to fit would
    // show red here.
    EXPECT_EQ(shot.pixel(99, 59), QColor(10, 200, 30).rgb());
}

TEST(TileBackgroundTest, MissingPictureLeavesThePlainColour) {
    QWidget screen;
    screen.resize(120, 80);
    QPalette pal = screen.palette();
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    screen.setPalette(pal);
    // A file that cannot be loaded still yields a holder, with a null pixmap, so callers need no
    // null check but TileBackground must cope with the empty picture.
    QLabel* holder = LoadPictureHolder(&screen, QStringLiteral("bmp/no-such-picture.bmp"));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->objectName(), QStringLiteral("Pic1"));
    EXPECT_TRUE(holder->pixmap().isNull());
    // The screen was never shown, so isVisible() would be false anyway. isVisibleTo() tells
    // whether the holder itself is hidden.
    EXPECT_FALSE(holder->isVisibleTo(&screen));
    TileBackground(&screen, holder);
    EXPECT_EQ(Grabbed(&screen).pixel(60, 40), QColor(1, 2, 3).rgb());
}

TEST(TileBackgroundTest, HolderSizesItselfToThePicture) {
    QWidget screen;
    QLabel* holder = LoadPictureHolder(&screen, QStringLiteral("bmp/blue.bmp"));
    // Needs the real picture file where the loader looks for it; without it the size check would
    // compare nothing useful.
    ASSERT_FALSE(holder->pixmap().isNull()) << "bmp/blue.bmp beside the test";
    EXPECT_EQ(holder->size(), holder->pixmap().size());
    EXPECT_FALSE(holder->isVisibleTo(&screen));
}

TEST_F(ShellTest, NetworkScreenIsTiledWithBlue) {
    QWidget* screen = Open(ScreenId::Form6);
    auto* holder = Child<QLabel>(screen, QStringLiteral("Pic1"));
    ASSERT_NE(holder, nullptr);
    const QImage tile = holder->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(tile.isNull());
    auto* area = qobject_cast<QMainWindow*>(screen)->centralWidget();
    // Grabbing the central widget makes its own corner the origin of the tile coordinates.
    const QImage shot = Grabbed(area);
    const QPoint at(tile.width() + 7, 3);  // second tile, where no control stands
    EXPECT_EQ(shot.pixel(at), tile.pixel(7, 3));
}

}  // namespace
}  // namespace kestrova::gui
