/*
 * Produces pseudo-random numbers with the xoshiro256** generator, its four state words filled by
 * SplitMix64 from a clock reading. Draws advance that state, and reseeding stirs a new reading
 * into it.
 */
#include "ClockSeededRandom.h"

#include <chrono>

namespace kestrova {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63, as shifting by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

std::uint64_t ClockSeededRandom::SteadyNanoseconds() {
    return static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) {
    // Without a clock the seed is fixed, so the sequence repeats from run to run.
    std::uint64_t seed = clock_ ? clock_() : 0x5EEDull;
    for (auto& word : state_) word = SplitMix(seed);
}

std::uint64_t ClockSeededRandom::NextBits() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

double ClockSeededRandom::Next() {
    // The top 53 bits fill a double's precision exactly, giving values from 0 up to but not
    // including 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

void ClockSeededRandom::Reseed() {
    // Fold the clock into the running state rather than replacing it, so two
    // reseeds within the same clock tick still give fresh draws.
    std::uint64_t mix = clock_ ? clock_() : 0;
    for (auto& word : state_) word ^= SplitMix(mix);
    // An all-zero state would yield zeros forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
    NextBits();
}

}  // namespace kestrova
