// The splash's fan of lines and click, and the closing screen's blinds.
#include "ShellFixture.h"

#include "app/App.h"
#include "gui/screens/FrmEnd.h"
#include "gui/screens/FrmFirst.h"
#include "gui/widgets/SplashReveal.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;
namespace {

// The part of the splash window that the picture covers.
bool ShowsPicture(const QImage& canvas, const QImage& picture) {
    // Compares just the overlap: the splash is one pixel narrower and one taller than its picture,
    // 484x363 against 485x362, so 484x362 are compared. The picture is converted first, because
    // images of different formats do not compare equal.
    const int w = std::min(canvas.width(), picture.width());
    const int h = std::min(canvas.height(), picture.height());
    return canvas.copy(0, 0, w, h) == picture.convertToFormat(canvas.format()).copy(0, 0, w, h);
}

TEST(SplashRevealTest, EndsWithThePictureAndLetsEventsRunBeforeEveryColumn) {
    // A small picture with a pattern that any wrong pixel would break.
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    // One narrower and one taller than the picture, the same relation as on the real splash.
    QImage canvas(36, 24, QImage::Format_RGB32);
    const QColor background(255, 128, 0);
    canvas.fill(background);
    int breaks = 0;
    int columns = 0;
    SplashRevealHooks hooks;
    hooks.betweenColumns = [&] { ++breaks; return true; };
    // Checks the order as well: the number passed must equal the count so far, so columns come as
    // 0, 1, 2 with none left out or repeated.
    hooks.columnDrawn = [&](int x) { EXPECT_EQ(x, columns); ++columns; };
    EXPECT_TRUE(SplashReveal(canvas, picture, QPoint(37, 26), QPoint(0, 0), background, hooks));
    EXPECT_EQ(breaks, 38);  // columns 0 to W, both ends included
    EXPECT_EQ(columns, 38);
    EXPECT_TRUE(ShowsPicture(canvas, picture));
}

TEST(SplashRevealTest, StopsBetweenColumnsWhenAsked) {
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QImage canvas(20, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    int columns = 0;
    SplashRevealHooks hooks;
    // Asked before each column, the first included: with columns 0 to 4 drawn the count is 5, the
    // answer turns false and column 5 is not begun.
    hooks.betweenColumns = [&] { return columns < 5; };
    hooks.columnDrawn = [&](int) { ++columns; };
    EXPECT_FALSE(SplashReveal(canvas, picture, QPoint(20, 13), QPoint(0, 0), Qt::white, hooks));
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(canvas.pixel(2, 2), QColor(Qt::blue).rgb());
    EXPECT_EQ(canvas.pixel(12, 2), QColor(Qt::white).rgb()) << "columns after the stop stay undrawn";
}

TEST_F(ShellTest, SplashFirstTickRevealsThePictureThenHandsOver) {
    // A QPointer turns null when the splash is deleted, which lets the test tell closed from
    // deleted.
    QPointer<FrmFirst> splash = qobject_cast<FrmFirst*>(Open(ScreenId::frmFirst));
    ASSERT_NE(splash, nullptr);
    ASSERT_FALSE(splash->Picture().isNull()) << "bmp/first.bmp beside the test";
    EXPECT_EQ(splash->Picture().size(), QSize(485, 362));
    EXPECT_EQ(splash->size(), QSize(484, 363));
    EXPECT_EQ(splash->Timer1().interval(), 1000);
    EXPECT_EQ(splash->Canvas().pixel(100, 100), qRgb(255, 128, 0)) << "orange before the reveal";

    splash->Tick();
    ASSERT_FALSE(splash.isNull()) << "closed, deleted only later";
    // One more than the picture's width of 485, as columns 0 to 485 are drawn.
    EXPECT_EQ(splash->ColumnsDrawn(), 486);
    EXPECT_TRUE(ShowsPicture(splash->Canvas(), splash->Picture()));
    FlushDeletes();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(Visible(), QStringList{"frmBegin"});
    EXPECT_TRUE(screens().menuHandedOver);
}

TEST_F(ShellTest, SplashClickBeforeTheTickShowsTheWholePictureAndTheMenu) {
    QPointer<FrmFirst> splash = qobject_cast<FrmFirst*>(screens().OpenOrShow(ScreenId::frmFirst));
    ASSERT_TRUE(splash->Timer1().isActive());
    splash->Click();
    // A timer left running could tick into a splash that has already handed over.
    EXPECT_FALSE(splash->Timer1().isActive());
    EXPECT_TRUE(ShowsPicture(splash->Canvas(), splash->Picture()));
    // The picture is put up in one go, so the column counter stays at 0.
    EXPECT_EQ(splash->ColumnsDrawn(), 0);
    EXPECT_TRUE(screens().menuHandedOver);
    FlushDeletes();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(Visible(), QStringList{"frmBegin"});
}

TEST_F(ShellTest, SplashKeysSkipAsAClickDoes) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
        // The splash of the pass before was flushed away at its end, so a new one is made for each
        // key.
        QPointer<FrmFirst> splash = qobject_cast<FrmFirst*>(screens().OpenOrShow(ScreenId::frmFirst));
        ASSERT_NE(splash, nullptr);
        QTest::keyClick(splash, key);
        EXPECT_FALSE(splash->Timer1().isActive()) << key;
        EXPECT_TRUE(ShowsPicture(splash->Canvas(), splash->Picture())) << key;
        FlushDeletes();
        EXPECT_TRUE(splash.isNull()) << key;
    }
}

