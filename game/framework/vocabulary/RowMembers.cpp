// Member lookup by name for the table reader.
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

namespace {
// Finds a record's members by name, scanning in a circle from the caller's hint. Case folding
// covers A to Z only; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b, bool caseSensitive) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // the usual spelling
    if (caseSensitive) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace

RowMembersBase::Match RowMembersBase::Find(std::string_view name, bool caseSensitive, size_t& hint) const {
    Match match;
    size_t n = m_Members.size();
    if (n == 0) return match;
    // A hit on the last entry leaves hint at n, so it wraps here.
    if (hint >= n) hint = 0;
    for (size_t k = 0, i = hint; k < n; ++k, i = (i + 1 == n) ? 0 : i + 1) {
        const Member& m = m_Members[i];
        if (!SameName(m.name, name, caseSensitive)) continue;
        const Member*& slot = m.property ? match.property : match.field;
        if (!slot) slot = &m;
        // Once a property is registered, a name may have both a setter and a field, so the scan
        // goes on for the second; if only one exists, it walks the full circle and hint is not
        // moved past it.
        if (!m_HasProperties || (match.property && match.field)) {
            hint = i + 1;
            return match;
        }
    }
    return match;
}

}  // namespace hl
