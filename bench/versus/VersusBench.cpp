// One computer turn at each level (learning the last result, then choosing the
// next cell) and one round start, on the 9x9 game against the computer.
#include "versus/ComputerOpponent.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kestrova::versus {
namespace {

void RoundStart(benchmark::State& state) {
    auto computer = std::make_unique<ComputerOpponent>();
    ClockSeededRandom rng;
    for (auto _ : state) {
        computer->SetUpComputerRound(rng);
        benchmark::DoNotOptimize(computer->Candidates().Coverage(5, 5));
    }
}
BENCHMARK(RoundStart)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// Each iteration is one turn of a round against the default layout: learn the
// previous strike's result, choose the next cell, resolve it. A fresh round is
// set up outside the timing when one ends.
void Turn(benchmark::State& state) {
    const Level level = static_cast<Level>(state.range(0));
    auto computer = std::make_unique<ComputerOpponent>();
    ClockSeededRandom rng;
    board9::OwnGrid own;
    bool learn = false;
    StrikeResult last = StrikeResult::Miss;
    auto newRound = [&] {
        own.PlaceDefaultLayout();
        computer->SetUpComputerRound(rng);
        learn = false;
    };
    newRound();
    for (auto _ : state) {
        if (learn) {
            const TargetChooser& c = computer->Chooser();
            computer->LearnFromComputerStrike(c.TargetColumn(), c.TargetRow(), last);
        }
        computer->ChooseComputerTarget(level, own, rng);
        const board9::IncomingStrike strike = own.ResolveIncomingStrike(computer->Chooser().TargetCell());
        learn = strike.result.has_value();
        if (learn) last = *strike.result;
        if (strike.roundLost) {
            state.PauseTiming();
            newRound();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(Turn)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
}  // namespace kestrova::versus

BENCHMARK_MAIN();
