// Fuzz target: a cloud text read as a save (the restore's parser and the kept aggregate text).
#include <cstdint>
#include <cstdlib>

#include "fuzz/SaveRestoreCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!hl::fuzz::CheckSaveRestoreInput(data, size)) std::abort();
    return 0;
}
