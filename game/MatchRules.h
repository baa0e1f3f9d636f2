#pragma once
// What sets one game's match apart from the others': its board, its texts,
// when its score moves, what a repeated strike does, which lines its screen
// has, and whether its opponent ends the rounds.
#include "BoardRules.h"
#include "RoundEnd.h"
#include "StrikeOutcome.h"

namespace kestrova {

// When a round's win shows on the score label: at once, or only once the
// round's box is answered (the match question always shows the final score).
enum class ScoreShown { AtOnce, WithNextRound };

// The turn line while a round runs; null where the screen has none.
struct TurnLineTexts {
    const char* player = nullptr;
    const char* opponent = nullptr;
};

// The status line on head hits; null where the screen has none.
struct HeadHitTexts {
    const char* playerHitOne = nullptr;
    const char* opponentHitOne = nullptr;
    const char* playerHitLast = nullptr;
    const char* opponentHitLast = nullptr;
};

struct MatchRules {
    BoardRules board;
    RoundEndTexts roundEnd;
    const char* scoreSeparator = "";
    bool playerFirstInScore = false;
    ScoreShown scoreShown = ScoreShown::AtOnce;
    // A box for a strike before a round runs, or null: ignored.
    const char* startFirst = nullptr;
    // A box for a strike on a cell struck before, or null: ignored.
    const char* struckBefore = nullptr;
    StruckCellRule struckCell = StruckCellRule::NoResult;
    // The round line "第 n 回合", and whether each of the player's strikes counts on it.
    bool roundLine = false;
    bool countsPlayerStrikes = false;
    // The opponent reports the end of every round (EndRound): the match does
    // not end a round on its own count of the opponent's heads, and after the
    // player's last head it waits for the report before it reveals and asks.
    bool opponentEndsRounds = false;
    // The screen's status line is emptied for every round.
    bool statusLine = false;
    TurnLineTexts turnLine;
    HeadHitTexts headHits;
};

}  // namespace kestrova
