/*
 * Scans a text once for brackets, skipping strings, and stops at the first one nested too deep.
 */
#include "engine/core/JsonNesting.h"

namespace hl {

bool JsonNestingWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character is no quote
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned, so a stray closing bracket at zero is ignored instead of
            // wrapping round.
            --depth;
        }
    }
    return true;
}

}  // namespace hl
