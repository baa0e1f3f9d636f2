#pragma once
// Two aircraft against the computer: the match with the computer as its
// opponent, and the level. The player sets up, starts, the computer strikes
// first, and every accepted strike of the player is answered at once.
#include "ComputerOpponent9.h"

#include "game/TwoAircraftMatch.h"
#include "game/RandomSource.h"

#include <string>

namespace kestrova::ai {

inline constexpr MatchRules kVersusRules{
    {"本局你获胜", "本局计算机获胜", "你赢了！是否再来？", "计算机赢了！是否再来？"},
    "   ：   ",
    false,
    nullptr,
    StruckCellRule::NoResult,
};

class VersusGame {
public:
    VersusGame(MatchView& view, RandomSource& rng);

    // The game's share of opening the screen: a fresh round set up for
    // placement and level High.
    void Load();

    void StartRound() { match_.StartRound(); }
    void PlayerStrike(int cell) { match_.PlayerStrike(cell); }
    void MoveOwnAircraft(int aircraft, PlacementAction action) { match_.MoveOwnAircraft(aircraft, action); }
    // Between rounds only; starts a new match.
    void ChooseLevel(Level level);
    // The hidden listing of the computer's grid in a box with OK.
    void DumpHiddenLayout();

    bool RoundActive() const { return computer_.RoundActive(); }
    bool PlayerToMove() const { return computer_.PlayerToMove(); }
    Level CurrentLevel() const { return computer_.CurrentLevel(); }
    int TurnCounter() const { return match_.TurnCounter(); }
    int ComputerRoundWins() const { return match_.Score().OpponentWins(); }
    int PlayerRoundWins() const { return match_.Score().PlayerWins(); }

    TwoAircraftMatch& Match() { return match_; }
    const OwnGrid& Own() const { return match_.Own(); }
    const TargetGrid& Target() const { return match_.Target(); }
    ComputerOpponent& Computer() { return computer_; }
    const ComputerOpponent& Computer() const { return computer_; }

private:
    MatchView& view_;
    TwoAircraftMatch match_;
    ComputerOpponent computer_;
};

}  // namespace kestrova::ai
