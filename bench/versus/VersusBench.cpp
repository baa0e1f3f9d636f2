// One computer turn at each level (learning the last result, then choosing the
// next cell) and one round start, on the 9x9 game against the computer itself.
#include "game/NullGameView.h"
#include "game/ClockSeededRandom.h"
#include "ai/VersusGame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kestrova::ai {
namespace {

void RoundStart(benchmark::State& state) {
    auto computer = std::make_unique<ComputerOpponent9>();
    ClockSeededRandom rng;
    for (auto _ : state) {
        computer->SetUpComputerRound(rng);
        benchmark::DoNotOptimize(computer->Candidates().Coverage(5, 5));
    }
}
BENCHMARK(RoundStart)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// Each iteration is one turn of a round against the default layout in which
// the player only passes: strike, learn, choose. A new round is started
// outside the timing when one ends.
void Turn(benchmark::State& state) {
    NullGameView view;
    ClockSeededRandom rng;
    auto game = std::make_unique<VersusGame>(view, rng);
    game->Load();
    game->ChooseLevel(static_cast<Level>(state.range(0)));
    for (auto _ : state) {
        if (!game->RoundActive()) {
            state.PauseTiming();
            game->StartRound();
            state.ResumeTiming();
            continue;
        }
        game->PassPlayerTurn();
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
}  // namespace kestrova::ai

BENCHMARK_MAIN();
