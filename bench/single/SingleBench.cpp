// The 7x7 computer: one turn at each level (the choice of cell, the strike
// and what it learns from it), and a round start with its reset, all on the
// game itself.
#include "game/ClockSeededRandom.h"
#include "ai/ChooseTarget7.h"
#include "game/NullGameView.h"
#include "ai/SingleAircraftGame.h"

#include <benchmark/benchmark.h>

namespace kestrova::ai {
namespace {

// Rounds played back to back against placements taken in turn; each
// iteration is one computer turn, the first of a round included.
void BM_ComputerTurn(benchmark::State& state) {
    NullGameView view;
    ClockSeededRandom random;
    SingleAircraftGame game(view, random);
    game.ChooseLevel(static_cast<Level>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        if (!game.RoundActive()) {
            state.PauseTiming();
            game.PlaceOwnLayout({LegalPlacements7()[next++ % kPlacements7]});
            state.ResumeTiming();
            game.StartRound();  // the first strike
            continue;
        }
        game.PassPlayerTurn();
    }
}
BENCHMARK(BM_ComputerTurn)->ArgName("level")->Arg(1)->Arg(2)->Arg(3);

// The High turn on a table just learned from a miss on the centre: the
// splitting rule over 16 candidates, then learning the answer.
void BM_HighTurnAfterCentreMiss(benchmark::State& state) {
    CandidateTable7 base;
    base.ResetCandidates();
    MarkGrid own(kGrid7, GridSide::Own);
    own.SetMark(25, CellMark::Missed);
    base.LearnFromStrike7(4, 4, StrikeResult::Miss);
    ClockSeededRandom random;
    for (auto _ : state) {
        CandidateTable7 table = base;
        bool openingDone = true;
        const CellPos cell = *ChooseTarget7(Level::High, own, table, openingDone, random);
        table.LearnFromStrike7(cell.column, cell.row, StrikeResult::BodyHit);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_HighTurnAfterCentreMiss);

// StartRound (hidden aircraft, fresh candidates, the first strike) and the
// reset that ends a round.
void BM_RoundStart(benchmark::State& state) {
    NullGameView view;
    ClockSeededRandom random;
    SingleAircraftGame game(view, random);
    game.ChooseLevel(static_cast<Level>(state.range(0)));
    for (auto _ : state) {
        game.StartRound();
        game.Match().PrepareNewRound();
    }
}
BENCHMARK(BM_RoundStart)->ArgName("level")->Arg(1)->Arg(2)->Arg(3);

}  // namespace
}  // namespace kestrova::ai

BENCHMARK_MAIN();
