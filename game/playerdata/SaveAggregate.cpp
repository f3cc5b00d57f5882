// SaveAggregate: ordered save entries kept as places in the blocks of their aggregate text.
#include "game/playerdata/SaveAggregate.h"

#include <algorithm>

#include "engine/storage/KeyHash.h"

namespace hl {

// The separators are counted first for an upper bound on the entries: "#a@1#b@2" has two, so three
// parts with the empty one before the first '#'. Skipped parts and repeated keys only make the
// real number smaller.
SaveAggregate SaveAggregate::Parse(std::string_view text, size_t more) {
    SaveAggregate out;
    const size_t parts = static_cast<size_t>(std::count(text.begin(), text.end(), kKeySeparator)) + 1 + more;
    out.m_Spans.reserve(parts);
    out.m_Blocks.reserve(parts / kBlockEntries + 1);
    // The index sized once for every part, instead of doubling its way up.
    size_t slots = 16;
    while (slots < (parts + 1) * 2) slots *= 2;
    out.m_Slots.assign(slots, 0);
    ForEachPart(text, [&](std::string_view part, bool isEntry, std::string_view key, std::string_view value) {
        // A part with nothing after its value is "key@value" as the block keeps it.
        if (isEntry) out.Put(key, value, key.size() + 1 + value.size() == part.size() ? part : std::string_view());
    });
    return out;
}

// A '#' inside a value would cut the entry in two at the next Parse, and a value "a@b" would come
// back as "a". Empty text passes.
bool SaveAggregate::IsStorable(std::string_view text) {
    return text.find(kKeySeparator) == std::string_view::npos && text.find(kValueSeparator) == std::string_view::npos;
}

std::string_view SaveAggregate::Key(size_t index) const {
    const Span& s = m_Spans[index];
    return std::string_view(m_Blocks[index / kBlockEntries]).substr(s.keyStart, s.keySize);
}

std::string_view SaveAggregate::Value(size_t index) const {
    const Span& s = m_Spans[index];
    return std::string_view(m_Blocks[index / kBlockEntries]).substr(s.keyStart + s.keySize + 1, s.valueSize);
}

// Linear probing: returns the slot that holds the key, or the free slot where it belongs. The
// table size must be a power of two for the mask and never 0 here; the search ends because Put
// keeps at least half of the slots free.
size_t SaveAggregate::FindSlot(std::string_view key) const {
    const size_t mask = m_Slots.size() - 1;
    size_t i = HashKey(key) & mask;
    while (m_Slots[i] != 0 && Key(m_Slots[i] - 1) != key) i = (i + 1) & mask;
    return i;
}

void SaveAggregate::Grow() {
    std::vector<uint32_t> old(std::max<size_t>(16, m_Slots.size() * 2), 0);
    old.swap(m_Slots);
    for (uint32_t slot : old)
        if (slot != 0) m_Slots[FindSlot(Key(slot - 1))] = slot;
}

void SaveAggregate::Append(std::string_view key, std::string_view value, std::string_view joined) {
    if (m_Spans.size() % kBlockEntries == 0) {
        // A block is sized once, like the one before it, rather than growing entry by entry.
        const size_t guess = m_Blocks.empty() ? kBlockEntries * (key.size() + value.size() + 2) : m_Blocks.back().size() + 64;
        m_Blocks.emplace_back().reserve(guess);
    }
    std::string& block = m_Blocks.back();
    block += kKeySeparator;
    // keyStart is taken once the '#' is in the block, so it points at the key: in a new block the
    // pair a, 1 becomes "#a@1" with keyStart 1 and its value at 1 + 1 + 1 = 3.
    m_Spans.push_back({static_cast<uint32_t>(block.size()), static_cast<uint32_t>(key.size()),
                       static_cast<uint32_t>(value.size())});
    if (joined.empty()) {
        block += key;
        block += kValueSeparator;
        block += value;
    } else {
        block += joined;
    }
}

size_t SaveAggregate::Put(std::string_view key, std::string_view value, std::string_view joined) {
    // Room is made before the slot is looked up, since Grow moves the slots. With 16 slots the
    // ninth key doubles the table.
    if ((m_Spans.size() + 1) * 2 > m_Slots.size()) Grow();
    const size_t slot = FindSlot(key);
    if (m_Slots[slot] == 0) {
        m_Copy.reset();
        m_Slots[slot] = static_cast<uint32_t>(m_Spans.size() + 1);
        Append(key, value, joined);
        return m_Spans.size() - 1;
    }
    const size_t i = m_Slots[slot] - 1;
    Span& e = m_Spans[i];
    if (Value(i) == value) return i;
    m_Copy.reset();
    // The replace needs the old valueSize, so the span is updated after it. In "#a@1#b@2", setting
    // a to "100" gives a shift of 2 and moves b's keyStart from 5 to 7.
    m_Blocks[i / kBlockEntries].replace(e.keyStart + e.keySize + 1, e.valueSize, value);
    // Only the later entries of the same block move.
    const int64_t shift = static_cast<int64_t>(value.size()) - static_cast<int64_t>(e.valueSize);
    e.valueSize = static_cast<uint32_t>(value.size());
    const size_t blockEnd = std::min(m_Spans.size(), (i / kBlockEntries + 1) * kBlockEntries);
    if (shift != 0)
        for (size_t j = i + 1; j < blockEnd; ++j)
            m_Spans[j].keyStart = static_cast<uint32_t>(static_cast<int64_t>(m_Spans[j].keyStart) + shift);
    return i;
}

std::string SaveAggregate::text() const {
    size_t size = 0;
    for (const auto& block : m_Blocks) size += block.size();
    std::string out;
    out.reserve(size);
    for (const auto& block : m_Blocks) out += block;
    return out;
}

std::vector<std::string> SaveAggregate::BlockTexts() const { return m_Blocks; }

std::optional<std::string_view> SaveAggregate::Find(std::string_view key) const {
    // A new or cleared aggregate has no slots, and FindSlot cannot run on an empty table.
    if (m_Slots.empty()) return std::nullopt;
    const uint32_t slot = m_Slots[FindSlot(key)];
    if (slot == 0) return std::nullopt;
    return Value(slot - 1);
}

const std::vector<SaveAggregate::Entry>& SaveAggregate::entries() const {
    if (!m_Copy) {
        m_Copy.emplace();
        m_Copy->reserve(m_Spans.size());
        for (size_t i = 0; i < m_Spans.size(); ++i) m_Copy->push_back({std::string(Key(i)), std::string(Value(i))});
    }
    return *m_Copy;
}

void SaveAggregate::RemoveLast() {
    if (m_Spans.empty()) return;
    m_Copy.reset();
    m_Blocks.back().resize(m_Spans.back().keyStart - 1);
    // An emptied block must go: entry 33 stands alone in the second block, and after its removal
    // the next Append opens a new block, which must take that same place for Key and Value to find
    // it.
    if (m_Blocks.back().empty()) m_Blocks.pop_back();
    m_Spans.pop_back();
    // Rare (a write the store refused): rebuilding the index keeps its probe chains whole.
    std::fill(m_Slots.begin(), m_Slots.end(), 0u);
    for (size_t i = 0; i < m_Spans.size(); ++i) m_Slots[FindSlot(Key(i))] = static_cast<uint32_t>(i + 1);
}

void SaveAggregate::Clear() {
    m_Spans.clear();
    m_Slots.clear();
    m_Blocks.clear();
    m_Copy.reset();
}

}  // namespace hl
