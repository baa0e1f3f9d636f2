/*
 * Checks the board parts as the player meets them: a grid of cells and the crosses of buttons that
 * move the aircraft. Marks go in through ShowCell and are read back from the painted image or from
 * the cell's label; clicks go in through the mouse and come out as signals caught by a spy. Child
 * widgets are found by object name, so the names are part of what is tested. The grids are made
 * without a parent, so a unique_ptr in the test has to own them.
 */
#include "ScreenDriver.h"

#include "gui/widgets/CellGrid.h"
#include "gui/widgets/PlacementCross.h"
#include "gui/widgets/PlacementCrossPair.h"
#include "gui/widgets/CellLabel.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

class BoardWidgets : public ::testing::Test {
protected:
    void SetUp() override { TestServices().Reset(); }
};

// Shared by the tests that loop over the marks; a mark missing from this list is not tested for a
// colour of its own.
const CellMark kMarks[] = {CellMark::Unmarked,   CellMark::Intact, CellMark::StruckHead,
                           CellMark::StruckBody, CellMark::Missed, CellMark::Revealed};

// What a cell of the grid shows in its middle, read back from the painting.
QColor PaintedColour(CellGrid& grid, int cell) {
    // Reads the centre pixel of the rendered grid. This suits cells without a caption; text drawn
    // in the middle could cover the ground colour.
    const QImage image = grid.grab().toImage();
    return image.pixelColor(grid.Cell(cell)->geometry().center());
}

TEST_F(BoardWidgets, EveryMarkPaintsAColourOfItsOwn) {
    std::unique_ptr<CellGrid> owner(CellGrid::TwoAircraftGrid(QStringLiteral("lblCube"), 31, nullptr));
    CellGrid& grid = *owner;
    // Both loops count up from 10, so the six marks sit on cells 11 to 16 and are read back in the
    // order they were set.
    int cell = 10;
    for (CellMark mark : kMarks) grid.ShowCell(++cell, mark);
    cell = 10;
    for (CellMark mark : kMarks) {
        const QColor painted = PaintedColour(grid, ++cell);
        EXPECT_EQ(painted, MarkColour(MarkPalette::TwoAircraft, mark)) << int(mark);
        int same = 0;
        // The mark itself is counted, so 1 means that no other mark shares the colour.
        for (CellMark other : kMarks) same += MarkColour(MarkPalette::TwoAircraft, other) == painted;
        EXPECT_EQ(same, 1) << "mark " << int(mark) << " shares its colour";
    }
}

