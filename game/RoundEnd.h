#pragma once
// The end of a round in every game: the round-end box, or at the winner's
// tenth round the match question, whose Cancel ends the program and whose OK
// starts the match again from 0 : 0.
#include "GameView.h"
#include "MatchScore.h"

#include <string>

namespace kestrova {

struct RoundEndTexts {
    const char* playerWonRound;
    const char* opponentWonRound;
    const char* playerWonMatch;   // asked with OK and Cancel
    const char* opponentWonMatch;
};

// After score.CountRound(playerWon). Shows the score text (with separator,
// as MatchScore::Text) after a reset. False when the program was told to end.
inline bool AskRoundEnd(GameView& view, MatchScore& score, bool playerWon, const RoundEndTexts& texts,
                        const std::string& separator, bool playerFirst = false) {
    const int wins = playerWon ? score.PlayerWins() : score.OpponentWins();
    if (wins < MatchScore::kWinsForMatch) {
        view.Ask(playerWon ? texts.playerWonRound : texts.opponentWonRound, false);
        return true;
    }
    if (view.Ask(playerWon ? texts.playerWonMatch : texts.opponentWonMatch, true) == Answer::Cancel) {
        view.EndProgram();
        return false;
    }
    score.Reset();
    view.ShowScore(score.Text(separator, playerFirst));
    return true;
}

}  // namespace kestrova
