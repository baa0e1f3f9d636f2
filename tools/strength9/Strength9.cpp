// strength9 [rounds]: plays each level of the two-aircraft computer against
// the player's two aircraft drawn uniformly from the 2352 layouts, striking
// until both heads are hit, and prints the mean, median and 90th percentile
// of the strikes a round took.
#include "versus/ComputerOpponent.h"
#include "versus/PlacementNumber.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

using namespace kestrova;
using namespace kestrova::versus;

namespace {

std::vector<std::pair<int, int>> AllLayouts() {
    std::vector<std::pair<int, int>> layouts;
    LayoutLayers layers;
    for (int i = 1; i <= kPlacementCount; ++i)
        for (int j = i + 1; j <= kPlacementCount; ++j) {
            layers.ClearLayer(1);
            layers.DrawPlacement(i, 1);
            if (!layers.PlacementOverlaps(j, 1)) layouts.emplace_back(i, j);
        }
    return layouts;
}

int PlayRound(ComputerOpponent& computer, board9::OwnGrid& own, Level level, RandomSource& rng) {
    computer.SetUpComputerRound(rng);
    for (int strikes = 1; strikes <= 200; ++strikes) {
        computer.ChooseComputerTarget(level, own, rng);
        const TargetChooser& c = computer.Chooser();
        const board9::IncomingStrike strike = own.ResolveIncomingStrike(c.TargetCell());
        if (strike.roundLost) return strikes;
        if (strike.result) computer.LearnFromComputerStrike(c.TargetColumn(), c.TargetRow(), *strike.result);
    }
    return 200;  // never reached: every rule strikes a fresh cell
}

}  // namespace

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : 2000;
    const std::vector<std::pair<int, int>> layouts = AllLayouts();
    ClockSeededRandom rng;
    auto computer = std::make_unique<ComputerOpponent>();
    board9::OwnGrid own;

    std::printf("%ld rounds per level against layouts drawn from %zu\n\n", rounds, layouts.size());
    std::printf("| Level | mean | median | 90th percentile |\n|---|---|---|---|\n");
    const std::pair<Level, const char*> levels[] = {
        {Level::Low, "低等 (Low)"}, {Level::Middle, "中等 (Middle)"}, {Level::High, "高等 (High)"}};
    for (const auto& [level, name] : levels) {
        std::vector<int> strikes;
        strikes.reserve(static_cast<std::size_t>(rounds));
        double total = 0.0;
        for (long r = 0; r < rounds; ++r) {
            const auto& [i, j] = layouts[static_cast<std::size_t>(DrawWhole(rng, static_cast<int>(layouts.size()), 0))];
            own.PlaceLayout(PlacementAircraft(i), PlacementAircraft(j));
            const int n = PlayRound(*computer, own, level, rng);
            strikes.push_back(n);
            total += n;
        }
        std::sort(strikes.begin(), strikes.end());
        const auto at = [&](double q) { return strikes[static_cast<std::size_t>(q * (strikes.size() - 1) + 0.5)]; };
        std::printf("| %s | %.2f | %d | %d |\n", name, total / rounds, at(0.5), at(0.9));
        std::fflush(stdout);
    }
    return 0;
}
