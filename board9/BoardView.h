#pragma once
// What a 9x9 board needs of its screen: repaint one cell, play a cue.
#include "single/Aircraft.h"

namespace kestrova::board9 {

class BoardView {
public:
    virtual ~BoardView() = default;
    // caption: 0 for none, else the number of the aircraft whose head is here.
    virtual void ShowOwnCell(int cell, CellMark mark, int caption) = 0;
    virtual void ShowTargetCell(int cell, CellMark mark) = 0;
    // HeadHit or BodyHit; a miss has no cue.
    virtual void PlayCue(StrikeResult result) = 0;
};

}  // namespace kestrova::board9
