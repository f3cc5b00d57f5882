// SaveAggregate: ordered save entries with their aggregate text kept incrementally.
#include "game/playerdata/SaveAggregate.h"

#include <algorithm>
#include <functional>

namespace hl {

SaveAggregate SaveAggregate::Parse(std::string_view text) {
    SaveAggregate out;
    out.m_Text.reserve(text.size());
    const size_t parts = static_cast<size_t>(std::count(text.begin(), text.end(), kKeySeparator)) + 1;
    out.m_Entries.reserve(parts);
    out.m_ValueOffsets.reserve(parts);
    ForEachPart(text, [&](std::string_view, bool isEntry, std::string_view key, std::string_view value) {
        if (isEntry) out.Set(key, value);
    });
    return out;
}

bool SaveAggregate::IsStorable(std::string_view text) {
    return text.find(kKeySeparator) == std::string_view::npos && text.find(kValueSeparator) == std::string_view::npos;
}

size_t SaveAggregate::FindSlot(std::string_view key) const {
    const size_t mask = m_Slots.size() - 1;
    size_t i = std::hash<std::string_view>{}(key) & mask;
    while (m_Slots[i] != 0 && m_Entries[m_Slots[i] - 1].key != key) i = (i + 1) & mask;
    return i;
}

void SaveAggregate::Grow() {
    std::vector<uint32_t> old(std::max<size_t>(16, m_Slots.size() * 2), 0);
    old.swap(m_Slots);
    for (uint32_t slot : old)
        if (slot != 0) m_Slots[FindSlot(m_Entries[slot - 1].key)] = slot;
}

size_t SaveAggregate::Set(std::string_view key, std::string_view value) {
    if ((m_Entries.size() + 1) * 2 > m_Slots.size()) Grow();
    const size_t slot = FindSlot(key);
    if (m_Slots[slot] == 0) {
        m_Slots[slot] = static_cast<uint32_t>(m_Entries.size() + 1);
        m_Text += kKeySeparator;
        m_Text += key;
        m_Text += kValueSeparator;
        m_ValueOffsets.push_back(m_Text.size());
        m_Text += value;
        m_Entries.push_back({std::string(key), std::string(value)});
        return m_Entries.size() - 1;
    }
    size_t i = m_Slots[slot] - 1;
    Entry& e = m_Entries[i];
    if (e.value == value) return i;
    m_Text.replace(m_ValueOffsets[i], e.value.size(), value);
    // Only the entries after this one move in the text.
    const ptrdiff_t shift = static_cast<ptrdiff_t>(value.size()) - static_cast<ptrdiff_t>(e.value.size());
    if (shift != 0)
        for (size_t j = i + 1; j < m_ValueOffsets.size(); ++j)
            m_ValueOffsets[j] = static_cast<size_t>(static_cast<ptrdiff_t>(m_ValueOffsets[j]) + shift);
    e.value = value;
    return i;
}

size_t SaveAggregate::EntryStart(size_t index) const {
    if (index >= m_Entries.size()) return m_Text.size();
    return m_ValueOffsets[index] - m_Entries[index].key.size() - 2;
}

std::string_view SaveAggregate::BlockText(size_t block) const {
    const size_t begin = EntryStart(block * kBlockEntries), end = EntryStart((block + 1) * kBlockEntries);
    return std::string_view(m_Text).substr(begin, end - begin);
}

std::vector<std::string> SaveAggregate::BlockTexts() const {
    std::vector<std::string> out;
    for (size_t b = 0; b * kBlockEntries < m_Entries.size(); ++b) out.emplace_back(BlockText(b));
    return out;
}

const std::string* SaveAggregate::Find(std::string_view key) const {
    if (m_Slots.empty()) return nullptr;
    const uint32_t slot = m_Slots[FindSlot(key)];
    return slot == 0 ? nullptr : &m_Entries[slot - 1].value;
}

void SaveAggregate::RemoveLast() {
    if (m_Entries.empty()) return;
    m_Text.resize(EntryStart(m_Entries.size() - 1));
    m_Entries.pop_back();
    m_ValueOffsets.pop_back();
    // Rare (a write the store refused): rebuilding the index keeps its probe chains whole.
    std::fill(m_Slots.begin(), m_Slots.end(), 0u);
    for (size_t i = 0; i < m_Entries.size(); ++i) m_Slots[FindSlot(m_Entries[i].key)] = static_cast<uint32_t>(i + 1);
}

void SaveAggregate::Clear() {
    m_Entries.clear();
    m_ValueOffsets.clear();
    m_Slots.clear();
    m_Text.clear();
}

}  // namespace hl
