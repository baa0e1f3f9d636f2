#pragma once
// A view that shows nothing and answers OK: for tools and benchmarks that
// play the game without a screen.
#include "SingleAircraftView.h"

namespace kestrova {

class NullSingleAircraftView final : public SingleAircraftView {
public:
    void ShowOwnMark(int, CellMark) override {}
    void ShowTargetMark(int, CellMark) override {}
    void ShowScore(const std::string&) override {}
    void ShowLevel(Level) override {}
    MessageAnswer ShowMessage(const std::string&, bool) override { return MessageAnswer::Ok; }
    void PlayHeadHitCue() override {}
    void PlayBodyHitCue() override {}
    void EndProgram() override {}
};

}  // namespace kestrova
