/*
 * Builds the board from one clickable label per cell and repaints them singly. The constructor
 * positions the labels and forwards their clicks as the grid's own signal; later updates find a
 * label by its cell number. Qt deletes the labels with their parent grid.
 */
#include "CellGrid9.h"

#include "CellIndex.h"
#include "shell/CellLabel.h"
#include "MarkColours9.h"
#include "shell/Fonts.h"

namespace kestrova::board9 {

CellGrid9::CellGrid9(const QString& prefix, int cellSize, QWidget* parent)
    : QWidget(parent), cellSize_(cellSize) {
    setObjectName(prefix + QStringLiteral("Grid"));
    // Neighbouring cells overlap by their one-pixel border, so every line
    // between two cells is a single line.
    const int step = cellSize - 1;
    setFixedSize(9 * step + 1, 9 * step + 1);
    const QFont captionFont = SongFont(9);
    for (int cell = 0; cell < kCellCount; ++cell) {
        auto* label = new CellLabel(cell, this);
        label->setObjectName(prefix + QLatin1Char('_') + QString::number(cell));
        label->setFont(captionFont);
        // Qt's y grows downwards, so row 1 gets the largest y: with cellSize 30, cell 0 sits at
        // (0, 232).
        label->setGeometry((ColumnOf(cell) - 1) * step, (9 - RowOf(cell)) * step, cellSize, cellSize);
        label->SetBackground(MarkColour9(CellMark::Unmarked));
        connect(label, &CellLabel::clicked, this, &CellGrid9::cellClicked);
        cells_[cell] = label;
    }
}

void CellGrid9::ShowCell(int cell, CellMark mark, int caption) {
    if (!IsCell(cell)) return;
    CellLabel* label = cells_[cell];
    label->SetBackground(MarkColour9(mark));
    // Any caption but 1 or 2 clears the text, so repainting without one removes an old number.
    label->setText(caption == 1 || caption == 2 ? QString::number(caption) + QStringLiteral("号")
                                                : QString());
}

CellLabel* CellGrid9::Cell(int cell) const { return IsCell(cell) ? cells_[cell] : nullptr; }

}  // namespace kestrova::board9
