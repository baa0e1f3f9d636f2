/*
 * Copies an own grid's marks, captions and aircraft into value arrays, so that two states can be
 * compared with ==. A second type stands in for the screen and keeps the calls it gets in order,
 * without the marks and captions that came with them.
 */
#pragma once
// Everything a player can see of an own grid, to compare before and after.
#include "game/OwnGrid.h"

#include <array>
#include <vector>

namespace kestrova {

struct GridSnapshot {
    std::array<CellMark, kMaxCellSlots> marks{};
    std::array<int, kMaxCellSlots> captions{};
    std::array<Aircraft, kMaxAircraft> aircraft{};

    static GridSnapshot Of(const OwnGrid& g) {
        GridSnapshot s;
        const GridGeometry& geometry = g.Rules().geometry;
        // Slots outside this board's cell range keep their defaults, so they compare equal between
        // two snapshots of the same board.
        for (int cell = geometry.firstCell; cell <= geometry.LastCell(); ++cell) {
            s.marks[cell] = g.Mark(cell);
            s.captions[cell] = g.Caption(cell);
        }
        // Aircraft are numbered from 1 but stored from index 0.
        for (int n = 1; n <= g.AircraftCount(); ++n) s.aircraft[n - 1] = g.OwnAircraft(n);
        return s;
    }
    bool operator==(const GridSnapshot& o) const {
        return marks == o.marks && captions == o.captions && aircraft == o.aircraft;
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
