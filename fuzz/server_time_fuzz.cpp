// Fuzzes reading the server clock's answer, a body from the network.
#include <cstdint>
#include <string_view>

#include "game/framework/clock/ServerTimeAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto t = hl::ParseServerTimeAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    volatile bool sink = t.has_value();
    (void)sink;
    return 0;
}
