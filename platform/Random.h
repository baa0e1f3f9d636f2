#pragma once
// The program's one uniform generator of r in [0, 1), behind a seam so that
// tests can script every draw (platform/doubles/ScriptedRandom.h). Plain C++: the game engines use it directly.
#include <cstdint>
#include <functional>

namespace kestrova {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Next uniform number in [0, 1).
    virtual double Next() = 0;
    // Mix the clock into the state; never restarts an earlier sequence.
    virtual void Reseed() = 0;
};

// floor(k * r) + f: a whole number from f to f + k - 1.
int DrawWhole(RandomSource& random, int k, int f);

// xoshiro256** with a clock mixed in at every Reseed.
class ClockSeededRandom final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;
    explicit ClockSeededRandom(Clock clock = SteadyNanoseconds);
    double Next() override;
    void Reseed() override;

    static std::uint64_t SteadyNanoseconds();

private:
    std::uint64_t NextBits();
    Clock clock_;
    std::uint64_t state_[4];
};

}  // namespace kestrova
