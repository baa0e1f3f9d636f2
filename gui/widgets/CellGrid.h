#pragma once
// A square grid of cells named prefix_n by the grid's own cell numbers
// (lblCube_n for the own grid, lblCube1_n for the target grid), row 1 at the
// bottom. Neighbouring cells share one border line. The cells are laid out
// from the grid's own size, so a grid made smaller keeps square cells.
//
// From the keyboard the grid has a focus cell, framed while the grid has the
// focus: the arrows move it, Home and End go to the ends of its row (with
// Ctrl to the corners), PageUp and PageDown to the top and bottom rows, and
// Enter or Space act on it as a click does. With placement keys set, the
// arrows and R move and turn the chosen aircraft instead while placing is
// open, and 1 or 2 chooses the aircraft.
#include "MarkColours.h"

#include "game/CellMark.h"
#include "game/GridGeometry.h"
#include "game/PlacementAction.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

namespace kestrova::gui {

class CellLabel;
class FocusCellFrame;

class CellGrid : public QWidget {
    Q_OBJECT
public:
    CellGrid(GridGeometry geometry, const QString& prefix, int cellSize, MarkPalette palette, QWidget* parent = nullptr);
    // A 9x9 grid in the colours of the two-aircraft games.
    static CellGrid* TwoAircraftGrid(const QString& prefix, int cellSize, QWidget* parent = nullptr);

    // caption: 0 none, 1 or 2 shows "1号" / "2号".
    void ShowCell(int cell, CellMark mark, int caption = 0);
    CellLabel* Cell(int cell) const;
    // The cell a label stands for, -1 for a label of no cell here.
    int CellOfLabel(const QObject* label) const;
    CellMark MarkOf(int cell) const;
    int CaptionOf(int cell) const;
    const GridGeometry& Geometry() const { return geometry_; }
    // Table places, row 0 at the top and column 0 at the left, as the grid
    // is read: the cell there, and the place of a cell.
    int CellAtPlace(int tableRow, int tableColumn) const;
    int PlaceOf(int cell) const;  // tableRow * size + tableColumn

    struct PlacementKeys {
        int aircraftCount = 1;
        std::function<bool()> open;           // placing is allowed now
        std::function<int(int aircraft)> head;  // the head cell of aircraft 1 or 2
    };
    void SetPlacementKeys(PlacementKeys keys);
    int ChosenAircraft() const { return chosen_; }

    int FocusCell() const { return focusCell_; }
    void SetFocusCell(int cell);
    // The focus cell is framed on the screen.
    bool FocusCellShown() const;
    // What a click on the cell does, for keys and assistive tools.
    void ActivateCell(int cell);

signals:
    void cellClicked(int cell);
    void placementRequested(int aircraft, kestrova::PlacementAction action);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool PlacementKey(QKeyEvent* event);
    bool MoveKey(QKeyEvent* event);
    void FollowChosenHead();
    void ShowFocusFrame();
    void LayOutCells();

    GridGeometry geometry_;
    MarkPalette palette_;
    std::array<CellLabel*, kMaxCellSlots> cells_{};
    std::array<CellMark, kMaxCellSlots> marks_{};
    std::array<int, kMaxCellSlots> captions_{};
    PlacementKeys placement_;
    int chosen_ = 1;
    int focusCell_;
    bool keyboardUsed_ = false;  // the frame shows once the keys reach the grid
    FocusCellFrame* frame_ = nullptr;
};

}  // namespace kestrova::gui
