// Median: the middle of a bench's rounds, so one lucky or unlucky round does not move it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace hl::bench {

// The middle value, or the mean of the two middle ones; 0 for no rounds.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    if (v.size() % 2) return *mid;
    return (*mid + *std::max_element(v.begin(), mid)) / 2;
}

}  // namespace hl::bench
