// Fuzzes the table reader on a record of every value kind; the first byte picks the flags.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/XmlParser.h"

namespace {

// Feeds arbitrary text through the typed row reader, with one member for each kind of value a
// table can hold. The entry point below takes the first input byte as flags and hands the rest to
// XmlParser::Read, which fills FuzzRow objects through the members named in RecordMembers. The
// rows are not compared with anything, so a run fails only by crashing or by hitting a limit or
// check of the fuzzer.
struct FuzzRow {
    std::string Text;
    int8_t I8 = 0;
    uint16_t U16 = 0;
    int32_t I32 = 0;
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    bool B = false;
    float F = 0;
    double D = 0;
    char C = 0;
    char32_t W = 0;
    hl::DateTime T{};
    hl::Vector3 V;
    std::string Name;
    void SetName(const std::string& n) { Name = n; }

    // The member list is built on the first call and shared by every later input. Name is bound
    // through its setter instead of a member pointer, so both ways of storing a value get
    // exercised.
    static const hl::RowMembers<FuzzRow>& RecordMembers() {
        static const auto type = hl::RowMembers<FuzzRow>("Row")
                                     .Field("Text", &FuzzRow::Text)
                                     .Field("I8", &FuzzRow::I8)
                                     .Field("U16", &FuzzRow::U16)
                                     .Field("I32", &FuzzRow::I32)
                                     .Field("U32", &FuzzRow::U32)
                                     .Field("I64", &FuzzRow::I64)
                                     .Field("U64", &FuzzRow::U64)
                                     .Field("B", &FuzzRow::B)
                                     .Field("F", &FuzzRow::F)
                                     .Field("D", &FuzzRow::D)
                                     .Field("C", &FuzzRow::C)
                                     .Field("W", &FuzzRow::W)
                                     .Field("T", &FuzzRow::T)
                                     .Field("V", &FuzzRow::V)
                                     .Property("Name", &FuzzRow::SetName);
        return type;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        hl::Log::SetSink([](hl::LogLevel, const std::string&) {});
        hl::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    // Without a flags byte data[0] would be out of bounds and size - 1 would wrap around to a huge
    // length.
    if (size == 0) return 0;
    uint8_t flags = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Only the two lowest flag bits count: a first byte of 2 gives false and true, 3 gives true
    // twice, and 4 acts like 0.
    auto rows = hl::XmlParser::Read<FuzzRow>(text, (flags & 1) != 0, (flags & 2) != 0, true);
    volatile size_t sink = rows.size();
    (void)sink;
    return 0;
}
