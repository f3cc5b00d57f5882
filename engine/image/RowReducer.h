// Pictures kept smaller than they come: the size one is kept at, and shrinking it row by row
// as it decodes, so a large picture's whole size is never held.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace hl {

// The largest side a picture from outside is kept at when nothing smaller is known of where
// it is drawn: the screen's long side, so a picture of the screen and any part of it keep
// every pixel.
constexpr int kMaxKeptSide = static_cast<int>(std::max(kReferenceWidth, kReferenceHeight));

// The size a picture of width x height is kept at inside maxWidth x maxHeight: its own when
// it fits, else shrunk to fit with its shape kept, never under one pixel a side.
std::pair<int, int> FitInside(int width, int height, int maxWidth, int maxHeight);

// Shrinks a picture given row by row (RGBA, from the top) to outWidth x outHeight: each kept
// pixel is the mean of the source pixels over it, weighed by their alpha, so what is clear
// adds no colour. It holds one row of sums, never the source.
class RowReducer {
public:
    RowReducer(int width, int height, int outWidth, int outHeight);
    // The next source row, width * 4 bytes.
    void AddRow(const uint8_t* rgba);
    // The shrunk picture, once every source row came.
    Image Take();

private:
    void Flush();

    int m_Height, m_OutHeight;
    std::vector<int> m_Column;         // source column -> kept column
    std::vector<uint32_t> m_PerColumn;  // source columns in each kept column
    std::vector<uint64_t> m_Sums;       // premultiplied R, G, B and A of the kept row on the way
    int m_Row = 0, m_OutRow = 0, m_RowsIn = 0;
    Image m_Out;
};

// The most bytes of pixels a decode of the PNG with that header inside maxWidth x maxHeight
// holds: the picture it keeps, or an interlaced one's whole size, read before it shrinks.
// Nothing for one larger than any decode takes (kMaxPictureSide): it never decodes.
std::optional<size_t> PngDecodeBytes(const PngHeader& header, int maxWidth, int maxHeight);

// A whole RGBA picture (width * height * 4 bytes) shrunk to outWidth x outHeight.
Image ShrinkWhole(const uint8_t* rgba, int width, int height, int outWidth, int outHeight);

}  // namespace hl
