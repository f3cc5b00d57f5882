// A preference store file in the layout before entries, written as that layout's code wrote
// it: the rows table without entry columns and long texts kept in a table of segments (the
// row of type 3 holding the segment count). For the tests of the migration at opening.
#pragma once
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace hl::test {

struct EarlierRow {
    std::string key;
    std::variant<int, float, std::string> value;
};
struct EarlierSegmentedText {
    std::string key;
    std::vector<std::string> segments;
};

// Writes the file afresh; false when SQLite refused a step.
bool WriteEarlierLayoutStore(const std::filesystem::path& file, const std::vector<EarlierRow>& rows,
                             const std::vector<EarlierSegmentedText>& texts);

}  // namespace hl::test
