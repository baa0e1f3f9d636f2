#pragma once
// What assistive tools see of a grid: a table of rows and columns, row 1 of
// the game at the bottom, each cell named by its column and row
// ("第3列第5行") and described by its mark in the game's words.
#include "game/CellMark.h"

#include <QString>

namespace kestrova::gui {

// The mark as a screen reader says it.
QString MarkWord(CellMark mark);

// The cell's accessible name.
QString CellName(int column, int row);

// Installs the accessible table of CellGrid and its cells; once is enough.
void InstallGridAccessibility();

}  // namespace kestrova::gui
