// RepeatedText: a piece of text written again and again, for tests that feed long or
// mark-heavy texts to what lays them out or cuts them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace hl::test {

inline std::string Repeated(std::string_view piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace hl::test
