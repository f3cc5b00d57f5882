// ContactSheet: area-averaged shrinking and the grid.
#include "tools/bundlebuilder/ContactSheet.h"

#include <algorithm>

#include "tools/bundlebuilder/ArtText.h"
#include "tools/bundlebuilder/Canvas.h"

namespace hl::tools {

namespace {
// Lays pictures out four to a row on one canvas under a title line. MakeContactSheet sizes the
// canvas from the picture count, then for each picture paints the checkerboard, blends the copy
// made by Shrink over it, and has Label write the name and original size beneath. These pixel
// measures set both the canvas size and the place of each cell, so the two stay in step: a row
// takes 240 + 40 + 16 = 296.
constexpr int kCell = 240, kLabel = 40, kGap = 16, kColumns = 4, kHeader = 56;

// The picture scaled by `scale` (at most 1), each pixel the mean of the source pixels it covers.
Image Shrink(const Image& src, double scale) {
    // A long thin picture would round away to nothing: 2000x4 at 0.12 gives a height of 0.48, so
    // each side is held at one pixel or more.
    int w = std::max(1, static_cast<int>(src.width * scale)), h = std::max(1, static_cast<int>(src.height * scale));
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Going from 1000 columns to 240, output column 1 covers source columns 4 to 7. A
            // block holds at least one pixel, so n is not zero when it divides below.
            int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
            double sum[4] = {0, 0, 0, 0}, n = 0;
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i) {
                    const uint8_t* p = src.At(i, j);
                    double a = p[3];
                    // Colour is weighted by alpha so that clear pixels do not tint their
                    // neighbours: a red pixel averaged with a clear one stays red, at half the
                    // alpha.
                    sum[0] += p[0] * a, sum[1] += p[1] * a, sum[2] += p[2] * a, sum[3] += a, ++n;
                }
            uint8_t* q = out.At(x, y);
            for (int k = 0; k < 3; ++k) q[k] = sum[3] > 0 ? static_cast<uint8_t>(sum[k] / sum[3]) : 0;
            q[3] = static_cast<uint8_t>(sum[3] / n);
        }
    return out;
}

void Label(Canvas& c, const std::string& text, int left, int top, int width, int height, int size, Rgba ink) {
    TextStyle s;
    s.maxSize = size;
    s.minSize = 9;
    s.ink = ink;
    DrawText(c, LayOutText(text, Language::English, s, {left, top, width, height}), Language::English, s);
}
}  // namespace

Image MakeContactSheet(const std::string& title, const std::vector<std::pair<std::string, Image>>& pictures) {
    // Rounds up, so 5 pictures take 2 rows; an empty list still gets one row.
    int rows = std::max(1, (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns);
    int stride = kCell + kGap;
    Canvas c(kColumns * stride + kGap, kHeader + rows * (kCell + kLabel + kGap), Hex(0xfafafa));
    Label(c, title + " (" + std::to_string(pictures.size()) + ")", kGap, 8, c.width() - 2 * kGap, kHeader - 16, 28, Hex(0x333333));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, img] = pictures[i];
        int cx = kGap + static_cast<int>(i % kColumns) * stride;
        int cy = kHeader + static_cast<int>(i / kColumns) * (kCell + kLabel + kGap);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) c.Blend(cx + x, cy + y, ((x / 12 + y / 12) % 2) ? Hex(0xe6e6e6) : Hex(0xffffff));
        // The cap at 1.0 leaves pictures smaller than a cell at their own size, centred.
        double scale = std::min(1.0, std::min(double(kCell) / img.width, double(kCell) / img.height));
        Image small = Shrink(img, scale);
        int ox = cx + (kCell - small.width) / 2, oy = cy + (kCell - small.height) / 2;
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x) {
                const uint8_t* p = small.At(x, y);
                c.Blend(ox + x, oy + y, {p[0], p[1], p[2], p[3]});
            }
        // Paths break after their slashes.
        std::string label;
        for (char ch : name) label += ch == '/' ? std::string("/ ") : std::string(1, ch);
        label += "  " + std::to_string(img.width) + "x" + std::to_string(img.height);
        Label(c, label, cx, cy + kCell + 2, kCell, kLabel - 4, 14, Hex(0x333333));
    }
    return c.Take();
}

}  // namespace hl::tools
