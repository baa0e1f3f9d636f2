#pragma once
// Test double of the random source: hands out the scripted draws in order,
// then falls back to a fixed-seed generator. Counts the reseeds asked for.
#include "game/ClockSeededRandom.h"

#include <cstddef>
#include <vector>

namespace kestrova {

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
