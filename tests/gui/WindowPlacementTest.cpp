// Where windows and message boxes go: frames centred on the display and kept
// reachable, boxes over the screen's box area and clear of its grids at every
// scale, the text of a box centred, the help heading's face, the application
// icon.
#include "ShellFixture.h"

#include "app/App.h"
#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fit.h"

#include "kestrova/BuildInfo.h"
#include "platform/MessageBoxDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;
namespace {

// CentredFramePosition centres on the whole display first and only then moves the frame into the
// free area, so a panel shifts a frame only when the centred place would leave that area. A frame
// larger than the free area keeps its top-left corner inside and runs over at the right or bottom.
TEST(WindowPlacementTest, TheFrameIsCentredAndKeptInsideTheFreeArea) {
    const QRect hd(0, 0, 1920, 1080);
    const QRect small(0, 0, 1024, 600);
    struct Case {
        const char* what;
        QRect display, freeArea;
        QSize frame;
        QPoint at;
    };
    // 800x630 on 1920x1080 gives (1920-800)/2 = 560 and (1080-630)/2 = 225. A 560 high frame on a
    // 600 high display would start at 20: a 32 pixel top panel moves it down to 32, and a free
    // area ending at 560 moves it up to 0, because 20+560 runs past the end. The 720 high frame
    // would start at -60 and is set to 27.
    const Case cases[] = {
        {"fits: centred on the display", hd, hd, QSize(800, 630), QPoint(560, 225)},
        {"a top panel leaves a fitting frame centred", hd, QRect(0, 32, 1920, 1048), QSize(800, 630), QPoint(560, 225)},
        {"pushed below a top panel", small, QRect(0, 32, 1024, 568), QSize(500, 560), QPoint(262, 32)},
        {"pushed above a bottom panel", small, QRect(0, 0, 1024, 560), QSize(500, 560), QPoint(262, 0)},
        {"taller than the free area: top inside", small, QRect(0, 27, 1024, 573), QSize(720, 720), QPoint(152, 27)},
        {"larger every way: top-left inside", small, small, QSize(1100, 700), QPoint(0, 0)},
        {"second display", QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024), QSize(600, 400),
         QPoint(2260, 312)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredFramePosition(c.display, c.freeArea, c.frame), c.at) << c.what;
}

TEST(WindowPlacementTest, ABoxSitsOverItsAreaAndNeverLeftOfIt) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect area;
        QSize frame;
        QPoint at;
    };
    // In the first row 1000+(300-200)/2 = 1050 and 200+(600-120)/2 = 440. A 340 wide box would
    // start at 980 and is held at 1000. In the last row the centred place (1850, 990) runs off the
    // display, so it becomes 1920-200 = 1720 and 1080-120 = 960: the display's edge wins over the
    // area's left edge at 1800.
    const Case cases[] = {
        {"centred on the area", QRect(1000, 200, 300, 600), QSize(200, 120), QPoint(1050, 440)},
        {"wider than the area: starts at its left", QRect(1000, 200, 300, 600), QSize(340, 120), QPoint(1000, 440)},
        {"kept on the display", QRect(1800, 900, 300, 300), QSize(200, 120), QPoint(1720, 960)},
    };
    for (const Case& c : cases) EXPECT_EQ(BoxPosition(c.area, c.frame, screen), c.at) << c.what;
}

// Answers the box that Show opens: inspect it, then press the button with that text.
Answer ShowAndAnswer(QWidget* parent, const QString& text, bool withCancel, const QString& press,
                     const std::function<void(QMessageBox*)>& inspect) {
    // Show blocks until the box is answered, so the work is done by a timer that is started
    // beforehand and fires inside the box's own event loop. After 300 polls of 10 ms, about three
    // seconds, without a visible modal box the test is marked as failed.
    int tries = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++tries > 300) {
                ADD_FAILURE() << "no box showed";
                poll.stop();
            }
            return;
        }
        // Stopped before the box is inspected, so that no later timeout can inspect or press it
        // again.
        poll.stop();
        inspect(box);
        // The text in press has to equal a button's text exactly; the click is what lets Show
        // return.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) b->click();
    });
    poll.start();
    return MessageBoxDialogs().Show(parent, text, withCancel);
}

