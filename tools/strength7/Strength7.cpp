// strength7 [rounds] [seed]: plays rounds of the one-aircraft game at each
// level against the player's aircraft drawn uniformly from the 48 legal
// placements, and prints the computer's strikes up to and including the head
// hit: mean, median and 90th percentile (nearest rank), and the worst round.
#include "game/NullGameView.h"
#include "ai/SingleAircraftGame.h"
#include "game/ClockSeededRandom.h"
#include "tools/StrengthStats.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace kestrova;
using namespace kestrova::ai;

// Rounds that run this long are stopped and reported (a turn on a struck
// cell changes nothing, so a stuck choice would repeat for good).
constexpr int kStrikeCap = 1000;

struct LevelReport {
    Level level;
    std::vector<int> strikes;
    long unfinished = 0;
};

void PlayLevel(LevelReport& report, long rounds, std::uint64_t seed) {
    // The game's generator gets a counting "clock" so a run can be repeated.
    std::uint64_t ticks = seed;
    ClockSeededRandom random([&ticks] { return ticks += 0x9E3779B97F4A7C15ull; });
    std::mt19937_64 placements(seed ^ static_cast<std::uint64_t>(report.level));
    std::uniform_int_distribution<int> pick(0, kPlacements7 - 1);
    NullGameView view;
    SingleAircraftGame game(view, random);
    game.ChooseLevel(report.level);
    report.strikes.reserve(static_cast<std::size_t>(rounds));
    for (long i = 0; i < rounds; ++i) {
        game.PlaceOwnLayout({LegalPlacements7()[pick(placements)]});
        game.StartRound();  // the first strike
        int strikes = 1;
        while (game.RoundActive() && strikes < kStrikeCap) {
            game.PassPlayerTurn();
            ++strikes;
        }
        if (game.RoundActive()) {
            ++report.unfinished;
            game.Match().PrepareNewRound();
            continue;
        }
        report.strikes.push_back(strikes);
    }
}

const char* LevelName(Level level) {
    switch (level) {
    case Level::Low: return "Low (低等)";
    case Level::Middle: return "Middle (中等)";
    default: return "High (高等)";
    }
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = 100000;
    std::uint64_t seed = 7;
    if (argc > 1) rounds = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) seed = std::strtoull(argv[2], nullptr, 10);
    if (rounds <= 0 || rounds > 100000000) {
        std::fprintf(stderr, "usage: strength7 [rounds (1..100000000)] [seed]\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<LevelReport> reports{{Level::Low, {}, 0}, {Level::Middle, {}, 0}, {Level::High, {}, 0}};
    std::vector<std::thread> workers;
    for (LevelReport& r : reports) workers.emplace_back(PlayLevel, std::ref(r), rounds, seed);
    for (std::thread& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%ld rounds per level, seed %llu\n\n", rounds, static_cast<unsigned long long>(seed));
    std::printf("| Level | mean | median | 90th percentile | worst |\n");
    std::printf("|---|---|---|---|---|\n");
    for (LevelReport& r : reports) {
        std::sort(r.strikes.begin(), r.strikes.end());
        std::printf("| %s | %.2f | %d | %d | %d |\n", LevelName(r.level), tools::Mean(r.strikes),
                    tools::NearestRank(r.strikes, 0.5), tools::NearestRank(r.strikes, 0.9),
                    r.strikes.empty() ? 0 : r.strikes.back());
    }
    for (const LevelReport& r : reports) {
        if (r.unfinished) std::printf("\n%s: %ld rounds stopped after %d strikes\n", LevelName(r.level), r.unfinished, kStrikeCap);
    }
    std::printf("\n(%.1f s)\n", seconds);
    return 0;
}
