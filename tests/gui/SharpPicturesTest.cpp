// The pictures on a screen of device pixel ratio 2: each screen shows the
// @2x drawing, not the plain one enlarged, and loads the plain one again when
// its window goes to a screen of ratio 1. Runs on an offscreen display whose
// first (primary) screen has ratio 2 and second ratio 1.
#include "ShellFixture.h"

#include "app/App.h"
#include "kestrova/BuildInfo.h"

#include "gui/screens/FrmBegin.h"
#include "gui/screens/FrmEnd.h"
#include "gui/screens/FrmFirst.h"
#include "gui/widgets/Decoration.h"
#include "gui/widgets/PictureFile.h"
#include "gui/widgets/ProgramFiles.h"
#include "gui/widgets/StartButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace kestrova::gui {
namespace {

// The ratio is compared exactly, so only a whole match counts; the first such screen is taken.
// Without one the result is null, which SetUp turns into a failure.
QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

// The file's pixels as they are, whatever ratio the image carries.
QImage Pixels(const QImage& image) {
    // One format for both sides of a comparison: QImage counts images of different formats as
    // unequal even when they look alike. RGB32 also drops the alpha channel, so transparency plays
    // no part in these checks.
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    return plain;
}

// Goes through Pixels like the pictures taken from the screens, so the two can be compared
// directly.
QImage FilePixels(const char* relative) {
    return Pixels(ReadPicture(ProgramFile(QString::fromLatin1(relative))));
}

// The share of 2 x 2 blocks whose four pixels are not all the same: none for
// a plain picture enlarged pixel by pixel.
double UnevenBlocks(const QImage& image) {
    const QImage p = Pixels(image);
    int uneven = 0, blocks = 0;
    // Blocks start at even coordinates, where an enlargement by two puts the four copies of one
    // source pixel. An odd last row or column is left out, and an image without a full block gives
    // 0.
    for (int y = 0; y + 1 < p.height(); y += 2) {
        for (int x = 0; x + 1 < p.width(); x += 2) {
            const QRgb c = p.pixel(x, y);
            uneven += p.pixel(x + 1, y) != c || p.pixel(x, y + 1) != c || p.pixel(x + 1, y + 1) != c;
            ++blocks;
        }
    }
    return blocks ? double(uneven) / blocks : 0.0;
}

class SharpTest : public ShellTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use both screens
    // without checking them. The sharp screen must be the primary one because a new window starts
    // there.
    void SetUp() override {
        ShellTest::SetUp();
        sharp_ = ScreenOfRatio(2.0);
        plain_ = ScreenOfRatio(1.0);
        ASSERT_NE(sharp_, nullptr);
        ASSERT_NE(plain_, nullptr);
        ASSERT_EQ(QGuiApplication::primaryScreen(), sharp_);
    }
    QScreen* sharp_ = nullptr;
    QScreen* plain_ = nullptr;
};

TEST_F(SharpTest, SharpFilesAreDrawnFinelyNotEnlarged) {
    struct Case {
        const char* plain;
        const char* sharp;
    };
    const Case cases[] = {
        {"bmp/first.bmp", "bmp/first@2x.bmp"},   {"bmp/end.bmp", "bmp/end@2x.bmp"},
        {"bmp/begin1.bmp", "bmp/begin1@2x.bmp"}, {"bmp/begin2.bmp", "bmp/begin2@2x.bmp"},
        {"bmp/begin3.bmp", "bmp/begin3@2x.bmp"}, {"bmp/Command14.png", "bmp/Command14@2x.png"},
        {"bmp/blue.bmp", "bmp/blue@2x.bmp"},     {"bmp/sha.bmp", "bmp/sha@2x.bmp"},
    };
    for (const Case& c : cases) {
        const QImage plain = FilePixels(c.plain);
        const QImage sharp = FilePixels(c.sharp);
        ASSERT_FALSE(plain.isNull()) << c.plain;
        EXPECT_EQ(sharp.size(), plain.size() * 2) << c.sharp;
        // scaled() repeats pixels by default, so an enlarged copy would be equal here. The share
        // of uneven blocks below also catches a copy in which just a few pixels were changed.
        EXPECT_NE(sharp, plain.scaled(plain.size() * 2)) << c.sharp << " is the plain one enlarged";
        EXPECT_GT(UnevenBlocks(sharp), 0.05) << c.sharp;
        // The same drawing: halved, it is close to the plain one.
        const QImage halved = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Mean difference of the green channel per pixel, on its scale of 0 to 255. The limit
        // leaves room for the finer edges of the sharp drawing but not for another picture.
        double difference = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) difference += std::abs(qGreen(halved.pixel(x, y)) - qGreen(plain.pixel(x, y)));
        EXPECT_LT(difference / (plain.width() * plain.height()), 12.0) << c.sharp << " differs from its drawing";
    }
}

