#include "CellGrid.h"

#include "CellLabel.h"
#include "Fonts.h"

#include <algorithm>

namespace kestrova::gui {

CellGrid::CellGrid(GridGeometry geometry, const QString& prefix, int cellSize, MarkPalette palette, QWidget* parent)
    : QWidget(parent), geometry_(geometry), palette_(palette) {
    setObjectName(prefix + QStringLiteral("Grid"));
    // Neighbouring cells overlap by their one-pixel border, so every line
    // between two cells is a single line.
    const int step = cellSize - 1;
    const int side = geometry.size * step + 1;
    setFixedSize(side, side);
    const QFont captionFont = SongFont(9);
    for (int cell = geometry.firstCell; cell <= geometry.LastCell(); ++cell) {
        auto* label = new CellLabel(cell, this);
        label->setObjectName(prefix + QLatin1Char('_') + QString::number(cell));
        label->setFont(captionFont);
        label->SetBackground(MarkColour(palette_, CellMark::Unmarked));
        connect(label, &CellLabel::clicked, this, &CellGrid::cellClicked);
        cells_[cell] = label;
    }
    LayOutCells();
}

void CellGrid::LayOutCells() {
    // The largest whole cell that fits the grid's side, the grid centred in
    // what is left over (nothing at the size it was made for).
    const int n = geometry_.size;
    const int step = std::max(2, (std::min(width(), height()) - 1) / n);
    const int left = (width() - (n * step + 1)) / 2;
    const int top = (height() - (n * step + 1)) / 2;
    for (int cell = geometry_.firstCell; cell <= geometry_.LastCell(); ++cell)
        cells_[cell]->setGeometry(left + (geometry_.ColumnOf(cell) - 1) * step,
                                  top + (n - geometry_.RowOf(cell)) * step, step + 1, step + 1);
}

void CellGrid::resizeEvent(QResizeEvent*) { LayOutCells(); }

CellGrid* CellGrid::TwoAircraftGrid(const QString& prefix, int cellSize, QWidget* parent) {
    return new CellGrid(kGrid9, prefix, cellSize, MarkPalette::TwoAircraft, parent);
}

void CellGrid::ShowCell(int cell, CellMark mark, int caption) {
    CellLabel* label = Cell(cell);
    if (!label) return;
    label->SetBackground(MarkColour(palette_, mark));
    label->setText(caption == 1 || caption == 2 ? QString::number(caption) + QStringLiteral("号") : QString());
}

CellLabel* CellGrid::Cell(int cell) const { return geometry_.IsCell(cell) ? cells_[cell] : nullptr; }

}  // namespace kestrova::gui