TEST(MessageBoxTest, TextAndButtonsAreCentredOverTheBoxArea) {
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("两架飞机对战"));
    screen.resize(760, 600);
    screen.move(40, 60);
    const QRect area(440, 0, 320, 600);
    // The area is the right-hand 320 of the window's 760 pixels, in the widget's own coordinates,
    // so centring on the area and centring on the window give clearly different places.
    screen.setProperty("boxArea", area);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    const Answer answer = ShowAndAnswer(&screen, QStringLiteral("请点开始开始本局游戏"), true, QStringLiteral("取消"),
                                        [&](QMessageBox* box) {
        auto* label = Child<QLabel>(box, QStringLiteral("qt_msgbox_label"));
        // A failing ASSERT leaves only this lambda. ShowAndAnswer still presses the button
        // afterwards, so the box closes and the test goes on.
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        const int labelCentre = label->mapTo(box, label->rect().center()).x();
        EXPECT_NEAR(labelCentre, box->width() / 2, 1) << "no room kept for an icon";
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(buttons->centerButtons());
        const QRect onScreen(screen.mapToGlobal(area.topLeft()), area.size());
        const QRect frame = box->frameGeometry();
        EXPECT_GE(frame.left(), onScreen.left()) << "clear of the grids on the left";
        // A box wider than the area starts at its left edge instead of being centred, so the
        // horizontal centre is checked only for a box that fits.
        if (frame.width() <= area.width()) {
            EXPECT_NEAR(frame.center().x(), onScreen.center().x(), 1);
        }
        EXPECT_NEAR(frame.center().y(), onScreen.center().y(), 1);
    });
    EXPECT_EQ(answer, Answer::Cancel);
    EXPECT_EQ(ShowAndAnswer(&screen, QStringLiteral("恭喜你，你赢了本局"), false, QStringLiteral("确定"),
                            [](QMessageBox*) {}),
              Answer::Ok);
}

// At full size and shrunk to fit a small display (Fit.h), a box stands clear
// of the grids and on the display.
TEST_F(ShellTest, EveryGameKeepsItsBoxAreaClearOfItsGrids) {
    RegisterScreens();  // the real games
    for (ScreenId id : {ScreenId::frm77, ScreenId::form5, ScreenId::Form6}) {
        QWidget* w = Open(id);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const double own = WindowScale(w);
        for (double scale : {1.0, own, 0.75, kSmallestFit}) {
            ScaleWindow(w, scale);
            const std::string what = NameOf(id).toStdString() + " at " + std::to_string(scale);
            const QRect area = w->property("boxArea").toRect();
            ASSERT_FALSE(area.isEmpty()) << what;
            EXPECT_TRUE(w->rect().contains(area)) << what;
            // Checked at full size only, because the area shrinks together with the window.
            if (scale == 1.0) {
                EXPECT_GE(area.width(), 250) << "room for a box: " << what;
            }
            std::vector<QRect> cells;
            for (QWidget* cell : w->findChildren<QWidget*>()) {
                if (!cell->objectName().startsWith(QStringLiteral("lblCube"))) continue;
                const QRect at(cell->mapTo(w, QPoint(0, 0)), cell->size());
                EXPECT_FALSE(at.intersects(area)) << what << " " << cell->objectName().toStdString();
                // Kept in global coordinates, since the box's frame geometry is global too; the
                // check against the area above uses the window's own.
                cells.push_back(QRect(w->mapToGlobal(at.topLeft()), at.size()));
            }
            // At least 98 cells have to be found; otherwise a changed name prefix would leave the
            // list empty and the overlap checks would pass without comparing anything.
            EXPECT_GE(cells.size(), 2u * 49) << what;
            ShowAndAnswer(w, QStringLiteral("本局你获胜"), true, QStringLiteral("确定"), [&](QMessageBox* box) {
                const QRect frame = box->frameGeometry();
                EXPECT_TRUE(w->screen()->availableGeometry().contains(frame)) << what;
                for (const QRect& cell : cells) ASSERT_FALSE(frame.intersects(cell)) << what;
            });
        }
        screens().DestroyAll();
        FlushDeletes();
    }
}

TEST_F(ShellTest, TheHelpHeadingIsHeavierAndLargerThanTheTextBelowIt) {
    QWidget* help = Open(ScreenId::frmHelp);
    auto* heading = Child<QLabel>(help, QStringLiteral("Label1"));
    auto* text = Child(help, QStringLiteral("Label2"));
    ASSERT_TRUE(heading && text);
    // QFontInfo describes the font that was really matched, not the one asked for, so the test can
    // tell whether the heading's face is installed. The family may be reported under its Chinese
    // or its Latin name; with any other face the heading has to be at least bold.
    const QFontInfo head(heading->font());
    const QFontInfo body(text->font());
    const bool lishu = head.family() == QStringLiteral("隶书") || head.family() == QStringLiteral("LiSu");
    if (!lishu) {
        EXPECT_GE(head.weight(), QFont::Bold) << head.family().toStdString();
    }
    EXPECT_GT(head.pixelSize(), body.pixelSize());
}

TEST(DesktopIdentityTest, EveryWindowGetsTheIconAndTheDesktopEntryIsNamed) {
    ApplyDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(KESTROVA_APP_ID));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256, 512}) EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    QWidget window;
    // A window without an icon of its own reports the application's; equal cache keys show that it
    // is the same icon.
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
}

}  // namespace
}  // namespace kestrova::gui
