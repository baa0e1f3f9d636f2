#pragma once
// Two aircraft against the computer: the match with the computer as its
// opponent, and the level. The player sets up, starts, the computer strikes
// first, and every accepted strike of the player is answered at once.
#include "ComputerOpponent.h"

#include "board9/TwoAircraftMatch.h"
#include "platform/Random.h"

#include <string>

namespace kestrova::versus {

inline constexpr board9::MatchRules kVersusRules{
    {"本局你获胜", "本局计算机获胜", "你赢了！是否再来？", "计算机赢了！是否再来？"},
    "   ：   ",
    false,
    nullptr,
    board9::StruckCellRule::NoResult,
};

class VersusGame {
public:
    VersusGame(board9::MatchView& view, RandomSource& rng);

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

    board9::TwoAircraftMatch& Match() { return match_; }
    const board9::OwnGrid& Own() const { return match_.Own(); }
    const board9::TargetGrid& Target() const { return match_.Target(); }
    ComputerOpponent& Computer() { return computer_; }
    const ComputerOpponent& Computer() const { return computer_; }

private:
    board9::MatchView& view_;
    board9::TwoAircraftMatch match_;
    ComputerOpponent computer_;
};

}  // namespace kestrova::versus
