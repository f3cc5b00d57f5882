// Replays the fuzz corpus of the save reader, so the seeds and any found crash stay checked
// in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/SaveRestoreCheck.h"

namespace hl {
namespace {

TEST(SaveRestoreCorpusTest, EveryCorpusTextKeepsTheAggregateRules) {
    const auto dir = std::filesystem::path(HL_SOURCE_DIR) / "fuzz" / "corpus" / "save_restore_fuzz";
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(fuzz::CheckSaveRestoreInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace hl
