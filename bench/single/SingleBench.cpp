// The 7x7 computer: one turn at each level (the choice of cell, the strike
// and what it learns from it), and a round start with its reset.
#include "single/ChooseTarget7.h"
#include "single/HiddenAircraft7.h"
#include "single/NullSingleAircraftView.h"
#include "single/OwnGrid7.h"
#include "single/SingleAircraftGame.h"

#include <benchmark/benchmark.h>

namespace kestrova {
namespace {

// Rounds played back to back against placements taken in turn; each
// iteration is one computer turn, the first of a round included.
class TurnLoop {
public:
    explicit TurnLoop(Level level) : level_(level) { NewRound(); }

    void Turn() {
        const std::optional<CellPos> cell = ChooseTarget7(level_, own_.Marks(), table_, openingDone_, random_);
        if (!cell) return NewRound();
        const int n = CellOf7(cell->column, cell->row);
        if (!own_.Marks().IsUnstruck(n)) return;  // the turn is spent
        const StrikeResult result = StrikeResultAt(own_.OwnAircraft(), n);
        if (result == StrikeResult::HeadHit) return NewRound();
        own_.Marks().SetMark(n, result == StrikeResult::Miss ? CellMark::Missed : CellMark::StruckBody);
        table_.LearnFromStrike7(cell->column, cell->row, result);
    }

private:
    void NewRound() {
        own_.SetOwnAircraft(LegalPlacements7()[next_++ % kPlacements7]);
        own_.RedrawOwnAircraft();
        table_.ResetCandidates();
        openingDone_ = false;
    }

    Level level_;
    ClockSeededRandom random_;
    OwnGrid7 own_;
    CandidateTable7 table_;
    bool openingDone_ = false;
    std::size_t next_ = 0;
};

void BM_ComputerTurn(benchmark::State& state) {
    TurnLoop loop(static_cast<Level>(state.range(0)));
    for (auto _ : state) loop.Turn();
}
BENCHMARK(BM_ComputerTurn)->ArgName("level")->Arg(1)->Arg(2)->Arg(3);

// The High turn on a table just learned from a miss on the centre: the
// splitting rule over 16 candidates, then learning the answer.
void BM_HighTurnAfterCentreMiss(benchmark::State& state) {
    CandidateTable7 base;
    base.ResetCandidates();
    MarkGrid7 own;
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
    NullSingleAircraftView view;
    ClockSeededRandom random;
    SingleAircraftGame game(view, random);
    game.SetLevel(static_cast<Level>(state.range(0)));
    for (auto _ : state) {
        game.StartRound();
        game.PrepareNewRound();
    }
}
BENCHMARK(BM_RoundStart)->ArgName("level")->Arg(1)->Arg(2)->Arg(3);

}  // namespace
}  // namespace kestrova

BENCHMARK_MAIN();
