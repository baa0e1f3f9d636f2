#pragma once
// How a grid tells its screen what changed: one cell's new mark (and, on the
// own grid, the head caption standing there), and the cue of a hit.
#include "CellMark.h"
#include "StrikeResult.h"

namespace kestrova {

class BoardView {
public:
    virtual ~BoardView() = default;
    // caption: 0 for none, else the number of the aircraft whose head is here.
    virtual void ShowOwnCell(int cell, CellMark mark, int caption) = 0;
    virtual void ShowTargetCell(int cell, CellMark mark) = 0;
    // HeadHit or BodyHit; a miss has no cue.
    virtual void PlayCue(StrikeResult result) = 0;
};

}  // namespace kestrova
