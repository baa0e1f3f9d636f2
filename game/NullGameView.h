#pragma once
// A view that shows nothing and answers OK: for tools and benchmarks that
// play a game without a screen.
#include "GameView.h"

namespace kestrova {

class NullGameView final : public GameView {
public:
    void ShowOwnCell(int, CellMark, int) override {}
    void ShowTargetCell(int, CellMark) override {}
    void PlayCue(StrikeResult) override {}
    void ShowScore(const std::string&) override {}
    Answer Ask(const std::string&, bool) override { return Answer::Ok; }
    void EndProgram() override {}
};

}  // namespace kestrova
