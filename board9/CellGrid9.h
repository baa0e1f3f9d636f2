#pragma once
// A 9x9 grid of square cells named prefix_0 .. prefix_80 (lblCube_n for the
// own grid, lblCube1_n for the target grid), row 1 at the bottom.
#include "single/Aircraft.h"

#include <QWidget>

#include <array>

namespace kestrova {
class CellLabel;
}

namespace kestrova::board9 {

class CellGrid9 : public QWidget {
    Q_OBJECT
public:
    CellGrid9(const QString& prefix, int cellSize, QWidget* parent = nullptr);

    // caption: 0 none, 1 or 2 shows "1号" / "2号".
    void ShowCell(int cell, CellMark mark, int caption = 0);
    CellLabel* Cell(int cell) const;
    int CellSize() const { return cellSize_; }

signals:
    void cellClicked(int cell);

private:
    int cellSize_;
    std::array<CellLabel*, 81> cells_{};
};

}  // namespace kestrova::board9
