#pragma once
// The recording view, counting over the 7x7 cells.
#include "tests/doubles/RecordingView.h"
#include "game/Board7.h"

namespace kestrova::ai {

struct FakeSingleView final : RecordingView<GameView> {
    int CountOwn(CellMark m) const { return Count(own, m, kGrid7); }
    int CountTarget(CellMark m) const { return Count(target, m, kGrid7); }
};

}  // namespace kestrova::ai
