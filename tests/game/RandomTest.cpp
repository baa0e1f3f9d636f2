// The game's uniform source: its range, its spread, and what a reseed does.
#include "game/ClockSeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace kestrova {
namespace {

std::vector<double> Draws(RandomSource& random, int n) {
    std::vector<double> draws;
    for (int i = 0; i < n; ++i) draws.push_back(random.Next());
    return draws;
}

// Clocks that stand still, start at zero or at the top of the range: the
// worst a clock can do to the mixing.
const std::uint64_t kTicks[] = {0, 1, 0x5EED, std::numeric_limits<std::uint64_t>::max()};

TEST(ClockSeededRandom, StaysInZeroToOneAndSpreadsEvenly) {
    for (std::uint64_t tick : kTicks) {
        ClockSeededRandom random([tick] { return tick; });
        int buckets[10] = {};
        const int n = 100000;
        for (int i = 0; i < n; ++i) {
            if (i % 1000 == 0) random.Reseed();
            const double r = random.Next();
            ASSERT_GE(r, 0.0) << tick;
            ASSERT_LT(r, 1.0) << tick;
            ++buckets[static_cast<int>(r * 10)];
        }
        for (int b = 0; b < 10; ++b) EXPECT_NEAR(buckets[b], n / 10, n / 100) << "tenth " << b << ", tick " << tick;
    }
}

TEST(ClockSeededRandom, AReseedNeverReplaysAnEarlierSequence) {
    // The clock stands still, so every reseed mixes in the same tick: the
    // draws must still never start over.
    for (std::uint64_t tick : kTicks) {
        ClockSeededRandom random([tick] { return tick; });
        std::set<double> seen;
        const int runs = 200, length = 8;
        for (int run = 0; run < runs; ++run) {
            if (run > 0) random.Reseed();
            for (double r : Draws(random, length)) seen.insert(r);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(runs * length)) << "tick " << tick;
    }
}

TEST(ClockSeededRandom, TheClockIsMixedIn) {
    std::uint64_t now = 1000;
    ClockSeededRandom a([&now] { return now; });
    ClockSeededRandom b([&now] { return now; });
    EXPECT_EQ(Draws(a, 4), Draws(b, 4)) << "the same tick, the same start";
    a.Reseed();
    now = 1001;
    b.Reseed();
    EXPECT_NE(Draws(a, 4), Draws(b, 4)) << "reseeds at different ticks part the sequences";

    ClockSeededRandom early([] { return std::uint64_t{1}; });
    ClockSeededRandom late([] { return std::uint64_t{2}; });
    EXPECT_NE(Draws(early, 4), Draws(late, 4));
}

// A source that hands out one number.
class Fixed final : public RandomSource {
public:
    explicit Fixed(double r) : r_(r) {}
    double Next() override { return r_; }
    void Reseed() override {}

private:
    double r_;
};

TEST(DrawWhole, CoversFirstToLastWhateverTheDraw) {
    const double top = std::nextafter(1.0, 0.0);  // the largest draw below 1
    for (int k : {1, 3, 7, 49, 80, 81, 120}) {
        for (int f : {0, 1, 3}) {
            Fixed low(0.0), high(top);
            EXPECT_EQ(DrawWhole(low, k, f), f) << k;
            EXPECT_EQ(DrawWhole(high, k, f), f + k - 1) << k;
        }
    }
}

}  // namespace
}  // namespace kestrova
