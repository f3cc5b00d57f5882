// JsonNesting: how deep a JSON text nests, found in one pass over its brackets without parsing
// it, so a reader refuses a text of a million brackets before a parser builds them all.
#pragma once
#include <cstddef>
#include <string_view>

namespace hl {

// True when no array or object of the text lies deeper than maxDepth (the outermost is depth
// 1); brackets inside strings do not count. Says nothing else about whether the text is JSON.
bool JsonNestingWithin(std::string_view text, size_t maxDepth);

}  // namespace hl
