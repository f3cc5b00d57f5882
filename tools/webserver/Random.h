// RandomHex: unguessable texts (the control secret, the coupon service's user ids) from the
// system's random source.
#pragma once
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace hl {

// `bytes` random bytes as upper-case hexadecimal, twice as many characters.
inline std::string RandomHex(size_t bytes) {
    std::vector<uint8_t> raw(bytes);
    for (size_t got = 0; got < raw.size();) {
        const ssize_t n = getrandom(raw.data() + got, raw.size() - got, 0);
        if (n > 0) got += static_cast<size_t>(n);
        else if (errno != EINTR) std::abort();  // no random source: nothing unguessable can be made
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : raw) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

}  // namespace hl
