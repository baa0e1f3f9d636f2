// strength9 [rounds] [seed]: plays each level of the two-aircraft computer against
// the player's two aircraft drawn uniformly from the 2352 layouts, striking
// until both heads are hit, and prints the mean, median and 90th percentile
// (nearest rank) of the strikes a round took. The same seed gives the same table; the levels
// run side by side, one thread each.
#include "game/NullGameView.h"
#include "tools/StrengthStats.h"
#include "ai/PlacementNumber.h"
#include "ai/VersusGame.h"
#include "game/ClockSeededRandom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace kestrova;
using namespace kestrova::ai;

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

// One round of the real game in which the player only ever passes: the
// computer's strikes until it has hit both heads.
int PlayRound(VersusGame& game, const Aircraft& first, const Aircraft& second) {
    game.PlaceOwnLayout({first, second});
    game.StartRound();  // the first strike
    int strikes = 1;
    while (game.RoundActive() && strikes < 200) {  // never 200: every rule strikes a fresh cell
        game.PassPlayerTurn();
        ++strikes;
    }
    return strikes;
}

struct LevelReport {
    Level level;
    const char* name;
    double mean = 0.0;
    int median = 0;
    int p90 = 0;
};

void PlayLevel(LevelReport& report, long rounds, std::uint64_t seed,
               const std::vector<std::pair<int, int>>& layouts) {
    // A ticking stand-in for the clock keeps every reseed reproducible.
    std::uint64_t ticks = seed ^ static_cast<std::uint64_t>(report.level);
    ClockSeededRandom rng([&ticks] { return ticks += 0x9E3779B97F4A7C15ull; });
    NullGameView view;
    auto game = std::make_unique<VersusGame>(view, rng);
    game->Load();
    game->ChooseLevel(report.level);
    std::vector<int> strikes;
    strikes.reserve(static_cast<std::size_t>(rounds));
    for (long r = 0; r < rounds; ++r) {
        const auto& [i, j] = layouts[static_cast<std::size_t>(DrawWhole(rng, static_cast<int>(layouts.size()), 0))];
        strikes.push_back(PlayRound(*game, PlacementAircraft(i), PlacementAircraft(j)));
    }
    std::sort(strikes.begin(), strikes.end());
    report.mean = tools::Mean(strikes);
    report.median = tools::NearestRank(strikes, 0.5);
    report.p90 = tools::NearestRank(strikes, 0.9);
}

}  // namespace

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : 2000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 9;
    const std::vector<std::pair<int, int>> layouts = AllLayouts();

    LevelReport reports[] = {
        {Level::Low, "低等 (Low)"}, {Level::Middle, "中等 (Middle)"}, {Level::High, "高等 (High)"}};
    std::vector<std::thread> workers;
    for (LevelReport& r : reports) workers.emplace_back(PlayLevel, std::ref(r), rounds, seed, std::cref(layouts));
    for (std::thread& w : workers) w.join();

    std::printf("%ld rounds per level against layouts drawn from %zu, seed %llu\n\n", rounds, layouts.size(),
                static_cast<unsigned long long>(seed));
    std::printf("| Level | mean | median | 90th percentile |\n|---|---|---|---|\n");
    for (const LevelReport& r : reports) std::printf("| %s | %.2f | %d | %d |\n", r.name, r.mean, r.median, r.p90);
    return 0;
}
