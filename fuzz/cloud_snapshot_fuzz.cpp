// Fuzzes reading a cloud snapshot's metadata file (its description) as the desktop stand-in
// keeps it in the data folder.
#include <cstdint>
#include <vector>

#include "engine/platform/StandInCloudSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    volatile size_t sink = hl::StandInCloudSave::DescriptionOf(std::vector<uint8_t>(data, data + size)).size();
    (void)sink;
    return 0;
}
