// Random: the one seedable source every rule draws from, so tests can fix a seed.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace hl {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : m_Engine(seed) {}
    void Seed(uint64_t seed) { m_Engine.seed(seed); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_Engine);
    }
    // Number in [minInclusive, maxInclusive].
    float RangeF(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(m_Engine);
    }
    template <class T>
    const T* Choose(const std::vector<T>& items) {
        if (items.empty()) return nullptr;
        return &items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }

private:
    std::mt19937_64 m_Engine;
};

}  // namespace hl
