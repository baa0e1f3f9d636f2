#pragma once
// A two-aircraft view that shows nothing and answers OK, for tools and
// benchmarks that play without a screen.
#include "MatchView.h"

#include "NullGameView.h"

namespace kestrova {

class NullMatchView final : public NullView<MatchView> {
public:
    void ShowTurnLabel(const std::string&) override {}
};

}  // namespace kestrova
