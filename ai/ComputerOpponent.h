#pragma once
// What both computers share as opponents: the level they play at, High when
// a game screen opens.
#include "game/Level.h"
#include "game/Opponent.h"

namespace kestrova::ai {

class ComputerOpponent : public Opponent {
public:
    Level CurrentLevel() const { return level_; }
    void SetLevel(Level level) { level_ = level; }

private:
    Level level_ = Level::High;
};

}  // namespace kestrova::ai