TEST_F(BoardWidgets, EachGameHasItsMarkColours) {
    struct Case {
        MarkPalette palette;
        CellMark mark;
        QColor colour;
    };
    // Heads and bodies share red in the one-aircraft game; the two-aircraft game tells them apart,
    // purple against red. Unmarked has no row because its colour comes from the palette.
    const Case cases[] = {
        {MarkPalette::OneAircraft, CellMark::Intact, QColor(0, 0, 255)},
        {MarkPalette::OneAircraft, CellMark::StruckHead, QColor(255, 0, 0)},
        {MarkPalette::OneAircraft, CellMark::StruckBody, QColor(255, 0, 0)},
        {MarkPalette::OneAircraft, CellMark::Missed, QColor(0, 255, 0)},
        {MarkPalette::OneAircraft, CellMark::Revealed, QColor(0, 192, 192)},
        {MarkPalette::TwoAircraft, CellMark::Intact, QColor(50, 150, 0)},
        {MarkPalette::TwoAircraft, CellMark::StruckHead, QColor(80, 50, 150)},
        {MarkPalette::TwoAircraft, CellMark::StruckBody, QColor(255, 0, 0)},
        {MarkPalette::TwoAircraft, CellMark::Missed, QColor(0, 255, 255)},
        {MarkPalette::TwoAircraft, CellMark::Revealed, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkColour(c.palette, c.mark), c.colour) << int(c.mark);
}

TEST_F(BoardWidgets, AnEmptyCellTakesTheSystemsButtonFace) {
    // The palette is shared by the whole application, so it is put back at the end; later tests
    // would otherwise paint with the odd colour.
    const QPalette saved = QApplication::palette();
    QPalette odd = saved;
    odd.setColor(QPalette::Button, QColor(12, 34, 56));
    QApplication::setPalette(odd);
    std::unique_ptr<CellGrid> owner(CellGrid::TwoAircraftGrid(QStringLiteral("lblCube"), 31, nullptr));
    CellGrid& grid = *owner;
    EXPECT_EQ(PaintedColour(grid, 40), QColor(12, 34, 56));
    // Marked and then cleared: the cell has to return to the button face and keep no trace of the
    // mark.
    grid.ShowCell(40, CellMark::Missed);
    grid.ShowCell(40, CellMark::Unmarked);
    EXPECT_EQ(PaintedColour(grid, 40), QColor(12, 34, 56));
    for (CellMark mark : kMarks) {
        if (mark != CellMark::Unmarked) {
            EXPECT_NE(MarkColour(MarkPalette::TwoAircraft, mark), QColor(12, 34, 56)) << "fixed, whatever the face";
        }
    }
    QApplication::setPalette(saved);
}

TEST_F(BoardWidgets, GridCellsAreNamedSquareAndShareTheirBorders) {
    CellGrid& grid = *CellGrid::TwoAircraftGrid(QStringLiteral("lblCube1"), 31, nullptr);
    std::unique_ptr<CellGrid> owner(&grid);
    // Names end in the cell number: row 1 is 0 to 8, and the top row starts at 8 * 9 = 72.
    auto* bottomLeft = Child<CellLabel>(&grid, QStringLiteral("lblCube1_0"));
    auto* bottomRight = Child<CellLabel>(&grid, QStringLiteral("lblCube1_8"));
    auto* topLeft = Child<CellLabel>(&grid, QStringLiteral("lblCube1_72"));
    auto* next = Child<CellLabel>(&grid, QStringLiteral("lblCube1_1"));
    ASSERT_TRUE(bottomLeft && bottomRight && topLeft && next);
    EXPECT_EQ(grid.findChildren<CellLabel*>().size(), 81);
    EXPECT_EQ(bottomLeft->width(), bottomLeft->height());
    EXPECT_EQ(bottomLeft->lineWidth(), 1);
    EXPECT_EQ(bottomLeft->x(), 0);
    EXPECT_EQ(bottomLeft->geometry().bottom(), grid.height() - 1);  // row 1 at the bottom
    EXPECT_EQ(topLeft->y(), 0);
    EXPECT_EQ(bottomRight->geometry().right(), grid.width() - 1);
    // Neighbours overlap by one pixel, so nine cells of width w span 9 * (w - 1) + 1: cells 10
    // wide would fill 82, not 90. Without the overlap the lines between cells would be double.
    EXPECT_EQ(next->x(), bottomLeft->geometry().right());  // one line between neighbours
}

TEST_F(BoardWidgets, GridPaintsMarksCaptionsAndReportsClicks) {
    CellGrid& grid = *CellGrid::TwoAircraftGrid(QStringLiteral("lblCube"), 31, nullptr);
    std::unique_ptr<CellGrid> owner(&grid);
    // The third argument is the aircraft's number, written as the caption; 0 gives no text. A
    // struck head keeps its number.
    grid.ShowCell(76, CellMark::Intact, 1);
    grid.ShowCell(31, CellMark::StruckHead, 2);
    grid.ShowCell(40, CellMark::Missed, 0);
    EXPECT_EQ(grid.Cell(76)->text(), QStringLiteral("1号"));
    EXPECT_EQ(grid.Cell(31)->text(), QStringLiteral("2号"));
    EXPECT_EQ(grid.Cell(40)->text(), QString());
    EXPECT_EQ(grid.Cell(76)->Background(), QColor(50, 150, 0));
    EXPECT_EQ(grid.Cell(31)->Background(), QColor(80, 50, 150));
    EXPECT_EQ(grid.Cell(40)->Background(), QColor(0, 255, 255));
    grid.ShowCell(81, CellMark::Missed);  // off the grid: ignored
    // Cell() answers null off the grid, so a caller with an unchecked number has to test the
    // result.
    EXPECT_EQ(grid.Cell(81), nullptr);

    QSignalSpy clicks(&grid, &CellGrid::cellClicked);
    QTest::mouseClick(grid.Cell(57), Qt::LeftButton);
    QTest::mouseClick(grid.Cell(3), Qt::RightButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 57);
}

TEST_F(BoardWidgets, CrossButtonsSitAroundTheLargerRotateButton) {
    for (int n : {1, 2}) {
        PlacementCross cross(n, PlacementCross::TwoAircraftLayout(n));
        const QString s = QString::number(n);
        // The object names are looked up exactly as the cross sets them, Dowm included; changing
        // one there makes the lookup fail here.
        auto* up = Child<QPushButton>(&cross, QStringLiteral("Up") + s);
        auto* forth = Child<QPushButton>(&cross, QStringLiteral("Forth") + s);
        auto* down = Child<QPushButton>(&cross, QStringLiteral("Dowm") + s);
        auto* back = Child<QPushButton>(&cross, QStringLiteral("Back") + s);
        auto* round = Child<QPushButton>(&cross, QStringLiteral("Round") + s);
        ASSERT_TRUE(up && forth && down && back && round);
        EXPECT_TRUE(up->text().isEmpty() && round->text().isEmpty());
        EXPECT_GT(round->width(), up->width());
        EXPECT_LT(up->geometry().bottom(), round->y());
        EXPECT_GT(down->y(), round->geometry().bottom());
        EXPECT_LT(back->geometry().right(), round->x());
        EXPECT_GT(forth->x(), round->geometry().right());
        bool titled = false;
        // One label has to carry the title and the others may say something else, so the matches
        // are gathered with |=.
        for (QLabel* l : cross.findChildren<QLabel*>()) titled |= l->text() == QStringLiteral("移动") + s + QStringLiteral("号");
        EXPECT_TRUE(titled);

        QSignalSpy actions(&cross, &PlacementCross::actionClicked);
        const std::pair<QPushButton*, PlacementAction> presses[] = {
            {round, PlacementAction::Rotate}, {up, PlacementAction::MoveUp}, {forth, PlacementAction::MoveRight},
            {down, PlacementAction::MoveDown}, {back, PlacementAction::MoveLeft}};
        for (const auto& [button, action] : presses) {
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_FALSE(actions.isEmpty());
            // Taken out of the spy, so a later button that sends nothing finds it empty and stops
            // the test.
            const QList<QVariant> args = actions.takeLast();
            EXPECT_EQ(args.at(0).toInt(), n);
            EXPECT_EQ(args.at(1).value<PlacementAction>(), action);
            EXPECT_EQ(cross.Button(action), button);
        }
    }
}

// The border of every cell is one colour, the dark marks' included, so the
// grid's lines and its outer edge stay whole; only the captions turn white.
TEST_F(BoardWidgets, DarkMarksKeepTheBorderAndWhitenOnlyTheirCaption) {
    struct Case {
        const char* name;
        MarkPalette palette;
        CellMark mark;
    };
    const Case dark[] = {{"blue", MarkPalette::OneAircraft, CellMark::Intact},
                         {"red", MarkPalette::OneAircraft, CellMark::StruckHead},
                         {"green", MarkPalette::TwoAircraft, CellMark::Intact},
                         {"purple", MarkPalette::TwoAircraft, CellMark::StruckHead},
                         {"black", MarkPalette::TwoAircraft, CellMark::Revealed}};
    for (const Case& c : dark) {
        SCOPED_TRACE(c.name);
        const GridGeometry& geometry = c.palette == MarkPalette::OneAircraft ? kGrid7 : kGrid9;
        std::unique_ptr<CellGrid> owner(new CellGrid(geometry, QStringLiteral("lblCube"), 31, c.palette, nullptr));
        CellGrid& grid = *owner;
        // The bottom-left cell, on the grid's outer edge, and one in the middle.
        const int corner = geometry.firstCell;
        // Size / 2 rounds down, so this is column and row 4 on 7x7, cell 25, and column and row 5
        // on 9x9, cell 40.
        const int middle = geometry.CellOf(geometry.size / 2 + 1, geometry.size / 2 + 1);
        grid.ShowCell(corner, c.mark, 1);
        grid.ShowCell(middle, c.mark);
        const QImage image = grid.grab().toImage();
        const QColor line = grid.Cell(corner)->palette().color(QPalette::WindowText);
        for (int cell : {corner, middle}) {
            const QRect at = grid.Cell(cell)->geometry();
            // The middle of each side, for the corner cell and for one surrounded by neighbours,
            // whose borders share the same pixels.
            for (QPoint edge : {QPoint(at.left(), at.center().y()), QPoint(at.right(), at.center().y()),
                                QPoint(at.center().x(), at.top()), QPoint(at.center().x(), at.bottom())}) {
                EXPECT_EQ(image.pixelColor(edge), line) << cell << " at " << edge.x() << "," << edge.y();
            }
        }
        int whiteInk = 0;
        // Two pixels in from each side, so the border cannot be taken for ink. Lightness runs to
        // 255; above 200 passes as white, which allows for smoothed edges of the glyphs.
        const QRect caption = grid.Cell(corner)->geometry().adjusted(2, 2, -2, -2);
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                whiteInk += image.pixelColor(x, y).lightness() > 200;
        EXPECT_GT(whiteInk, 0) << "the caption reads white on the dark mark";
    }
}

TEST_F(BoardWidgets, LockedCrossesGreyTheirButtonsAndARefusalSaysSo) {
    PlacementCrossPair pair;
    pair.show();
    // The pair has to be on screen for the refusals below, where the tooltip must be visible.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pair));
    pair.EnableButtons(false);
    QSignalSpy actions(&pair, &PlacementCrossPair::actionClicked);
    for (const char* name : {"Up1", "Forth1", "Dowm1", "Back1", "Round1", "Up2", "Forth2", "Dowm2", "Back2", "Round2"}) {
        auto* b = Child<QPushButton>(&pair, QLatin1String(name));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled()) << name;
        // A disabled button swallows the click, so the spy stays empty after ten tries.
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(actions.count(), 0);
    // Disabling a whole widget would disable its labels too; this holds the lock to the buttons.
    for (QLabel* title : pair.findChildren<QLabel*>()) EXPECT_TRUE(title->isEnabled()) << "the titles stay readable";
    pair.EnableButtons(true);
    EXPECT_TRUE(Child<QPushButton>(&pair, QStringLiteral("Round2"))->isEnabled());

    const struct {
        PlacementAction action;
        const char* word;
    } refusals[] = {{PlacementAction::MoveUp, "不能移动"}, {PlacementAction::Rotate, "不能旋转"}};
    // The word depends on the kind of action: a move and a rotation are refused in different
    // words.
    for (const auto& r : refusals) {
        pair.ShowRefused(2, r.action);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(r.word));
    }
    // The tooltip belongs to the application and not to the pair, so it is taken down before the
    // next test.
    QToolTip::hideText();
}

