// Base64: the padding cases both ways, and texts that are no Base64 refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Base64.h"

namespace hl {
namespace {

TEST(Base64Test, EncodesAndDecodesEveryPaddingCase) {
    // The last case gives its length, 3, because a plain literal would stop at the zero byte. Its
    // bits split into 63, 63, 56, 0, which is "//4A": full groups take no padding.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto& [plain, coded] : cases) {
        const std::vector<uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(EncodeBase64(bytes), coded);
        auto back = DecodeBase64(coded);
        ASSERT_TRUE(back) << coded;
        EXPECT_EQ(*back, bytes);
    }
}

TEST(Base64Test, RefusesTextsThatAreNotBase64) {
    // In turn: a short group, a character after padding, too much padding, a line break, a
    // character of the URL alphabet, leading padding.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm-v", "=Zm9"}) EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

}  // namespace
}  // namespace hl
