#pragma once
// Uniform draws that give chosen whole numbers through DrawWhole(rng, k, 1).
namespace kestrova::ai {

// The r in [0, 1) for which floor(k * r) + 1 == n.
constexpr double DrawFor(int n, int k) { return (n - 0.5) / k; }

}  // namespace kestrova::ai
