// The heaviest turns of the 9x9 computer: the first learning step, taken with
// all 2352 layouts live, and the choice that follows it. A miss on (2, 1)
// keeps the most layouts (2221), a miss on (4, 4) the most of the busiest
// cell's neighbours (1226). The round start is made outside the timing.
#include "game/ClockSeededRandom.h"
#include "ai/ComputerOpponent9.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kestrova::ai {
namespace {

void FirstTurn(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    const int row = static_cast<int>(state.range(1));
    const Level level = static_cast<Level>(state.range(2));
    auto computer = std::make_unique<ComputerOpponent9>();
    ClockSeededRandom rng;
    MarkGrid own(kGrid9, GridSide::Own);  // nothing struck: the chooser sees a fresh grid
    for (auto _ : state) {
        state.PauseTiming();
        computer->SetUpComputerRound(rng);
        state.ResumeTiming();
        computer->LearnFromComputerStrike(column, row, StrikeResult::Miss);
        computer->ChooseComputerTarget(level, own, rng);
        benchmark::DoNotOptimize(computer->Chooser().TargetCell());
    }
}
BENCHMARK(FirstTurn)
    ->ArgNames({"column", "row", "level"})
    ->Args({2, 1, 3})
    ->Args({4, 4, 3})
    ->Args({2, 1, 2})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
}  // namespace kestrova::ai

BENCHMARK_MAIN();
