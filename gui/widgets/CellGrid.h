#pragma once
// A square grid of cells named prefix_n by the grid's own cell numbers
// (lblCube_n for the own grid, lblCube1_n for the target grid), row 1 at the
// bottom. Neighbouring cells share one border line. The cells are laid out
// from the grid's own size, so a grid made smaller keeps square cells.
#include "MarkColours.h"

#include "game/CellMark.h"
#include "game/GridGeometry.h"

#include <QColor>
#include <QWidget>

#include <array>

namespace kestrova::gui {

class CellLabel;

class CellGrid : public QWidget {
    Q_OBJECT
public:
    CellGrid(GridGeometry geometry, const QString& prefix, int cellSize, MarkPalette palette, QWidget* parent = nullptr);
    // A 9x9 grid in the colours of the two-aircraft games.
    static CellGrid* TwoAircraftGrid(const QString& prefix, int cellSize, QWidget* parent = nullptr);

    // caption: 0 none, 1 or 2 shows "1号" / "2号".
    void ShowCell(int cell, CellMark mark, int caption = 0);
    CellLabel* Cell(int cell) const;

signals:
    void cellClicked(int cell);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutCells();

    GridGeometry geometry_;
    MarkPalette palette_;
    std::array<CellLabel*, kMaxCellSlots> cells_{};
};

}  // namespace kestrova::gui
