// GifWriter: blocks, tables and a plain LZW encoder.
#include "tools/gifwriter/GifWriter.h"

#include <algorithm>

namespace hl::gif {

namespace {

// Builds the bytes of a GIF in one growing vector: header and screen fields, tables, then for each
// frame its blocks and its LZW data. WriteGif fixes that order, and a reader parses by position,
// so steps cannot be swapped. One LzwTable serves the whole file, and the encoder clears it at the
// start of each frame. Numbers of two bytes go low byte first, and bits above the sixteenth are
// dropped.
void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Pads with black up to the power of two that the size field announces: 6 colours give field 2, so
// 8 entries or 24 bytes are written. A table above 256 colours is cut at 256.
void PutTable(std::vector<uint8_t>& out, const std::vector<Rgb>& table) {
    size_t entries = size_t{2} << TableSizeBits(table.size());
    for (size_t i = 0; i < entries; ++i) {
        Rgb c = i < table.size() ? table[i] : Rgb{0, 0, 0};
        out.insert(out.end(), c.begin(), c.end());
    }
}

// Packs codes of varying width into bytes, lowest bit first. Fewer than 8 bits wait in m_Acc
// between calls, so a 12-bit code always fits. Putting 4, 1 and 5 at 3 bits each gives 0x14C: byte
// 0x4C goes out and one bit stays.
class BitSink {
public:
    void Put(int code, int size) {
        m_Acc |= static_cast<uint32_t>(code) << m_Bits;
        m_Bits += size;
        while (m_Bits >= 8) {
            m_Bytes.push_back(static_cast<uint8_t>(m_Acc & 0xFF));
            m_Acc >>= 8;
            m_Bits -= 8;
        }
    }
    // Writes the waiting bits as a last byte with zeros on top. It moves the bytes out, so it must
    // be the last call on a sink.
    std::vector<uint8_t> Finish() {
        if (m_Bits > 0) m_Bytes.push_back(static_cast<uint8_t>(m_Acc & 0xFF));
        return std::move(m_Bytes);
    }

private:
    std::vector<uint8_t> m_Bytes;
    uint32_t m_Acc = 0;
    int m_Bits = 0;
};

// Copies whole rows in the four-pass order; for height 10 that is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
// Passes that start below the last row add nothing.
std::vector<uint8_t> InterlaceOrder(const WriterFrame& f) {
    std::vector<uint8_t> out;
    out.reserve(f.indexes.size());
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    auto w = static_cast<size_t>(f.width);
    for (int p = 0; p < 4; ++p)
        for (int line = kStart[p]; line < f.height; line += kStep[p])
            out.insert(out.end(), f.indexes.begin() + static_cast<std::ptrdiff_t>(line * w),
                       f.indexes.begin() + static_cast<std::ptrdiff_t>((line + 1) * w));
    return out;
}

}  // namespace

// Counts of 0 to 2 give 0, 6 gives 2 (8 entries), and anything above 128 gives 7, the most a
// three-bit field holds.
int TableSizeBits(size_t count) {
    int n = 0;
    while ((size_t{2} << n) < count && n < 7) ++n;
    return n;
}

namespace {

// (prefix << 8 | index) -> code, 0 when absent (no code below clear + 2 is ever added): a flat
// table, since a hash map made a 20-frame ad picture take seconds in a debug build. One serves
// every frame of a file, only the codes it was given cleared again: filling all of it for each
// frame made two thousand one-pixel frames take minutes under the thread check.
struct LzwTable {
    // One slot for each pair of a 12-bit prefix and an 8-bit index, so a key can never fall
    // outside.
    std::vector<uint16_t> codes = std::vector<uint16_t>(size_t{4096} << 8, 0);
    std::vector<uint32_t> given;
    void Clear() {
        for (uint32_t key : given) codes[key] = 0;
        given.clear();
    }
};

// Sends the longest known run as one code, then adds that run plus the next index as a new code.
// With minCodeSize 2 the indexes 1, 1, 1 become 4 (clear), 1, 6 (the pair just added) and 5 (end).
// Each index must be below the clear code, or it would read as a control code.
std::vector<uint8_t> EncodeLzw(const std::vector<uint8_t>& indexes, int minCodeSize, bool clearWhenFull, LzwTable& lzw) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    BitSink sink;
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    lzw.Clear();
    std::vector<uint16_t>& table = lzw.codes;
    sink.Put(clear, codeSize);
    int prefix = -1;
    for (uint8_t index : indexes) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const size_t key = (static_cast<size_t>(prefix) << 8) | index;
        if (table[key] != 0) {
            prefix = table[key];
            continue;
        }
        sink.Put(prefix, codeSize);
        // Codes stop at 4095, the largest of 12 bits. From 3 bits the width grows only after code
        // 8 is given, not 7, because the decoder adds each entry one code later than this loop
        // does.
        if (next < 4096) {
            table[key] = static_cast<uint16_t>(next++);
            lzw.given.push_back(static_cast<uint32_t>(key));
            // The decoder widens once the next free code passes the current width.
            if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
        } else if (clearWhenFull) {
            // The clear code still goes out at the old width; only after it do both sides start
            // again with the short one.
            sink.Put(clear, codeSize);
            lzw.Clear();
            codeSize = minCodeSize + 1;
            next = clear + 2;
        }
        // This index is not written yet: it starts the next run, also after a clear.
        prefix = index;
    }
    // The last run is still pending here. Empty input has none and yields just the clear and end
    // codes.
    if (prefix >= 0) sink.Put(prefix, codeSize);
    sink.Put(end, codeSize);
    std::vector<uint8_t> data = sink.Finish();

