// RowReducer: the kept size of a picture, and its shrinking row by row.
#include "engine/image/RowReducer.h"

#include <algorithm>

namespace hl {

// Picks the size a picture is kept at and averages its source rows down to it. RowReducer's
// constructor maps source columns to kept ones, AddRow adds each row into one kept row's sums, and
// Flush writes that row once the next begins or Take is called. Rows must come in order from the
// top, and Take moves the picture out, so a reducer serves one picture.
std::pair<int, int> FitInside(int width, int height, int maxWidth, int maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    // The smaller ratio rules, so both sides fit: 4000x1000 inside 1920x1080 takes 0.48, not 1.08,
    // and gives 1920x480.
    const double scale = std::min(static_cast<double>(std::max(maxWidth, 1)) / width,
                                  static_cast<double>(std::max(maxHeight, 1)) / height);
    const int w = std::clamp(static_cast<int>(width * scale + 0.5), 1, std::max(maxWidth, 1));
    const int h = std::clamp(static_cast<int>(height * scale + 0.5), 1, std::max(maxHeight, 1));
    return {w, h};
}

std::optional<size_t> PngDecodeBytes(const PngHeader& header, int maxWidth, int maxHeight) {
    if (header.width == 0 || header.height == 0 || header.width > kMaxPictureSide || header.height > kMaxPictureSide)
        return std::nullopt;
    const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    const auto [w, h] = header.interlaced ? std::pair{width, height} : FitInside(width, height, maxWidth, maxHeight);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

RowReducer::RowReducer(int width, int height, int outWidth, int outHeight)
    : m_Height(height), m_OutHeight(outHeight), m_Column(static_cast<size_t>(width)),
      m_PerColumn(static_cast<size_t>(outWidth), 0), m_Sums(static_cast<size_t>(outWidth) * 4, 0),
      m_Out(outWidth, outHeight) {
    for (int x = 0; x < width; ++x) {
        // Five columns kept as two map to 0, 0, 0, 1, 1, so the counts are 3 and 2.
        m_Column[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * outWidth / width);
        ++m_PerColumn[static_cast<size_t>(m_Column[static_cast<size_t>(x)])];
    }
}

void RowReducer::AddRow(const uint8_t* rgba) {
    // A row past the height would map below the last kept row.
    if (m_Row >= m_Height) return;
    const int outRow = static_cast<int>(static_cast<int64_t>(m_Row) * m_OutHeight / m_Height);
    // Flush writes to m_OutRow, so it must run before that moves on.
    if (outRow != m_OutRow) Flush(), m_OutRow = outRow;
    for (size_t x = 0; x < m_Column.size(); ++x, rgba += 4) {
        uint64_t* sum = &m_Sums[static_cast<size_t>(m_Column[x]) * 4];
        const uint64_t a = rgba[3];
        sum[0] += rgba[0] * a, sum[1] += rgba[1] * a, sum[2] += rgba[2] * a, sum[3] += a;
    }
    ++m_RowsIn;
    ++m_Row;
}

void RowReducer::Flush() {
    if (m_RowsIn == 0) return;
    uint8_t* out = m_Out.At(0, m_OutRow);
    for (size_t x = 0; x < m_PerColumn.size(); ++x, out += 4) {
        uint64_t* sum = &m_Sums[x * 4];
        const uint64_t n = std::max<uint64_t>(uint64_t{m_PerColumn[x]} * static_cast<uint64_t>(m_RowsIn), 1);
        // Colour divides by summed alpha, alpha by the pixel count: red 200 at alpha 255 beside a
        // clear pixel stays 200, with alpha 128.
        for (int c = 0; c < 3; ++c) out[c] = sum[3] ? static_cast<uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
        out[3] = static_cast<uint8_t>((sum[3] + n / 2) / n);
        std::fill(sum, sum + 4, 0);
    }
    m_RowsIn = 0;
}

Image RowReducer::Take() {
    // No later row comes to push out the last kept one.
    Flush();
    return std::move(m_Out);
}

Image ShrinkWhole(const uint8_t* rgba, int width, int height, int outWidth, int outHeight) {
    RowReducer reducer(width, height, outWidth, outHeight);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) reducer.AddRow(rgba + static_cast<size_t>(y) * stride);
    return reducer.Take();
}

}  // namespace hl
