// Picture ids and construction.
#include "engine/render/Picture.h"

#include <atomic>
#include <cstring>

namespace hl {

namespace {
// Ids count up from 1 and are atomic, so pictures made on different threads still get different
// ones.
std::atomic<uint64_t> g_NextPictureId{1};
std::atomic<uint64_t> g_Released{0};

// The longest run [from, to) of lines each equal to the one before it (same(i): line i equals
// line i - 1), among n lines.
template <class Same>
std::pair<int, int> LongestRun(int n, Same&& same) {
    // Lines A B B B C form the runs [0,1), [1,4) and [4,5), so the result is {1, 4}. The loop goes
    // on to i == n, without calling same there, to close the last run. Of equally long runs the
    // first wins, and n of 0 gives {0, 0}.
    int bestFrom = 0, bestTo = 0, from = 0;
    for (int i = 1; i <= n; ++i) {
        if (i < n && same(i)) continue;
        if (i - from > bestTo - bestFrom) {
            bestFrom = from;
            bestTo = i;
        }
        from = i;
    }
    return {bestFrom, bestTo};
}

// A span of one axis: its first line, its length, and whether one line stands for it all.
struct Span {
    int from, length;
    bool repeated;
};

std::vector<Span> Spans(int size, std::pair<int, int> run) {
    // A run of one line repeats nothing, so the axis stays one span. With size 100 and run {10,
    // 90} the spans are 0 to 10, 10 to 90 repeated, and 90 to 100.
    if (run.second - run.first < 2) return {{0, size, false}};
    std::vector<Span> out;
    if (run.first > 0) out.push_back({0, run.first, false});
    out.push_back({run.first, run.second - run.first, true});
    if (run.second < size) out.push_back({run.second, size - run.second, false});
    return out;
}

}  // namespace

// The width and height are read from m_Image, not from the moved-from parameter. This relies on
// m_Image being declared before them in the class.
Picture::Picture(Image image)
    : m_Image(std::move(image)), m_Width(m_Image.width), m_Height(m_Image.height), m_Id(g_NextPictureId++) {}

Picture::Picture(int width, int height, PictureSlices slices)
    : m_Width(width), m_Height(height), m_Slices(std::make_unique<const PictureSlices>(std::move(slices))),
      m_Id(g_NextPictureId++) {}

// Relaxed order is enough, as the count only signals that something was released and guards no
// other data. A sliced picture's pieces are pictures too, and each counts when it goes.
Picture::~Picture() { g_Released.fetch_add(1, std::memory_order_relaxed); }

uint64_t Picture::Released() { return g_Released.load(std::memory_order_relaxed); }

std::shared_ptr<const Picture> Picture::Make(Image image) { return std::make_shared<const Picture>(std::move(image)); }

std::shared_ptr<const Picture> Picture::MakeSliced(int width, int height, PictureSlices slices) {
    return std::make_shared<const Picture>(width, height, std::move(slices));
}

// A piece used in several cells is counted once for each.
size_t Picture::pixelBytes() const {
    size_t bytes = m_Image.rgba.size();
    if (m_Slices)
        for (const PicturePtr& piece : m_Slices->pieces)
            if (piece) bytes += piece->pixelBytes();
    return bytes;
}

Image Picture::Pixels() const {
    if (!m_Slices) return m_Image;
    Image out(m_Width, m_Height);
    const PictureSlices& s = *m_Slices;
    // There is one more edge than there are columns. The check for an empty list keeps the
    // unsigned subtraction from wrapping.
    const size_t columns = s.xs.size() > 0 ? s.xs.size() - 1 : 0;
    for (size_t r = 0; r + 1 < s.ys.size(); ++r)
        for (size_t c = 0; c < columns; ++c) {
            const size_t i = r * columns + c;
            if (i >= s.pieces.size() || !s.pieces[i]) continue;
            const Image piece = s.pieces[i]->Pixels();
            const int x0 = s.xs[c], y0 = s.ys[r], cw = s.xs[c + 1] - x0, ch = s.ys[r + 1] - y0;
            if (piece.empty() || cw <= 0 || ch <= 0) continue;
            for (int y = 0; y < ch && y0 + y < m_Height; ++y)
                for (int x = 0; x < cw && x0 + x < m_Width; ++x) {
                    // Nearest pixel, rounded down: a piece 10 wide over a cell 20 wide gives x = 7
                    // source column 3. As x stays below cw, sx stays below piece.width. The
                    // product is 64-bit so that large sizes cannot overflow it.
                    const int sx = static_cast<int>(static_cast<int64_t>(x) * piece.width / cw);
                    const int sy = static_cast<int>(static_cast<int64_t>(y) * piece.height / ch);
                    std::memcpy(out.At(x0 + x, y0 + y), piece.At(sx, sy), 4);
                }
        }
    return out;
}

std::shared_ptr<const Picture> Picture::MakeCompact(Image image) {
    const int w = image.width, h = image.height;
    // A picture smaller than the threshold cannot save that much, so the line comparisons are
    // skipped.
    if (image.empty() || image.rgba.size() < kCompactSavesAtLeast) return Make(std::move(image));
    const size_t stride = static_cast<size_t>(w) * 4;
    const auto rows = LongestRun(h, [&](int y) { return std::memcmp(image.At(0, y), image.At(0, y - 1), stride) == 0; });
    // A column's pixels are not contiguous, so they are compared one by one, stopping at the first
    // difference.
    const auto columns = LongestRun(w, [&](int x) {
        for (int y = 0; y < h; ++y)
            if (std::memcmp(image.At(x, y), image.At(x - 1, y), 4) != 0) return false;
        return true;
    });
    const std::vector<Span> ys = Spans(h, rows), xs = Spans(w, columns);
    size_t kept = 0;
    // For a 1000 by 1000 picture whose rows and columns both repeat from 10 to 990, each axis
    // keeps 10 + 1 + 10 = 21 lines: 1764 bytes instead of 4,000,000.
    for (const Span& r : ys)
        for (const Span& c : xs) kept += static_cast<size_t>(r.repeated ? 1 : r.length) * (c.repeated ? 1 : c.length) * 4;
    if (image.rgba.size() - kept < kCompactSavesAtLeast) return Make(std::move(image));
    PictureSlices slices;
    for (const Span& c : xs) slices.xs.push_back(c.from);
    // The closing edge gives the last span its end, as Pixels takes each cell's size from two
    // neighbouring edges.
    slices.xs.push_back(w);
    for (const Span& r : ys) slices.ys.push_back(r.from);
    slices.ys.push_back(h);
    // Rows outside, columns inside: Pixels finds a piece at r * columns + c. A repeated span is
    // cropped to its first line, and Make keeps the pieces plain, so slices do not nest.
    for (const Span& r : ys)
        for (const Span& c : xs)
            slices.pieces.push_back(Make(image.Crop(c.from, r.from, c.repeated ? 1 : c.length, r.repeated ? 1 : r.length)));
    return MakeSliced(w, h, std::move(slices));
}

}  // namespace hl
