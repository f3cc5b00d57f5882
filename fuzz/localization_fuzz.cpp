// Fuzzes the localization table reader and lookup; the first line of the input names the
// column, the rest is the table.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t nl = input.find('\n');
    std::string_view column = input.substr(0, nl);
    std::string_view csv = nl == std::string_view::npos ? std::string_view{} : input.substr(nl + 1);
    hl::Localization loc;
    loc.LoadCsv(csv);
    loc.SetLanguage(column);
    for (const auto& record : hl::Localization::ParseCsv(csv)) {
        if (record.empty()) __builtin_trap();  // every record has at least its key field
        volatile size_t sink = loc.Get(record[0]).size();
        (void)sink;
    }
    volatile size_t sink = loc.Get(column).size();
    (void)sink;
    return 0;
}
