#pragma once
// Two aircraft against the computer on 9x9 grids. The round line counts the
// computer's strikes at 高等.
#include "ComputerGame.h"
#include "ComputerOpponent9.h"

namespace kestrova::ai {

inline constexpr MatchRules kVersusRules{
    .board = kBoard9,
    .roundEnd = {.playerWonRound = "本局你获胜",
                 .opponentWonRound = "本局计算机获胜",
                 .playerWonMatch = "你赢了！是否再来？",
                 .opponentWonMatch = "计算机赢了！是否再来？"},
    .scoreSeparator = "   ：   ",
    .playerFirstInScore = false,
    .scoreShown = ScoreShown::AtOnce,
    .struckCell = StruckCellRule::NoResult,
    .roundLine = true,
    .turnLine = {},
    .headHits = {},
};

class VersusGame final : public ComputerGame<ComputerOpponent9> {
public:
    VersusGame(GameView& view, RandomSource& random) : ComputerGame(view, kVersusRules, random) {}

    // The computer's hidden grid in a box with OK, at any time.
    void DumpHiddenLayout() { match_.Tell(computer_.Hidden().HiddenLayoutText()); }
};

}  // namespace kestrova::ai