TEST_F(ShellTest, SplashClickDuringTheRevealStopsItAfterTheCurrentColumnAndHandsOverOnce) {
    int menusMade = 0;
    RegisterScreens();
    // Registered after the usual screens, so this factory is the one that serves frmBegin and its
    // count shows how often the menu was made.
    screens().Register(ScreenId::frmBegin, [&menusMade] {
        ++menusMade;
        return StandIn(QStringLiteral("frmBegin"));
    });
    QPointer<FrmFirst> splash = qobject_cast<FrmFirst*>(Open(ScreenId::frmFirst));
    ASSERT_NE(splash, nullptr);
    int lastColumn = -1;
    QObject::connect(splash, &FrmFirst::ColumnDrawn, splash, [&](int column) {
        lastColumn = column;
        if (column == 5) {  // the player clicks while column 5 is being drawn
            const QPointF at(100, 100);
            // Posted, not sent: the click waits in the queue until the reveal lets events run
            // before column 6. Column 5 is therefore finished and 6 is not begun. The queue takes
            // ownership of the event.
            QCoreApplication::postEvent(splash, new QMouseEvent(QEvent::MouseButtonRelease, at, splash->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
    });
    splash->Tick();
    EXPECT_EQ(lastColumn, 5);
    // The click and the end of Tick both lead to the menu; a count of one shows that the handover
    // happened once.
    EXPECT_EQ(menusMade, 1);
    EXPECT_TRUE(screens().menuHandedOver);
    FlushDeletes();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(Visible(), QStringList{"frmBegin"});
}

TEST_F(ShellTest, SplashClosedByTheSystemStillHandsOverToTheMenu) {
    Open(ScreenId::frmFirst);
    Run("closebox frmFirst");
    EXPECT_EQ(Visible(), QStringList{"frmBegin"});
    EXPECT_TRUE(screens().menuHandedOver);
}

TEST_F(ShellTest, ClosingScreenRefusesAClose) {
    Open(ScreenId::frmEnd);
    Run("closebox frmEnd");
    EXPECT_EQ(Visible(), QStringList{"frmEnd"});
}

class BlindsTest : public ShellTest {
protected:
    FrmEnd* End() {
        auto* end = qobject_cast<FrmEnd*>(Open(ScreenId::frmEnd));
        // EXPECT, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(end, nullptr);
        return end;
    }
    // The wipe canvas is 403 high and the picture 406, so the last three rows of the picture are
    // cut off.
    static QImage Target(FrmEnd* end) { return end->Picture().copy(0, 0, 542, 403); }
};

TEST_F(BlindsTest, ScreenHoldsThePictureBehindAnEmptyDrawingArea) {
    FrmEnd* end = End();
    EXPECT_EQ(end->size(), QSize(548, 408));
    EXPECT_EQ(end->Picture().size(), QSize(542, 406));
    EXPECT_EQ(end->WipeCanvas().size(), QSize(542, 403));
    EXPECT_EQ(end->Timer1().interval(), 200);
    EXPECT_EQ(end->Timer2().interval(), 250);
    const QRgb face = end->palette().color(QPalette::Button).rgb();
    // Nothing is drawn yet: the middle of the canvas still shows the button face.
    EXPECT_EQ(end->WipeCanvas().pixel(270, 200), face);
    EXPECT_EQ(fakes().music.commands, QStringList{QStringLiteral("play wav/end.mid")});
}

TEST_F(BlindsTest, StripsWidenEachTickAndMeetAtTheTenth) {
    FrmEnd* end = End();
    const QRgb face = end->palette().color(QPalette::Button).rgb();
    end->BlindsWipe();
    // One tick widens a strip by 542 / 200 = 2.71. Strips start 27.1 apart, so 20 of them span the
    // canvas, and they meet when the width reaches 27.1, at tick ten.
    EXPECT_FLOAT_EQ(end->WipeWidth(), 542.0f / 200.0f);
    // Strip i starts at i * 27.1 and is 2.71 wide.
    EXPECT_EQ(end->WipeCanvas().pixel(1, 100), end->Picture().pixel(1, 100));
    // 28 lies in strip 1, which covers 27.1 to 29.81; 15 lies in the gap after strip 0, which ends
    // at 2.71.
    EXPECT_EQ(end->WipeCanvas().pixel(28, 100), end->Picture().pixel(28, 100));
    EXPECT_EQ(end->WipeCanvas().pixel(15, 100), face);
    // Nine ticks make strips 24.39 wide and leave gaps of 2.71.
    for (int tick = 2; tick <= 9; ++tick) end->BlindsWipe();
    EXPECT_NE(end->WipeCanvas(), Target(end)) << "not yet complete after nine ticks";
    end->BlindsWipe();
    EXPECT_EQ(end->WipeCanvas(), Target(end)) << "complete after ten ticks";
    end->BlindsWipe();
    EXPECT_EQ(end->WipeCanvas(), Target(end)) << "later ticks repaint it unchanged";
}

}  // namespace
}  // namespace kestrova::gui