TEST_F(SharpTest, SplashRevealsTheSharpPictureInItsOwnPixels) {
    auto* splash = qobject_cast<FrmFirst*>(Open(ScreenId::frmFirst));
    ASSERT_NE(splash, nullptr);
    const QImage& picture = splash->Picture();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    // 485 x 362 units are 970 x 724 pixels. The canvas, 968 x 726 pixels, is thus two pixels
    // narrower and two rows taller than the picture, and the comparison after the tick covers the
    // 968 x 724 they share.
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(485, 362));
    EXPECT_EQ(Pixels(picture), FilePixels("bmp/first@2x.bmp"));
    EXPECT_EQ(splash->Canvas().size(), QSize(968, 726));

    splash->Tick();
    // One more than the 485 units of width; a fan counted in pixels would run to about 970.
    EXPECT_EQ(splash->ColumnsDrawn(), 486) << "the fan runs over the picture's units";
    EXPECT_EQ(Pixels(splash->Canvas()).copy(0, 0, 968, 724), Pixels(picture).copy(0, 0, 968, 724));
    EXPECT_EQ(splash->Canvas().pixel(500, 725), qRgb(255, 128, 0)) << "the row below the picture";
}

TEST_F(SharpTest, ClosingWipeCopiesTheSharpPicture) {
    auto* end = qobject_cast<FrmEnd*>(Open(ScreenId::frmEnd));
    ASSERT_NE(end, nullptr);
    StopTimers();
    EXPECT_EQ(end->Picture().devicePixelRatio(), 2.0);
    EXPECT_EQ(Pixels(end->Picture()), FilePixels("bmp/end@2x.bmp"));
    end->BlindsWipe();
    // The button colour is what the canvas shows where the wipe has not yet come. After one step
    // pixel 3 lies in the uncovered part of the first strip, and pixel 30 is still bare.
    const QRgb face = end->palette().color(QPalette::Button).rgb();
    EXPECT_EQ(end->WipeCanvas().pixel(3, 200), end->Picture().pixel(3, 200)) << "strip 0 in pixels";
    EXPECT_EQ(end->WipeCanvas().pixel(30, 200), face);
    // Nine more steps after the one above make ten, which must leave no gap between the strips.
    for (int tick = 2; tick <= 10; ++tick) end->BlindsWipe();
    EXPECT_EQ(Pixels(end->WipeCanvas()), Pixels(end->Picture()).copy(0, 0, 1084, 806));
}

TEST_F(SharpTest, MenuShowsSharpPanelsAndButtonsAndFollowsItsScreen) {
    auto* menu = qobject_cast<FrmBegin*>(Open(ScreenId::frmBegin));
    ASSERT_NE(menu, nullptr);
    // Panels are numbered from 1 and the file list from 0, hence the i + 1 below. Only direct
    // children are searched, so a label of the same name deeper in the menu is not taken.
    auto panel = [menu](int i) {
        return menu->findChild<QLabel*>(QStringLiteral("Picture%1").arg(i), Qt::FindDirectChildrenOnly);
    };
    const char* sharpFiles[] = {"bmp/begin1@2x.bmp", "bmp/begin2@2x.bmp", "bmp/begin3@2x.bmp"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel(i + 1)->pixmap().devicePixelRatio(), 2.0);
        EXPECT_EQ(Pixels(panel(i + 1)->pixmap().toImage()), FilePixels(sharpFiles[i]));
    }
    QAbstractButton* button = menu->Button(QStringLiteral("Command14"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(128, 31));
    // The opaque inside of the face, as the window shows it.
    const QRect inside(24, 12, 208, 38);
    // The grab is in pixels: 128 x 31 units give 256 x 62. The compared rectangle leaves out 24
    // pixels at the left and right (24 + 208 + 24 = 256) and 12 above and below (12 + 38 + 12 =
    // 62).
    const QImage shown = Pixels(button->grab().toImage());
    ASSERT_EQ(shown.size(), QSize(256, 62));
    EXPECT_EQ(shown.copy(inside), FilePixels("bmp/Command14@2x.png").copy(inside));

    menu->setScreen(plain_);
    // Fatal, because the comparisons below mean nothing unless the window has really taken the new
    // ratio.
    ASSERT_EQ(menu->devicePixelRatioF(), 1.0);
    EXPECT_EQ(Pixels(panel(1)->pixmap().toImage()), FilePixels("bmp/begin1.bmp"));
    // The same inner rectangle in pixels of ratio 1, each number halved.
    EXPECT_EQ(Pixels(button->grab().toImage()).copy(12, 6, 104, 19), FilePixels("bmp/Command14.png").copy(12, 6, 104, 19));
    menu->setScreen(sharp_);
    EXPECT_EQ(Pixels(panel(1)->pixmap().toImage()), FilePixels("bmp/begin1@2x.bmp"));
    EXPECT_EQ(button->size(), QSize(128, 31));
}