TEST_F(BoardWidgets, CrossPairStandsSideBySideAndTellsWhichAircraft) {
    PlacementCrossPair pair;
    auto* first = Child(&pair, QStringLiteral("Cross1"));
    auto* second = Child(&pair, QStringLiteral("Cross2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_EQ(second->pos(), QPoint(first->width() + 40, 0));
    EXPECT_EQ(pair.size(), QSize(first->width() + 40 + second->width(), first->height()));

    QSignalSpy actions(&pair, &PlacementCrossPair::actionClicked);
    // The second cross is pressed first, so the aircraft number in the signal cannot be a mere
    // count of presses.
    QTest::mouseClick(Child<QPushButton>(&pair, QStringLiteral("Dowm2")), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&pair, QStringLiteral("Round1")), Qt::LeftButton);
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions.at(0).at(0).toInt(), 2);
    EXPECT_EQ(actions.at(0).at(1).value<PlacementAction>(), PlacementAction::MoveDown);
    EXPECT_EQ(actions.at(1).at(0).toInt(), 1);
    EXPECT_EQ(actions.at(1).at(1).value<PlacementAction>(), PlacementAction::Rotate);
    EXPECT_EQ(pair.Button(2, PlacementAction::MoveRight), Child<QPushButton>(&pair, QStringLiteral("Forth2")));
    // The pair holds aircraft 1 and 2; another number gives null, not a button of one of the two
    // crosses.
    EXPECT_EQ(pair.Button(3, PlacementAction::MoveRight), nullptr);
}

}  // namespace
}  // namespace kestrova::gui
