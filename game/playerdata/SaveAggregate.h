// SaveAggregate: the save's entries in first-write order together with their aggregate text
// "#key@value#key@value...", kept up to date on every change so a write never re-serialises
// the whole save.
//
// The text is the only in-memory copy of the save, held in blocks: each entry is a place in
// its block, so a start-up rebuild of thousands of keys makes no allocation per key and a
// rewrite moves only the later entries of its own block.
//
// Rules: keys and values never hold '#' or '@' (the caller refuses them; Set does not test).
// Rewriting a key keeps its place. Parse reads any text: a part without '@' is skipped, text
// after a second '@' is dropped, a key that occurs twice keeps its later value in the place
// of its first occurrence. Plain value type; no outside references.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

class SaveAggregate {
public:
    static constexpr char kKeySeparator = '#';
    static constexpr char kValueSeparator = '@';

    struct Entry {
        std::string key;
        std::string value;
    };

    // Reads an aggregate text (see the rules above), with room for `more` entries after it.
    static SaveAggregate Parse(std::string_view text, size_t more = 0);
    // Walks the '#'-separated parts of a text in order, empty ones included:
    // fn(part, isEntry, key, value); isEntry is false for a part without '@'.
    template <class F>
    static void ForEachPart(std::string_view text, F&& fn) {
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t end = text.find(kKeySeparator, pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view part = text.substr(pos, end - pos);
            pos = end + 1;
            size_t at = part.find(kValueSeparator);
            if (at == std::string_view::npos) {
                fn(part, false, std::string_view{}, std::string_view{});
                continue;
            }
            std::string_view value = part.substr(at + 1);
            fn(part, true, part.substr(0, at), value.substr(0, value.find(kValueSeparator)));
        }
    }
    // True when the text may stand as a key or a value of the aggregate.
    static bool IsStorable(std::string_view text);

    // Entries per block: a rewrite moves the later entries of its block only.
    static constexpr size_t kBlockEntries = 32;

    // Replaces the key's value in place, or appends the pair when the key is new; returns
    // the entry's position.
    size_t Set(std::string_view key, std::string_view value) { return Put(key, value, {}); }
    // The value (valid until the next change), or nothing when the key was never written.
    std::optional<std::string_view> Find(std::string_view key) const;
    void Clear();
    // Drops the newest entry (undoes the append of a write that could not be stored).
    void RemoveLast();

    size_t size() const { return m_Spans.size(); }
    bool empty() const { return m_Spans.empty(); }
    std::string_view Key(size_t index) const;
    std::string_view Value(size_t index) const;
    // The entries copied out in their order, for tests and tools (made on first use after a
    // change; the game reads through Find).
    const std::vector<Entry>& entries() const;
    // The aggregate text of the entries in their order (the blocks joined); empty when none.
    std::string text() const;
    // The texts of the blocks (kBlockEntries entries each) in their order.
    std::vector<std::string> BlockTexts() const;

private:
    // Where an entry stands in its block: "#" key "@" value, the key from keyStart.
    struct Span {
        uint32_t keyStart;
        uint32_t keySize;
        uint32_t valueSize;
    };
    // Open addressing over m_Spans (slot = index + 1, 0 = free).
    size_t FindSlot(std::string_view key) const;
    void Grow();
    // As Set; `joined` is "key@value" in one piece where the caller has it, else empty.
    size_t Put(std::string_view key, std::string_view value, std::string_view joined);
    void Append(std::string_view key, std::string_view value, std::string_view joined);

    std::vector<Span> m_Spans;
    std::vector<uint32_t> m_Slots;
    std::vector<std::string> m_Blocks;
    mutable std::optional<std::vector<Entry>> m_Copy;  // entries(), dropped on every change
};

}  // namespace hl
