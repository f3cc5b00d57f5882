// XmlParser: reads a data table (an XML text) into a list of records of one record type.
//
// Rules:
// - Rows are the elements whose local name equals the record type's name exactly, at any
//   depth. A row's attributes and child elements name its members (ignoring letter case
//   unless caseSensitive); the text inside a member element is its value.
// - Tables come only from the shipped text resources (or, with filenameIsContents, the text
//   itself). A path that is refused or names no resource is an error; nothing else is opened.
//   A document type declaration is refused, so no DTD or outside entity is ever read.
// - A member the type lacks: one warning, the value is skipped. A member of a kind that is
//   not supported: one error, the member keeps its value. Any other error (a bad value,
//   malformed XML, a missing table) stops the reading with one error line and returns the
//   rows read so far, the row in progress included; `whole`, when given, tells whether the
//   table was read to its end without such an error.
// - No state and no cache: every call reads its source anew. Main thread only.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

class XmlParser {
public:
    XmlParser() = default;

    template <class T>
    static std::vector<T> Read(std::string_view fileName, bool caseSensitive = false, bool showDebugLogging = false,
                               bool filenameIsContents = false, bool* whole = nullptr) {
        std::vector<T> rows;
        ReadRecords(
            T::RecordMembers(), fileName, caseSensitive, showDebugLogging, filenameIsContents,
            [&rows]() -> void* {
                rows.emplace_back();
                return &rows.back();
            },
            [&rows](size_t expected) { rows.reserve(expected); }, whole);
        return rows;
    }

    // The reading behind Read: newRow appends a record in its initial state and returns it
    // (the pointer is used only until the next call); reserve, when given, hears how many rows
    // the text seems to hold before the first one. Returns the number of rows started.
    static size_t ReadRecords(const RowMembersBase& type, std::string_view fileName, bool caseSensitive,
                              bool showDebugLogging, bool filenameIsContents, const std::function<void*()>& newRow,
                              const std::function<void(size_t)>& reserve = {}, bool* whole = nullptr);
};

}  // namespace hl
