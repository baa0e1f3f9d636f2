#pragma once
// Everything a player can see of an own grid, to compare before and after.
#include "game/OwnGrid.h"

#include <array>
#include <vector>

namespace kestrova {

struct GridSnapshot {
    std::array<CellMark, kCellCount> marks{};
    std::array<int, kCellCount> captions{};
    Aircraft first, second;

    static GridSnapshot Of(const OwnGrid& g) {
        GridSnapshot s;
        for (int cell = 0; cell < kCellCount; ++cell) {
            s.marks[cell] = g.Mark(cell);
            s.captions[cell] = g.Caption(cell);
        }
        s.first = g.OwnAircraft(1);
        s.second = g.OwnAircraft(2);
        return s;
    }
    bool operator==(const GridSnapshot& o) const {
        return marks == o.marks && captions == o.captions && first == o.first && second == o.second;
    }
};

// Records what the grids tell their screen.
struct RecordingBoardView : BoardView {
    std::vector<int> ownCells, targetCells;
    std::vector<StrikeResult> cues;
    void ShowOwnCell(int cell, CellMark, int) override { ownCells.push_back(cell); }
    void ShowTargetCell(int cell, CellMark) override { targetCells.push_back(cell); }
    void PlayCue(StrikeResult r) override { cues.push_back(r); }
};

}  // namespace kestrova
