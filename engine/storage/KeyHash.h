// KeyHash: the hash of the save's keys, shared by the store's table and the save aggregate's
// index. Inline and eight bytes at a time: the keys are mostly 20 to 40 bytes, and at start-up
// every one is hashed by both tables, where the library's out-of-line byte hash was the cost.
// The low bits are mixed too, for tables indexed by a power-of-two mask. Never stored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace hl {

inline size_t HashKey(std::string_view key) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = n * kMul;
    auto mix = [&](uint64_t word) {
        h = (h ^ word) * kMul;
        h ^= h >> 32;
    };
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        mix(word);
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace hl
