// The table reader against expat's bare parse of the same text: 10,000 rows of 16 members,
// once with the members as attributes and once as child elements.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/XmlParser.h"

namespace {

// Sixteen members of five kinds: six strings, five ints, one unsigned, two floats and two bools,
// so a read converts text to each of these types. The defaults give every number and flag a known
// value before any field is filled.
struct BenchRow {
    std::string Key, Title, Desc, Type, Image, Sound;
    int Num = 0, Price = 0, Level = 0, Order = 0, Count = 0;
    uint32_t Crc = 0;
    float Rate = 0, Scale = 0;
    bool Open = false, Hidden = false;

    // The member list is built on the first call and then handed out by reference. Its names have
    // to match the ones MakeTable writes, letter for letter.
    static const hl::RowMembers<BenchRow>& RecordMembers() {
        static const auto type = hl::RowMembers<BenchRow>("BenchRow")
                                     .Field("Key", &BenchRow::Key)
                                     .Field("Title", &BenchRow::Title)
                                     .Field("Desc", &BenchRow::Desc)
                                     .Field("Type", &BenchRow::Type)
                                     .Field("Image", &BenchRow::Image)
                                     .Field("Sound", &BenchRow::Sound)
                                     .Field("Num", &BenchRow::Num)
                                     .Field("Price", &BenchRow::Price)
                                     .Field("Level", &BenchRow::Level)
                                     .Field("Order", &BenchRow::Order)
                                     .Field("Count", &BenchRow::Count)
                                     .Field("Crc", &BenchRow::Crc)
                                     .Field("Rate", &BenchRow::Rate)
                                     .Field("Scale", &BenchRow::Scale)
                                     .Field("Open", &BenchRow::Open)
                                     .Field("Hidden", &BenchRow::Hidden);
        return type;
    }
};

// Every value comes from the row number, so both layouts hold the same data and only the markup
// differs. Row 13 gets Sound bgm_1, Price 130, Level 13, Order 9987, Count 6 and Open True.
std::string MakeTable(bool asAttributes) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BenchTable>\n";
    for (int i = 0; i < 10000; ++i) {
        std::string n = std::to_string(i);
        // The title holds a backslash and an n as two characters, not a line break. Crc starts
        // above the largest 32-bit int, so it needs the unsigned member. No value contains markup
        // characters or quotes, which is why they are written below without escaping.
        const std::pair<const char*, std::string> members[] = {
            {"Key", "story_" + n},       {"Title", "Episode " + n + "\\nPart two"},
            {"Desc", "A short line of story text for row " + n},
            {"Type", "Episode"},         {"Image", "bg_school_" + n},
            {"Sound", "bgm_" + std::to_string(i % 12)},
            {"Num", n},                  {"Price", std::to_string(i * 10)},
            {"Level", std::to_string(i % 50)}, {"Order", std::to_string(10000 - i)},
            {"Count", std::to_string(i % 7)},  {"Crc", std::to_string(3000000000u + i)},
            {"Rate", "0.25"},            {"Scale", "1.5"},
            {"Open", (i % 2) ? "True" : "False"}, {"Hidden", "false"},
        };
        if (asAttributes) {
            xml += "  <BenchRow";
            for (auto& [k, v] : members) xml += std::string(" ") + k + "=\"" + v + "\"";
            xml += "/>\n";
        } else {
            xml += "  <BenchRow>\n";
            for (auto& [k, v] : members) xml += std::string("    <") + k + ">" + v + "</" + k + ">\n";
            xml += "  </BenchRow>\n";
        }
    }
    xml += "</BenchTable>\n";
    return xml;
}

const std::string& Table(bool asAttributes) {
    // The first call builds both texts, whichever is asked for. Callers fetch theirs before the
    // timed loop, so building is not measured.
    static const std::string attrs = MakeTable(true), children = MakeTable(false);
    return asAttributes ? attrs : children;
}

// Empty handlers make expat deliver each element and text run while nothing is stored, which
// leaves parsing and the calls themselves as the baseline.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

void BM_ExpatBareParse(benchmark::State& state) {
    const std::string& xml = Table(state.range(0) != 0);
    for (auto _ : state) {
        // An expat parser takes one document, so each iteration makes its own, and creating and
        // freeing it count in the time.
        XML_Parser p = XML_ParserCreate("UTF-8");
        XML_SetElementHandler(p, NoStart, NoEnd);
        XML_SetCharacterDataHandler(p, NoText);
        // The final 1 marks this as the whole document, so text that ends early is an error.
        bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(p);
        if (!ok) state.SkipWithError("parse failed");
    }
    // The child-element text is longer for the same rows, so compare layouts by time, not by bytes
    // per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

void BM_XmlParserRead(benchmark::State& state) {
    // Logging is silenced for the whole process so that its output stays out of the timing; the
    // end of the function sets it back.
    hl::Log::SetSink([](hl::LogLevel, const std::string&) {});
    hl::Log::SetEcho(false);
    const std::string& xml = Table(state.range(0) != 0);
    for (auto _ : state) {
        auto rows = hl::XmlParser::Read<BenchRow>(xml, false, false, true);
        // A read that drops rows would look fast, so the count is checked in every iteration.
        if (rows.size() != 10000) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    hl::Log::SetSink({});
    hl::Log::SetEcho(true);
}

}  // namespace

// Argument 1: members as attributes; 0: members as child elements.
BENCHMARK(BM_ExpatBareParse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParserRead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
