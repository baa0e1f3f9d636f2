#pragma once
// The round wins of the two sides of one game screen. A match is won by the
// first side to reach 10.
#include <cstdint>
#include <string>

namespace kestrova {

class MatchScore {
public:
    static constexpr int kWinsForMatch = 10;

    // Counts a round; true when it wins the match.
    bool CountRound(bool playerWon) {
        std::int16_t& wins = playerWon ? player_ : opponent_;
        ++wins;
        return wins >= kWinsForMatch;
    }
    void Reset() { player_ = opponent_ = 0; }

    constexpr int PlayerWins() const { return player_; }
    constexpr int OpponentWins() const { return opponent_; }

    // The two counts in plain digits around the separator, the opponent's
    // first unless playerFirst.
    std::string Text(const std::string& separator, bool playerFirst = false) const {
        const int first = playerFirst ? player_ : opponent_;
        const int second = playerFirst ? opponent_ : player_;
        return std::to_string(first) + separator + std::to_string(second);
    }

private:
    std::int16_t player_ = 0;
    std::int16_t opponent_ = 0;
};

}  // namespace kestrova
