// The screens on the display they are opened on: a titled screen larger than
// the free area shrinks to fit it, with every control inside it and every
// grid cell struck where it is drawn; one that fits stays as it was built.
// Run on a 1280 x 1024 display and again on one of 1024 x 600.
#include "ShellFixture.h"

#include "app/App.h"
#include "gui/widgets/CellGrid.h"
#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;
namespace {

TEST(FitScaleTest, AWindowShrinksOnlyAsFarAsItsFreeAreaMakesItNeed) {
    const QMargins frame(2, 30, 2, 2);
    struct Case {
        const char* what;
        QSize full;
        QRect freeArea;
        double scale;
    };
    const Case cases[] = {
        {"fits as it is", QSize(696, 688), QRect(0, 0, 1280, 1024), 1.0},
        {"fits to the pixel", QSize(696, 688), QRect(0, 0, 700, 720), 1.0},
        {"one pixel too tall", QSize(696, 688), QRect(0, 0, 700, 719), 687.0 / 688},
        {"too tall: the frame keeps its size", QSize(696, 688), QRect(0, 32, 1024, 568), 536.0 / 688},
        {"too wide", QSize(924, 400), QRect(0, 0, 800, 1024), 796.0 / 924},
        {"both: the tighter way wins", QSize(800, 600), QRect(0, 0, 600, 600), 596.0 / 800},
        {"never below the smallest fit", QSize(924, 688), QRect(0, 0, 200, 200), kSmallestFit},
        {"no free area known", QSize(924, 688), QRect(), 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FitScale(c.full, frame, c.freeArea), c.scale) << c.what;
}

class SmallScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterScreens();  // the real games
    }

    // Opened and shown, with the frame the platform gives it.
    QWidget* Shown(ScreenId id) {
        QWidget* w = Open(id);
        EXPECT_TRUE(w && QTest::qWaitForWindowExposed(w)) << NameOf(id).toStdString();
        QCoreApplication::processEvents();
        return w;
    }
    void Forget() {
        screens().DestroyAll();
        FlushDeletes();
    }

    // The controls of a window that are shown with it: hidden panels count,
    // the hidden picture holders do not.
    static std::vector<QWidget*> Controls(QWidget* window) {
        std::vector<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->window() == window && !w->isHidden()) controls.push_back(w);
        return controls;
    }
    static QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }
};

const ScreenId kTitled[] = {ScreenId::frmBegin, ScreenId::frm77,    ScreenId::form5,    ScreenId::Form6,
                            ScreenId::frmHelp,  ScreenId::frmH77,   ScreenId::frmH99f5, ScreenId::frmH99net};
const ScreenId kGames[] = {ScreenId::frm77, ScreenId::form5, ScreenId::Form6};

TEST_F(SmallScreenTest, EveryScreenFitsTheFreeAreaWithEveryControlInside) {
    for (ScreenId id : {ScreenId::frmFirst, ScreenId::frmBegin, ScreenId::frm77, ScreenId::form5, ScreenId::Form6,
                        ScreenId::frmHelp, ScreenId::frmH77, ScreenId::frmH99f5, ScreenId::frmH99net,
                        ScreenId::frmNoStart, ScreenId::frmEnd}) {
        const std::string name = NameOf(id).toStdString();
        QWidget* w = Shown(id);
        ASSERT_NE(w, nullptr) << name;
        const QRect free = w->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(w->frameGeometry())) << name << ": frame " << w->frameGeometry().x() << ","
                                                       << w->frameGeometry().y() << " " << w->frameGeometry().width()
                                                       << "x" << w->frameGeometry().height();
        // Shrunk only when it had to be, and then no further than needed.
        const QMargins frame = FrameMargins(w);
        const bool fitsAsBuilt = free.width() >= FullWindowSize(w).grownBy(frame).width() &&
                                 free.height() >= FullWindowSize(w).grownBy(frame).height();
        if (fitsAsBuilt) {
            EXPECT_EQ(WindowScale(w), 1.0) << name;
            EXPECT_EQ(w->size(), FullWindowSize(w)) << name;
        } else {
            EXPECT_LT(WindowScale(w), 1.0) << name;
            const QSize outer = w->frameGeometry().size();
            EXPECT_TRUE(outer.width() >= free.width() - 12 || outer.height() >= free.height() - 12)
                << name << ": shrunk further than it needed";
        }
        for (QWidget* c : Controls(w))
            EXPECT_TRUE(w->rect().contains(InWindow(c)))
                << name << " " << c->objectName().toStdString() << " " << c->metaObject()->className();
        Forget();
    }
}

