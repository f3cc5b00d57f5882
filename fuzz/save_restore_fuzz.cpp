// Fuzz target: a cloud text read as a save (the restore's parser and the kept aggregate text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/playerdata/SaveAggregate.h"

namespace {

using hl::SaveAggregate;

std::string Serialise(const SaveAggregate& a) {
    std::string out;
    for (auto& e : a.entries()) out += "#" + e.key + "@" + e.value;
    return out;
}

// False when reading the text breaks a rule of the aggregate.
bool CheckSaveRestoreInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveAggregate a = SaveAggregate::Parse(text);
    for (auto& e : a.entries())
        if (!SaveAggregate::IsStorable(e.key) || !SaveAggregate::IsStorable(e.value)) return false;
    if (a.text() != Serialise(a)) return false;
    // Reading the stored text again gives the same save.
    SaveAggregate again = SaveAggregate::Parse(a.text());
    if (again.text() != a.text() || again.size() != a.size()) return false;
    // Rewrites driven by the input keep the kept text equal to a full serialisation.
    for (size_t i = 0; i + 1 < size && !a.empty(); i += 2) {
        const auto& target = a.entries()[data[i] % a.size()];
        std::string key = target.key;
        std::string value(static_cast<size_t>(data[i + 1] % 7), 'x');
        a.Set(key, value);
        if (data[i] % 5 == 0) a.Set("n" + std::to_string(i), value);
        if (data[i + 1] % 11 == 0) a.RemoveLast();
    }
    // The stored blocks join to the same text.
    std::string joined;
    for (auto& block : a.BlockTexts()) joined += block;
    return a.text() == Serialise(a) && joined == a.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!CheckSaveRestoreInput(data, size)) std::abort();
    return 0;
}
