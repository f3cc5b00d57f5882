// Form encoding of query values: what stays, what becomes "+" or "%XX".
#include <gtest/gtest.h>

#include "engine/net/UrlText.h"

namespace hl {
namespace {

// Runs FormEncode over a table of texts and compares each result with the expected one; bytes are
// escaped singly, so 쿠 gives three escapes.
TEST(FormEncode, KeepsPlainCharactersAndEscapesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"GIFT-GOLD-0500", "GIFT-GOLD-0500"},
        {"a_b.c*d", "a_b.c*d"},
        {"two words", "two+words"},
        {"a&b=c", "a%26b%3Dc"},
        {"50%+#?/", "50%25%2B%23%3F%2F"},
        {"~'\"", "%7E%27%22"},
        {"쿠폰", "%EC%BF%A0%ED%8F%B0"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormEncode(c.text), c.encoded) << c.text;
    // The length is given because a C string would end at the zero byte.
    EXPECT_EQ(FormEncode(std::string_view("a\0b", 3)), "a%00b");
}

}  // namespace
}  // namespace hl