// Every cell of both grids of every game, clicked at its centre through the
// window, reports itself: at the display's own fit and at a row of scales.
TEST_F(SmallScreenTest, AClickOnACellCentreStrikesThatCellAtEveryScale) {
    for (ScreenId id : kGames) {
        QWidget* w = Shown(id);
        ASSERT_NE(w, nullptr);
        const double own = WindowScale(w);
        for (double scale : {own, 1.0, 0.85, 0.7, 0.55, kSmallestFit}) {
            ScaleWindow(w, scale);
            QCoreApplication::processEvents();
            const std::string what = NameOf(id).toStdString() + " at " + std::to_string(scale);
            for (const char* prefix : {"lblCube1", "lblCube"}) {
                auto* grid = Child<CellGrid>(w, QLatin1String(prefix) + QStringLiteral("Grid"));
                ASSERT_NE(grid, nullptr) << what;
                QSignalSpy struck(grid, &CellGrid::cellClicked);
                const int first = id == ScreenId::frm77 ? 1 : 0;
                const int last = id == ScreenId::frm77 ? 49 : 80;
                QRect previous;
                for (int cell = first; cell <= last; ++cell) {
                    CellLabel* label = grid->Cell(cell);
                    ASSERT_NE(label, nullptr) << what << " " << cell;
                    // Square cells, all of one size, sharing their border lines.
                    EXPECT_EQ(label->width(), label->height()) << what;
                    EXPECT_EQ(label->size(), grid->Cell(first)->size()) << what << " " << cell;
                    const QRect at = InWindow(label);
                    if (previous.isValid() && at.top() == previous.top()) {
                        EXPECT_EQ(at.left(), previous.right()) << what << " " << prefix << " " << cell;
                    }
                    previous = at;
                    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at.center());
                    ASSERT_EQ(struck.size(), cell - first + 1) << what << " " << prefix << " " << cell;
                    EXPECT_EQ(struck.last().at(0).toInt(), cell) << what << " " << prefix;
                }
            }
            for (QWidget* c : Controls(w)) EXPECT_TRUE(w->rect().contains(InWindow(c))) << what;
        }
        Forget();
    }
}

// A change of the free area (a panel that comes or goes) or a window shown
// again fits it anew and keeps its frame on the display.
TEST_F(SmallScreenTest, AnOpenWindowFollowsTheFreeAreaOfItsDisplay) {
    QWidget* w = Shown(ScreenId::form5);
    ASSERT_NE(w, nullptr);
    const double own = WindowScale(w);
    const QSize size = w->size();
    QScreen* screen = w->screen();
    const QRect free = screen->availableGeometry();

    ScaleWindow(w, 0.5);  // as it was on a smaller free area, and moved half off it
    w->move(free.x() + free.width() - w->width() / 2, free.y() + 10);
    emit screen->availableGeometryChanged(free);
    EXPECT_EQ(WindowScale(w), own);
    EXPECT_EQ(w->size(), size);
    EXPECT_TRUE(free.contains(w->frameGeometry()));

    w->hide();
    ScaleWindow(w, 0.5);
    w->show();
    EXPECT_EQ(WindowScale(w), own) << "shown again";
    EXPECT_EQ(w->size(), size);
}

// Scaling to 1 gives back every place, size and font exactly as built.
TEST_F(SmallScreenTest, BackAtFullSizeEveryControlIsAsBuilt) {
    for (ScreenId id : kTitled) {
        QWidget* w = Shown(id);
        ASSERT_NE(w, nullptr);
        ScaleWindow(w, 1.0);
        struct Seen {
            QRect geometry;
            QFont font;
            QString mask;
        };
        const auto look = [&] {
            std::map<const QWidget*, Seen> seen;
            for (QWidget* c : Controls(w))
                seen[c] = {c->geometry(), c->font(), QString::number(c->mask().rectCount())};
            return seen;
        };
        const auto built = look();
        const QSize size = w->size();
        const QVariant boxArea = w->property("boxArea");
        ScaleWindow(w, 0.6);
        ASSERT_NE(w->size(), size) << NameOf(id).toStdString();
        ScaleWindow(w, 1.0);
        EXPECT_EQ(w->size(), size) << NameOf(id).toStdString();
        EXPECT_EQ(w->property("boxArea"), boxArea) << NameOf(id).toStdString();
        const auto back = look();
        for (const auto& [c, was] : built) {
            const std::string what = NameOf(id).toStdString() + " " + c->objectName().toStdString();
            ASSERT_TRUE(back.count(c)) << what;
            EXPECT_EQ(back.at(c).geometry, was.geometry) << what;
            EXPECT_EQ(back.at(c).font, was.font) << what;
            EXPECT_EQ(back.at(c).mask, was.mask) << what;
        }
        Forget();
    }
}

// Text is set afresh in the smaller size; the round start button keeps its
// outline at its new size.
TEST_F(SmallScreenTest, FontsAndTheStartButtonShrinkWithTheWindow) {
    QWidget* w = Shown(ScreenId::form5);
    ASSERT_NE(w, nullptr);
    ScaleWindow(w, 1.0);
    auto* score = Child<QLabel>(w, QStringLiteral("Label6"));
    auto* start = Child(w, QStringLiteral("Picture1"));
    ASSERT_TRUE(score && start);
    const double points = score->font().pointSizeF();
    ScaleWindow(w, 0.5);
    EXPECT_DOUBLE_EQ(score->font().pointSizeF(), points * 0.5);
    EXPECT_NEAR(start->width(), 28, 1);
    EXPECT_NEAR(start->height(), 28, 1);
    EXPECT_EQ(start->mask(), RoundRectRegion(start->width(), start->height(), 50, 50));
    const QPoint corner = start->mapTo(w, QPoint(1, 1));
    int clicks = 0;
    QObject::connect(qobject_cast<QAbstractButton*>(start), &QAbstractButton::pressed, [&clicks] { ++clicks; });
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, corner);
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(clicks, 0) << "outside the outline";
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, start->mapTo(w, start->rect().center()));
    EXPECT_EQ(clicks, 1);
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, start->mapTo(w, start->rect().center()));
}

}  // namespace
}  // namespace kestrova::gui
