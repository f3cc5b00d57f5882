// PngCheck: reads a PNG through to its end as a lookup would, keeping one row at a time, so a
// picture can be checked whole without its pixels in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace hl {

// Fills out with up to size bytes of the file; the count given (0 at its end), or -1 when the
// file cannot be read further.
using PngSource = std::function<int64_t(uint8_t* out, size_t size)>;

// Empty when the source gives one whole PNG: a header PictureClaimFits takes for dataBytes,
// every row, its data's checks (chunk CRCs, the inflated stream's own) and its end chunk.
// Else why not. Errors an ordinary read would let pass as warnings count as failures.
std::string CheckPngReads(const PngSource& source, size_t dataBytes);

}  // namespace hl
