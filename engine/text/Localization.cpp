// The localization table: a small CSV reader and a lookup by key.
#include "engine/text/Localization.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

Localization& Localization::Of(Engine& engine) {
    if (auto* l = engine.GetService<Localization>()) return *l;
    engine.SetService(std::make_shared<Localization>());
    return *engine.GetService<Localization>();
}

std::vector<std::vector<std::string>> Localization::ParseCsv(std::string_view csv) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;   // inside a quoted part of the field
    bool touched = false;  // the record has content (a field, a comma or quotes)
    bool tooLong = false;  // a text of the record is over kMaxTextBytes
    bool tooWide = false;  // the record has more than kMaxFields fields
    size_t line = 1, quoteLine = 1, recordLine = 1;
    const bool cut = csv.size() > kMaxTableBytes;
    if (cut) csv = csv.substr(0, kMaxTableBytes);
    auto endField = [&] {
        if (record.size() < kMaxFields) record.push_back(std::move(field));
        else tooWide = true;
        field.clear();
    };
    auto endRecord = [&] {
        if (touched) {
            endField();
            if (tooLong)
                Log::Error("Localization: a text in line " + std::to_string(recordLine) + " is over " +
                           std::to_string(kMaxTextBytes) + " bytes; its row is left out");
            else records.push_back(std::move(record));
            if (tooWide)
                Log::Error("Localization: line " + std::to_string(recordLine) + " has over " + std::to_string(kMaxFields) +
                           " columns; the rest are left out");
        }
        record.clear();
        field.clear();
        touched = tooLong = tooWide = false;
        recordLine = line;
    };
    // A text over the bound is not kept growing: its row goes anyway.
    auto add = [&](char c) {
        if (field.size() < kMaxTextBytes) field += c;
        else tooLong = true;
    };
    for (size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (c == '\n') ++line;
        if (quoted) {
            if (c != '"') add(c);
            else if (i + 1 < csv.size() && csv[i + 1] == '"') add('"'), ++i;
            else quoted = false;
            continue;
        }
        switch (c) {
        case '"':
            quoted = touched = true;
            quoteLine = line;
            break;
        case ',':
            endField();
            touched = true;
            break;
        case '\r':
            if (i + 1 < csv.size() && csv[i + 1] == '\n') break;  // CRLF ends at the LF
            endRecord();
            break;
        case '\n':
            endRecord();
            break;
        default:
            add(c);
            touched = true;
        }
    }
    if (cut) {
        // The record the bound cut through is no whole row.
        Log::Error("Localization: the table is over " + std::to_string(kMaxTableBytes) + " bytes; the rows from line " +
                   std::to_string(recordLine) + " on are left out");
        return records;
    }
    if (quoted) {
        // Everything after an unclosed quote would be one field; keep the rows before it.
        Log::Error("Localization: the quote opened in line " + std::to_string(quoteLine) +
                   " is never closed; the rows from there on are left out");
        return records;
    }
    endRecord();
    return records;
}

bool Localization::LoadCsv(std::string_view csv) {
    m_Rows.clear();
    m_Columns.clear();
    auto records = ParseCsv(csv);
    bool ok = !records.empty();
    if (ok) {
        m_Columns.assign(records[0].begin() + 1, records[0].end());
        for (size_t r = 1; r < records.size(); ++r) {
            auto& rec = records[r];
            std::string key = std::move(rec[0]);
            rec.erase(rec.begin());
            m_Rows[std::move(key)] = std::move(rec);
        }
    }
    SetLanguage(m_Language);  // the selected name may now name another column
    return ok;
}

void Localization::SetLanguage(std::string_view column) {
    m_Language = std::string(column);
    m_Column = -1;
    for (size_t i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i] == column) {
            m_Column = static_cast<int>(i);
            break;
        }
}

std::string Localization::Get(std::string_view key) const {
    auto it = m_Rows.find(key);
    if (it == m_Rows.end() || m_Column < 0 || static_cast<size_t>(m_Column) >= it->second.size()) return std::string(key);
    return it->second[static_cast<size_t>(m_Column)];
}

bool Localization::Exists(std::string_view key) const { return m_Rows.find(key) != m_Rows.end(); }

}  // namespace hl
