#pragma once
// Rounds and the match of two aircraft against the computer: the player sets
// up, starts, the computer strikes first, and every accepted strike of the
// player is answered at once. The first side to win 10 rounds wins.
#include "ComputerOpponent.h"
#include "VersusView.h"

#include "board9/OwnGrid.h"
#include "board9/TargetGrid.h"
#include "platform/Random.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kestrova::versus {

inline constexpr int kWinsForMatch = 10;

class VersusGame {
public:
    VersusGame(VersusView& view, RandomSource& rng);

    // The game's share of opening the screen: a fresh round set up for
    // placement and level High.
    void Load();

    void StartRound();
    void PlayerStrike(int cell);
    void ComputerTurn();
    void PrepareNewRound();
    void UpdateScoreLabel();
    void ChooseLevel(Level level);
    // A placement button; does nothing while a round is played.
    void MoveOwnAircraft(int aircraft, board9::PlacementAction action);
    // The hidden listing of the computer's grid in a box with OK.
    void DumpHiddenLayout();

    bool RoundActive() const { return roundActive_; }
    bool PlayerToMove() const { return playerToMove_; }
    Level CurrentLevel() const { return level_; }
    int TurnCounter() const { return turnCounter_; }
    int ComputerRoundWins() const { return computerRoundWins_; }
    int PlayerRoundWins() const { return playerRoundWins_; }

    const board9::OwnGrid& Own() const { return own_; }
    const board9::TargetGrid& Target() const { return target_; }
    ComputerOpponent& Computer() { return *computer_; }
    const ComputerOpponent& Computer() const { return *computer_; }

    static std::string TurnText(int turnCounter);
    static std::string ScoreText(int computerWins, int playerWins);

private:
    // Score, reveal, the round-end or match-end box, the next round. False
    // when the player chose to end the program.
    bool FinishRound(bool playerWon);

    VersusView& view_;
    RandomSource& rng_;
    board9::OwnGrid own_;
    board9::TargetGrid target_;
    std::unique_ptr<ComputerOpponent> computer_;

    bool roundActive_ = false;
    bool playerToMove_ = false;
    Level level_ = Level::High;
    std::int16_t turnCounter_ = 0;
    std::int16_t computerRoundWins_ = 0;
    std::int16_t playerRoundWins_ = 0;
    bool ended_ = false;  // the program was told to end: take no more input
};

}  // namespace kestrova::versus
