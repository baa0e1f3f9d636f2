// The score of a match and the box that ends a round.
#include "game/MatchScore.h"
#include "game/RoundEnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kestrova {
namespace {

// Builds a score by counting rounds one at a time, the player's first, and ignores what CountRound
// returns. Counting therefore runs on past ten wins, which some cases rely on.
MatchScore ScoreOf(int player, int opponent) {
    MatchScore score;
    for (int i = 0; i < player; ++i) score.CountRound(true);
    for (int i = 0; i < opponent; ++i) score.CountRound(false);
    return score;
}

TEST(MatchScore, TheTenthWinOfEitherSideWinsTheMatch) {
    for (bool playerWins : {true, false}) {
        // With the other side already on nine, a total of both counts or a mix-up of sides would
        // end the match too early.
        MatchScore score = ScoreOf(playerWins ? 0 : 9, playerWins ? 9 : 0);  // the loser on 9 too
        for (int win = 1; win <= 9; ++win) EXPECT_FALSE(score.CountRound(playerWins)) << win;
        EXPECT_TRUE(score.CountRound(playerWins));
        EXPECT_EQ(playerWins ? score.PlayerWins() : score.OpponentWins(), 10);
        EXPECT_EQ(playerWins ? score.OpponentWins() : score.PlayerWins(), 9) << "the other count stands";
        score.Reset();
        EXPECT_EQ(score.PlayerWins() + score.OpponentWins(), 0);
    }
}

TEST(MatchScore, SixteenBitCountsReadInPlainDigits) {
    constexpr int kMost = std::numeric_limits<std::int16_t>::max();
    // The player's count goes far beyond the ten that win a match, so counting must neither stop
    // nor start over there.
    const MatchScore score = ScoreOf(kMost, 10);
    EXPECT_EQ(score.PlayerWins(), kMost);
    EXPECT_EQ(score.Text(":", true), "32767:10");
}

TEST(MatchScore, TextWithEitherSideFirst) {
    struct Case {
        int player, opponent;
        const char* separator;
        // Decides the order only: 3 for the player and 7 for the opponent read 7 first when this
        // is false.
        bool playerFirst;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "  :  ", false, "0  :  0"},
        {3, 7, "  :  ", false, "7  :  3"},
        {3, 7, "   ：   ", true, "3   ：   7"},
        {10, 9, "", false, "910"},
        {10, 9, "", true, "109"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreOf(c.player, c.opponent).Text(c.separator, c.playerFirst), c.text) << c.text;
}

TEST(RoundEnd, RoundBoxUntilTheWinnersTenthWin) {
    // Four different texts, so that a wrong side or a wrong kind of box shows up in the
    // comparison.
    constexpr RoundEndTexts texts{"player round", "opponent round", "player match", "opponent match"};
    struct Case {
        int player, opponent;  // after the round is counted
        // Who won the round just counted. It is given separately because the score alone does not
        // tell: 9:9 appears with either winner.
        bool playerWon;
        const char* text;
        // True in just those cases where the round's winner has reached ten.
        bool matchQuestion;
    };
    const Case cases[] = {
        {1, 0, true, "player round", false},
        {0, 1, false, "opponent round", false},
        {9, 9, true, "player round", false},
        {9, 9, false, "opponent round", false},
        {10, 9, true, "player match", true},
        {9, 10, false, "opponent match", true},
        {10, 0, true, "player match", true},
        {3, 10, false, "opponent match", true},
        {10, 3, false, "opponent round", false},  // the loser's count decides nothing
        {3, 10, true, "player round", false},
    };
    for (const Case& c : cases) {
        const RoundEndBox box = RoundEndBoxFor(ScoreOf(c.player, c.opponent), c.playerWon, texts);
        // Compares the characters, not the pointers, as both sides are C strings.
        EXPECT_STREQ(box.text, c.text) << c.player << ":" << c.opponent;
        EXPECT_EQ(box.matchQuestion, c.matchQuestion) << c.player << ":" << c.opponent;
    }
}

}  // namespace
}  // namespace kestrova