    std::vector<uint8_t> out{static_cast<uint8_t>(minCodeSize)};
    // A sub-block's length is one byte, so 600 bytes split into 255, 255 and 90. The zero after
    // the loop ends the chain.
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                   data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    out.push_back(0);
    return out;
}

}  // namespace

// Allocates a full table for this one call, which WriteGif avoids by passing its own.
std::vector<uint8_t> EncodeLzw(const std::vector<uint8_t>& indexes, int minCodeSize, bool clearWhenFull) {
    LzwTable table;
    return EncodeLzw(indexes, minCodeSize, clearWhenFull, table);
}

std::vector<uint8_t> WriteGif(const WriterFile& file) {
    LzwTable table;
    const std::string head = "GIF" + file.version;
    std::vector<uint8_t> out(head.begin(), head.end());
    Put16(out, file.width);
    Put16(out, file.height);
    bool gct = !file.globalTable.empty();
    int gctBits = gct ? TableSizeBits(file.globalTable.size()) : 0;
    out.push_back(static_cast<uint8_t>((gct ? 0x80 : 0) | 0x70 | gctBits));
    out.push_back(static_cast<uint8_t>(file.backgroundIndex));
    out.push_back(0);
    if (gct) PutTable(out, file.globalTable);
    // A count of 0 still writes the block and means looping forever; only an unset count leaves it
    // out.
    if (file.loopCount) {
        out.insert(out.end(), {0x21, 0xFF, 11});
        for (char c : std::string("NETSCAPE2.0")) out.push_back(static_cast<uint8_t>(c));
        out.insert(out.end(), {3, 1});
        Put16(out, *file.loopCount);
        out.push_back(0);
    }
    for (const WriterFrame& f : file.frames) {
        if (f.graphicControl) {
            out.insert(out.end(), {0x21, 0xF9, 4});
            out.push_back(static_cast<uint8_t>(((f.disposal & 7) << 2) | (f.transparentIndex ? 1 : 0)));
            Put16(out, f.delayCs);
            out.push_back(static_cast<uint8_t>(f.transparentIndex.value_or(0)));
            out.push_back(0);
        }
        out.push_back(0x2C);
        Put16(out, f.left);
        Put16(out, f.top);
        Put16(out, f.width);
        Put16(out, f.height);
        bool lct = !f.localTable.empty();
        int lctBits = lct ? TableSizeBits(f.localTable.size()) : 0;
        out.push_back(static_cast<uint8_t>((lct ? 0x80 : 0) | (f.interlace ? 0x40 : 0) | lctBits));
        if (lct) PutTable(out, f.localTable);
        // Codes must cover the table in use: 6 colours need 3 bits. Two colours, or no table,
        // would give 1, which is raised to 2, the format's minimum. A frame's own minCodeSize
        // overrides this.
        int bits = (lct ? lctBits : gctBits) + 1;
        int minCode = f.minCodeSize > 0 ? f.minCodeSize : std::max(2, bits);
        // The rows are reordered under the same flag that sets 0x40 above; if the two disagreed,
        // the picture would show shuffled.
        auto lzw = EncodeLzw(f.interlace ? InterlaceOrder(f) : f.indexes, minCode, file.clearWhenFull, table);
        out.insert(out.end(), lzw.begin(), lzw.end());
    }
    if (file.trailer) out.push_back(0x3B);
    return out;
}

std::vector<uint8_t> SampleAnimatedAd(int width, int height, int frames, int delayCs) {
    WriterFile file;
    file.width = width;
    file.height = height;
    file.loopCount = 0;
    file.globalTable = {{24, 28, 64}, {64, 96, 200}, {240, 200, 80}, {250, 250, 250}, {200, 60, 90}, {40, 160, 120}};
    for (int n = 0; n < frames; ++n) {
        WriterFrame f;
        f.width = width;
        f.height = height;
        f.delayCs = delayCs;
        f.indexes.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        // The bar's left edge moves by an equal share per frame: width 320 and 4 frames give 0,
        // 80, 160 and 240, with a bar 40 wide.
        int bar = frames > 0 ? (n * width) / frames : 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Later rules paint over earlier ones: six bands alternating colours 0 and 1, then
                // the bar, then 16-pixel squares on diagonals that shift with n. The highest index
                // is 5, the last of the six colours.
                uint8_t c = static_cast<uint8_t>(((y * 6) / std::max(1, height)) % 2);
                if (x >= bar && x < bar + width / 8) c = 2;
                if ((x / 16 + y / 16 + n) % 9 == 0) c = static_cast<uint8_t>(3 + (n % 3));
                f.indexes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
            }
        file.frames.push_back(std::move(f));
    }
    return WriteGif(file);
}

}  // namespace hl::gif
