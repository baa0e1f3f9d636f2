#pragma once
// A game against the computer: the match with one of the computers as its
// opponent, and the level. The player arranges, starts, the computer strikes
// first, and every accepted strike of the player is answered at once, with
// the computer's own strike inside the same call.
#include "game/GameView.h"
#include "game/Match.h"
#include "game/RandomSource.h"

#include <initializer_list>

namespace kestrova::ai {

template <class ComputerType>
class ComputerGame {
public:
    ComputerGame(GameView& view, const MatchRules& rules, RandomSource& random)
        : view_(view), match_(view, rules), computer_(random) {
        match_.SetOpponent(&computer_);
    }
    ComputerGame(const ComputerGame&) = delete;
    ComputerGame& operator=(const ComputerGame&) = delete;

    // The game's share of opening the screen: a fresh round to arrange, level High.
    void Load() {
        match_.PrepareNewRound();
        computer_.SetLevel(Level::High);
        view_.ShowLevel(Level::High);
    }

    void StartRound() { match_.StartRound(); }
    void PlayerStrike(int cell) { match_.PlayerStrike(cell); }
    bool MoveOwnAircraft(int aircraft, PlacementAction action) { return match_.MoveOwnAircraft(aircraft, action); }
    bool PlaceOwnLayout(std::initializer_list<Aircraft> layout) { return match_.PlaceOwnLayout(layout); }
    // Between rounds only, and then it starts a new match, even at the level
    // in force. Returns the level in force afterwards.
    Level ChooseLevel(Level level) {
        if (match_.Ended() || match_.Running() || match_.Asking()) return computer_.CurrentLevel();
        computer_.SetLevel(level);
        view_.ShowLevel(level);
        match_.NewMatch();
        return level;
    }
    // For tools that measure the computer alone: the player passes.
    void PassPlayerTurn() { match_.PassPlayerTurn(); }

    bool RoundActive() const { return match_.Running(); }
    bool PlayerToMove() const { return match_.Running() && match_.Turn() == Side::Player; }
    bool ProgramEnded() const { return match_.Ended(); }
    Level CurrentLevel() const { return computer_.CurrentLevel(); }
    int ComputerRoundWins() const { return match_.Score().OpponentWins(); }
    int PlayerRoundWins() const { return match_.Score().PlayerWins(); }
    std::string ScoreText() const { return match_.ScoreText(); }

    kestrova::Match& Match() { return match_; }
    const kestrova::Match& Match() const { return match_; }
    const OwnGrid& Own() const { return match_.Own(); }
    const TargetGrid& Target() const { return match_.Target(); }
    ComputerType& Computer() { return computer_; }
    const ComputerType& Computer() const { return computer_; }

protected:
    GameView& view_;
    kestrova::Match match_;
    ComputerType computer_;
};

}  // namespace kestrova::ai
