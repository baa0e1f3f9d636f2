#pragma once
// One aircraft against the computer on 7x7 grids. The round's box comes
// before the score moves, a strike before the round shows a box, and the
// screen has no round line.
#include "ComputerGame.h"
#include "ComputerOpponent7.h"

namespace kestrova::ai {

inline constexpr MatchRules kSingleRules{
    .board = kBoard7,
    .roundEnd = {.playerWonRound = "本局你赢了",
                 .opponentWonRound = "本局计算机赢了",
                 .playerWonMatch = "恭喜你！你赢了！是否再来？",
                 .opponentWonMatch = "哈哈！你输了！还要来吗？"},
    .scoreSeparator = "  :  ",
    .playerFirstInScore = false,
    .scoreShown = ScoreShown::WithNextRound,
    .startFirst = "请点开始开始本局游戏",
    .struckCell = StruckCellRule::NoResult,
    .turnLine = {},
    .headHits = {},
};

class SingleAircraftGame final : public ComputerGame<ComputerOpponent7> {
public:
    SingleAircraftGame(GameView& view, RandomSource& random) : ComputerGame(view, kSingleRules, random) {}
};

}  // namespace kestrova::ai
