// Localization: the interface texts by key, one column per language, from a CSV table.
//
// Rules:
// - The table's first row names the columns; the first column holds the keys, every other
//   column is a language selected by its header name ("ENG", "JP", "TW").
// - Fields may be quoted with double quotes; a quoted field may hold commas and line breaks,
//   and "" inside it is one quote. Lines end with LF or CRLF; empty lines are skipped. A later
//   row with the same key replaces the earlier one. A quote that is never closed is an error
//   line naming the line it opened in; its record and everything after it are left out.
// - The table comes from outside the code, so it is bounded like every outside input: a row
//   with a text over kMaxTextBytes is left out (its key then shows itself), fields past
//   kMaxFields are not kept, and a table over kMaxTableBytes is read up to there, without the
//   row the bound cuts through. Each with an error line naming the line.
// - Get returns the text of the current column, or the key itself when the table has no such
//   key, the key's row has no cell in that column, or no known column is selected; so a text
//   that is already localized passes through unchanged.
// - One instance per engine (Of), main thread only.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hl {

class Engine;

class Localization {
public:
    // The engine's localization, made empty on first use.
    static Localization& Of(Engine& engine);

    // Replaces every text loaded before with the table's. False when the text has no header
    // row; the texts are then empty.
    bool LoadCsv(std::string_view csv);
    // Selects the column of that header name; an unknown name selects none.
    void SetLanguage(std::string_view column);
    const std::string& language() const { return m_Language; }
    const std::vector<std::string>& knownLanguages() const { return m_Columns; }

    std::string Get(std::string_view key) const;
    bool Exists(std::string_view key) const;
    size_t size() const { return m_Rows.size(); }

    // The shipped table is some 70 KB, its longest text under 1 KB, in four columns.
    static constexpr size_t kMaxTableBytes = size_t{4} << 20;
    static constexpr size_t kMaxTextBytes = 16 * 1024;
    static constexpr size_t kMaxFields = 16;

    // The records of a CSV text, fields unquoted, empty lines left out.
    static std::vector<std::vector<std::string>> ParseCsv(std::string_view csv);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> m_Rows;
    std::vector<std::string> m_Columns;
    std::string m_Language;
    int m_Column = -1;
};

}  // namespace hl
