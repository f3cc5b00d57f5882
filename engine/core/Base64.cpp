// Base64 encoding and decoding.
#include "engine/core/Base64.h"

#include <algorithm>

namespace hl {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The reverse of kAlphabet: a character's 6-bit value, or -1 for one outside it, "=" included.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

// Packs three bytes at a time into 24 bits and writes them as four 6-bit characters. The single
// byte 0x4D gives the block 0x4D0000, whose first two values are 19 and 16, so the text is "TQ==".
std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t block = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) block |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) block |= bytes[i + 2];
        out += kAlphabet[(block >> 18) & 63];
        out += kAlphabet[(block >> 12) & 63];
        out += n > 1 ? kAlphabet[(block >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[block & 63] : '=';
    }
    return out;
}

// Undoes EncodeBase64 four characters at a time. An empty text gives an empty vector, which is not
// the same as nothing.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // Padding counts only in the last two places of the last group; anywhere else "="
            // reaches ValueOf and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Refuses a group such as "TQ=A".
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = ValueOf(c);
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t block = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                               (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out.push_back(static_cast<uint8_t>(block >> 16));
        // Each "=" stands for one byte fewer: "TQ==" has two and yields only the first byte, a
        // group with one yields two.
        if (pad < 2) out.push_back(static_cast<uint8_t>((block >> 8) & 0xff));
        if (pad < 1) out.push_back(static_cast<uint8_t>(block & 0xff));
    }
    return out;
}

}  // namespace hl
