#pragma once
// The figures of the strength reports, from the strikes each round took.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace kestrova::tools {

// The nearest-rank percentile of a sorted list: the smallest value with at
// least that fraction of the rounds at or below it.
inline int NearestRank(const std::vector<int>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    std::size_t rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

inline double Mean(const std::vector<int>& values) {
    if (values.empty()) return 0.0;
    double sum = 0;
    for (int v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace kestrova::tools
