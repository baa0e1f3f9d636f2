#pragma once
// The 49 marks of one 7x7 grid (cells 1..49).
#include "Board7.h"
#include "MarkGrid.h"

namespace kestrova {

class MarkGrid7 : public MarkGrid {
public:
    explicit MarkGrid7(GridSide side = GridSide::Target) : MarkGrid(kGrid7, side) {}
};

}  // namespace kestrova
