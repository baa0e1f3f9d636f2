/*
 * Stores the new mark before telling the listener, and stays silent when the mark does not change.
 */
#include "MarkGrid7.h"

namespace kestrova {

void MarkGrid7::SetMark(int cell, CellMark mark) {
    if (!IsCell7(cell) || marks_[cell] == mark) return;
    marks_[cell] = mark;
    if (listener_) listener_(cell, mark);
}

void MarkGrid7::Clear() {
    for (int n = 1; n <= kCells7; ++n) SetMark(n, CellMark::Unmarked);
}

}  // namespace kestrova
