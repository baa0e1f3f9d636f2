/*
 * Stores what each view call delivers, so a test can look at it later: the latest value for cells,
 * texts, level and lock, a growing list for cues and a count for program ends. Ask takes its
 * answer from the script in boxes. Everything() gathers the state into one comparable value, which
 * shows whether a step changed anything.
 */
#pragma once
// A game view for tests: keeps what the game painted (marks and captions by
// cell number, score, level, the placement lock, the lines, cues) and answers its boxes from a
// script.
#include "ScriptedAnswers.h"

#include "game/GameView.h"
#include "game/GridGeometry.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kestrova {

// View can be a class derived from GameView, as long as the methods overridden here are still
// virtual in it.
template <class View = GameView>
class RecordingView : public View {
public:
    void ShowOwnCell(int cell, CellMark mark, int caption) override {
        // A cell outside the arrays is dropped without a trace, so a test sees no change rather
        // than a failure.
        if (cell < 0 || cell >= kMaxCellSlots) return;
        own[cell] = mark;
        captions[cell] = caption;
    }
    void ShowTargetCell(int cell, CellMark mark) override {
        if (cell >= 0 && cell < kMaxCellSlots) target[cell] = mark;
    }
    void PlayCue(StrikeResult result) override { cues.push_back(result); }
    void ShowScore(const std::string& text) override { score = text; }
    void ShowLevel(Level l) override { level = l; }
    void ShowLocked(bool on) override { locked = on; }
    void ShowRoundLine(const std::string& text) override { roundLine = text; }
    void ShowTurnLine(const std::string& text) override { turnLine = text; }
    void ShowStatus(const std::string& text) override { status = text; }
    Answer Ask(const std::string& text, bool withCancel) override { return boxes.Take(text, withCancel, score); }
    void EndProgram() override { ++ended; }

    // Walks only the cells of the given geometry, both ends included; array slots outside it are
    // not counted. The geometry must fit within kMaxCellSlots, as the index is not checked.
    int Count(const std::array<CellMark, kMaxCellSlots>& grid, CellMark m, const GridGeometry& g) const {
        int n = 0;
        for (int c = g.firstCell; c <= g.LastCell(); ++c) n += grid[c] == m;
        return n;
    }
    // Everything shown so far, to compare before and after.
    struct Shown {
        std::array<CellMark, kMaxCellSlots> own, target;
        std::array<int, kMaxCellSlots> captions;
        std::string score, roundLine, turnLine, status;
        Level level;
        bool locked;
        // Counts are enough here because PlayCue only appends: a new cue changes the number even
        // when it repeats the last one.
        std::size_t cues, boxes;
        int ended;
        bool operator==(const Shown&) const = default;
    };
    Shown Everything() const {
        // The values are matched to the members of Shown by position. Swapping two of the strings
        // would still compile, so keep both orders the same.
        return {own, target, captions, score, roundLine, turnLine, status, level, locked, cues.size(),
                boxes.shown.size(), ended};
    }
    const std::string& LastBox() const {
        // Gives the returned reference something lasting to point to when no box has been shown.
        static const std::string none;
        return boxes.shown.empty() ? none : boxes.shown.back().text;
    }

    std::array<CellMark, kMaxCellSlots> own{};
    std::array<CellMark, kMaxCellSlots> target{};
    std::array<int, kMaxCellSlots> captions{};
    std::string score, roundLine, turnLine, status;
    Level level = Level::Low;
    bool locked = false;
    ScriptedAnswers boxes;
    std::vector<StrikeResult> cues;
    int ended = 0;
};

}  // namespace kestrova