TEST_F(SharpTest, GameBackgroundAndStartButtonAreSharpAndFollowTheScreen) {
    QMainWindow screen;
    auto* area = new QWidget;
    screen.setCentralWidget(area);
    screen.resize(600, 400);
    auto* start = new StartButton(area);
    start->move(300, 300);
    TileBackground(&screen, LoadPictureHolder(&screen, QStringLiteral("bmp/blue.bmp")));
    screen.show();
    const QImage blue2 = FilePixels("bmp/blue@2x.bmp");
    QImage shot = Pixels(area->grab().toImage());
    ASSERT_EQ(shot.size(), QSize(1200, 800));
    // The tile is 512 pixels wide and high here. 511 and 513 lie on either side of the first seam,
    // where 513 must show column 1 of the tile again; (1100, 700) lies in a later tile both ways,
    // at (76, 188).
    for (const QPoint at : {QPoint(3, 7), QPoint(511, 100), QPoint(513, 300), QPoint(1100, 700)})
        EXPECT_EQ(shot.pixel(at), blue2.pixel(at.x() % 512, at.y() % 512)) << at.x() << "," << at.y();
    EXPECT_GT(UnevenBlocks(Pixels(start->grab().toImage())), 0.05) << "the start button drawn in pixels";

    screen.setScreen(plain_);
    const QImage blue1 = FilePixels("bmp/blue.bmp");
    shot = Pixels(area->grab().toImage());
    ASSERT_EQ(shot.size(), QSize(600, 400));
    // Now the tile is 256 pixels, so the points on either side of the seam are 255 and 257, and
    // (590, 390) falls on (78, 134).
    for (const QPoint at : {QPoint(3, 7), QPoint(255, 100), QPoint(257, 300), QPoint(590, 390)})
        EXPECT_EQ(shot.pixel(at), blue1.pixel(at.x() % 256, at.y() % 256)) << at.x() << "," << at.y();
    EXPECT_EQ(start->grab().toImage().size(), QSize(56, 55));
}

TEST_F(SharpTest, WindowIconAtRatio2IsTheIconDrawnAtTwiceTheSize) {
    app::ApplyDesktopIdentity();
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 24, 32, 64, 128, 256}) {
        const QImage shown = icon.pixmap(QSize(size, size), 2.0).toImage();
        // The single argument for %2 fills both places: size 16 at ratio 2 looks for the file
        // under 32x32, and 256 for the one under 512x512.
        const QString file = QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png")
                                 .arg(QCoreApplication::applicationDirPath())
                                 .arg(2 * size)
                                 .arg(QLatin1String(KESTROVA_APP_ID));
        EXPECT_EQ(shown.size(), QSize(2 * size, 2 * size)) << size;
        // ARGB32 rather than Pixels, so that the transparent parts of the icon are compared too. A
        // missing file loads as a null image and fails the comparison.
        QImage drawn = shown.convertToFormat(QImage::Format_ARGB32);
        drawn.setDevicePixelRatio(1);
        EXPECT_EQ(drawn, QImage(file).convertToFormat(QImage::Format_ARGB32))
            << size << ": not the " << 2 * size << " drawing";
    }
}

}  // namespace
}  // namespace kestrova::gui
