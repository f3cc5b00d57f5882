// GifWriter: writes GIF files from colour indexes, with the knobs the tests need to build
// unusual files on purpose (no clear code when the table is full, a chosen code size,
// frames off the canvas, interlaced rows). It does no colour quantising: callers give
// indexes and tables.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hl::gif {

using Rgb = std::array<uint8_t, 3>;

struct WriterFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indexes;  // width * height, rows from the top, in display order
    std::vector<Rgb> localTable;   // empty: no local table; else 2..256 entries (padded to 2^n)
    bool interlace = false;        // the rows are written in the four-pass order
    // Graphic control extension (written when graphicControl is true).
    bool graphicControl = true;
    int delayCs = 0;
    int disposal = 0;
    std::optional<int> transparentIndex;
    int minCodeSize = 0;  // 0: from the table size (at least 2)
};

struct WriterFile {
    int width = 0, height = 0;
    std::vector<Rgb> globalTable;  // empty: no global table
    int backgroundIndex = 0;
    std::optional<int> loopCount;  // writes "NETSCAPE2.0"
    std::string version = "89a";
    bool clearWhenFull = true;  // false: keep coding with a full table, no clear code
    std::vector<WriterFrame> frames;
    bool trailer = true;
};

// The whole file.
std::vector<uint8_t> WriteGif(const WriterFile& file);
// LZW data (the code size byte and the sub-blocks with their terminator) of one index run.
std::vector<uint8_t> EncodeLzw(const std::vector<uint8_t>& indexes, int minCodeSize, bool clearWhenFull = true);
// The smallest table size field n (2 << n entries) holding count entries.
int TableSizeBits(size_t count);

// An animated picture for the local ad server: frames of a bar sweeping over bands.
std::vector<uint8_t> SampleAnimatedAd(int width, int height, int frames, int delayCs);

}  // namespace hl::gif
