#pragma once
// The program's one uniform generator of r in [0, 1), behind a seam so that
// tests can script every draw. Plain C++: the game engines use it directly.
#include <cstdint>
#include <functional>
#include <vector>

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

// Test double: hands out the scripted draws in order, then falls back to a
// fixed-seed generator. Counts the reseeds it was asked for.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws = {});
    double Next() override;
    void Reseed() override { ++reseeds_; }

    void Push(double r) { draws_.push_back(r); }
    void Push(const std::vector<double>& rs) { draws_.insert(draws_.end(), rs.begin(), rs.end()); }
    std::size_t Remaining() const { return draws_.size() - next_; }
    std::size_t Drawn() const { return drawn_; }
    int Reseeds() const { return reseeds_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
    std::size_t drawn_ = 0;
    int reseeds_ = 0;
    ClockSeededRandom fallback_;
};

}  // namespace kestrova
