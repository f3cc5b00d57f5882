// SaveAggregate: ordered save entries with their aggregate text kept incrementally.
#include "game/playerdata/SaveAggregate.h"

namespace hl {

SaveAggregate SaveAggregate::Parse(std::string_view text) {
    SaveAggregate out;
    ForEachPart(text, [&](std::string_view, bool isEntry, std::string_view key, std::string_view value) {
        if (isEntry) out.Set(std::string(key), std::string(value));
    });
    return out;
}

bool SaveAggregate::IsStorable(std::string_view text) {
    return text.find(kKeySeparator) == std::string_view::npos && text.find(kValueSeparator) == std::string_view::npos;
}

void SaveAggregate::Set(const std::string& key, const std::string& value) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) {
        m_Index.emplace(key, m_Entries.size());
        m_Text += kKeySeparator;
        m_Text += key;
        m_Text += kValueSeparator;
        m_ValueOffsets.push_back(m_Text.size());
        m_Text += value;
        m_Entries.push_back({key, value});
        return;
    }
    size_t i = it->second;
    Entry& e = m_Entries[i];
    if (e.value == value) return;
    m_Text.replace(m_ValueOffsets[i], e.value.size(), value);
    // Only the entries after this one move in the text.
    const ptrdiff_t shift = static_cast<ptrdiff_t>(value.size()) - static_cast<ptrdiff_t>(e.value.size());
    if (shift != 0)
        for (size_t j = i + 1; j < m_ValueOffsets.size(); ++j)
            m_ValueOffsets[j] = static_cast<size_t>(static_cast<ptrdiff_t>(m_ValueOffsets[j]) + shift);
    e.value = value;
}

const std::string* SaveAggregate::Find(const std::string& key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].value;
}

void SaveAggregate::RemoveLast() {
    if (m_Entries.empty()) return;
    m_Text.resize(m_ValueOffsets.back() - m_Entries.back().key.size() - 2);
    m_Index.erase(m_Entries.back().key);
    m_Entries.pop_back();
    m_ValueOffsets.pop_back();
}

void SaveAggregate::Clear() {
    m_Entries.clear();
    m_ValueOffsets.clear();
    m_Index.clear();
    m_Text.clear();
}

}  // namespace hl
