#pragma once
// The box that ends a round: the round's result with OK, or, at the winner's
// tenth round, the match question with OK and Cancel (Cancel ends the
// program, OK starts the match again from 0 : 0).
#include "MatchScore.h"

namespace kestrova {

struct RoundEndTexts {
    const char* playerWonRound = "";
    const char* opponentWonRound = "";
    const char* playerWonMatch = "";   // asked with OK and Cancel
    const char* opponentWonMatch = "";
};

struct RoundEndBox {
    const char* text;
    bool matchQuestion;  // OK and Cancel
};

// After score.CountRound(playerWon).
constexpr RoundEndBox RoundEndBoxFor(const MatchScore& score, bool playerWon, const RoundEndTexts& texts) {
    const int wins = playerWon ? score.PlayerWins() : score.OpponentWins();
    if (wins >= MatchScore::kWinsForMatch)
        return {playerWon ? texts.playerWonMatch : texts.opponentWonMatch, true};
    return {playerWon ? texts.playerWonRound : texts.opponentWonRound, false};
}

}  // namespace kestrova
