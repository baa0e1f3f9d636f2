#pragma once
// The program's generator: xoshiro256** with a clock mixed in at every
// Reseed, so a reseed never restarts an earlier sequence. Plain C++; the
// clock is injected.
#include "RandomSource.h"

#include <cstdint>
#include <functional>

namespace kestrova {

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
