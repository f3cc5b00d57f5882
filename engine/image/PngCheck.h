// PngCheck: reads a PNG through to its end, so a picture can be checked whole without its
// pixels in memory: what a lookup would meet, without the work that cannot fail (undoing the
// rows' filters). A picture it takes reads in a lookup (DecodePng); it is the stricter of the two.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/image/Image.h"

namespace hl {

// Fills out with up to size bytes of the file; the count given (0 at its end), or -1 when the
// file cannot be read further.
using PngSource = std::function<int64_t(uint8_t* out, size_t size)>;

// Empty when the source gives one whole PNG: a header PictureClaimFits takes for dataBytes,
// image data that inflates to exactly its rows, each with a filter there is, every chunk's
// CRC, the inflated stream's own check (unless `check` says its bytes are guarded otherwise),
// nothing critical between the data and the end chunk, and that chunk. Else why not. Faults an
// ordinary read would let pass as warnings count as failures.
std::string CheckPngReads(const PngSource& source, size_t dataBytes, PngDataCheck check = PngDataCheck::Own);

}  // namespace hl
