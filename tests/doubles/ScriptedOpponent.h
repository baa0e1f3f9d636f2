#pragma once
// An opponent for tests of the match: records every call and answers from a
// script. A strike with no scripted answer is answered later (the test calls
// Match::AnswerArrived); a turn with no scripted strike strikes later
// (Match::OpponentStrike).
#include "game/Opponent.h"

#include <deque>
#include <optional>
#include <set>
#include <vector>

namespace kestrova {

class ScriptedOpponent final : public Opponent {
public:
    struct Resolved {
        int cell;
        StrikeOutcome outcome;
    };

    void NewRound() override { ++newRounds; }
    StartAnswer Start() override {
        ++starts;
        return startAnswer;
    }
    std::optional<StrikeResult> AnswerStrike(int cell) override {
        struck.push_back(cell);
        return Take(answers);
    }
    std::optional<int> ChooseStrike(const OwnGrid&) override {
        ++turns;
        return Take(strikes);
    }
    void StrikeResolved(int cell, const StrikeOutcome& outcome) override { resolved.push_back({cell, outcome}); }
    bool CountsItsStrikes() const override { return countsItsStrikes; }
    bool Covers(int cell) const override { return aircraftCells.count(cell) > 0; }

    // The script.
    StartAnswer startAnswer{true, Side::Player};
    std::deque<std::optional<StrikeResult>> answers;  // one per strike of the player
    std::deque<std::optional<int>> strikes;           // one per turn of its own
    bool countsItsStrikes = false;
    std::set<int> aircraftCells;

    // What was asked.
    int newRounds = 0;
    int starts = 0;
    int turns = 0;
    std::vector<int> struck;
    std::vector<Resolved> resolved;

private:
    template <class T>
    static std::optional<T> Take(std::deque<std::optional<T>>& script) {
        if (script.empty()) return std::nullopt;
        const std::optional<T> next = script.front();
        script.pop_front();
        return next;
    }
};

}  // namespace kestrova
