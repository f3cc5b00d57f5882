// AdGifDecoder: block structure, LZW and the decoder's own compositing.
#include "game/ads/AdGifDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace hl::KavoSDK {

// Turns GIF bytes into full-canvas RGBA frames, at most one for each ReadNextFrame call. Read must
// come first: it resets the state, checks the header and screen size and remembers where the
// blocks start. ReadNextFrame then walks the blocks from m_Pos; a graphic control leaves its
// settings in members for the next image, and ReadImage unpacks the LZW data into m_Pixels, draws
// them onto m_Canvas and copies that to m_FrameBuffer. m_Status is the shared stop flag: the byte
// readers set it when data runs out, and ReadNextFrame does nothing more until Read clears it.
static_assert(std::endian::native == std::endian::little, "colours are stored as R,G,B,A bytes");

namespace {
// The code table's size and width as the decoder grows them, shared with the bound on what
// the data can give: a clear starts again; each code after the first adds one entry until
// 4096, and the width grows when the next free code needs another bit.
struct CodeWidths {
    explicit CodeWidths(int dataSize) : dataSize(dataSize), clear(1 << dataSize) { Clear(); }
    void Clear() {
        // The codes clear and clear + 1 are the clear and end codes, so the first free entry is
        // clear + 2. With dataSize 8: clear 256, available 258, codeSize 9, codeMask 511.
        available = clear + 2;
        codeSize = dataSize + 1;
        codeMask = (1 << codeSize) - 1;
    }
    bool Full() const { return available >= AdGifDecoder::MaxStackSize; }
    void Add() {
        ++available;
        // With codeMask 511, reaching 512 gives 512 & 511 == 0, so the width becomes 10 and the
        // mask 511 + 512 = 1023. At 4096 the second test keeps the width at 12 bits until a clear.
        if ((available & codeMask) == 0 && available < AdGifDecoder::MaxStackSize) {
            ++codeSize;
            codeMask += available;
        }
    }
    int dataSize, clear, available = 0, codeSize = 0, codeMask = 0;
};
}  // namespace

// Replays the decoder's code widths over the bits and adds the best gain for each code. One byte
// at code size 2 has 3-bit codes: the first gives 1 pixel, the second 2, and the 2 bits left count
// at 3 pixels per 3 bits, so the answer is 5.
size_t AdGifDecoder::MaxPixels(size_t bytes, int minCodeSize, size_t enough) {
    if (minCodeSize > 11) {
        size_t most = 0;
        // An unknown or unreadable code size gets the most generous answer of the readable ones;
        // the search ends once `enough` is reached.
        for (int size = 0; size <= 11 && most < enough; ++size) most = std::max(most, MaxPixels(bytes, size, enough));
        return most;
    }
    // Pixels are counted in parts of kScale, which every width (1 to 12 bits) divides.
    constexpr uint64_t kScale = 27720;
    const uint64_t stop = uint64_t{enough} * kScale;
    // The cap keeps perBit * bits within 64 bits: perBit stays below 4096 * 27720, about 1.1e8,
    // and bits is at most 2^35, about 3.4e10.
    uint64_t bits = std::min<uint64_t>(bytes, uint64_t{1} << 32) * 8;
    CodeWidths table(minCodeSize);
    uint64_t perBit = 0, total = 0, longest = 1;
    for (uint64_t k = 1; total < stop; ++k) {
        const auto width = static_cast<uint64_t>(table.codeSize);
        const uint64_t pixels = k == 1 || table.Full() ? longest : k;
        perBit = std::max(perBit, pixels * (kScale / width));
        // A full table gives the same at the same width from here on.
        if (bits < width || (k > 1 && table.Full())) {
            // Bits too few for a whole code still count in proportion, which can only raise the
            // bound, so a valid picture is not refused by rounding.
            total += perBit * bits;
            break;
        }
        total += perBit * width;
        bits -= width;
        if (k > 1 && !table.Full()) {
            longest = k;
            table.Add();
        }
    }
    return static_cast<size_t>(std::min(total, stop) / kScale);
}

AdGifDecoder::Status AdGifDecoder::Read(Stream stream) {
    m_Stream = std::move(stream);
    m_Pos = 0;
    m_Status = StatusOk;
    m_FrameCount = 0;
    m_NumberOfFrames = 0;
    m_AllFramesRead = false;
    m_LoopCount = 1;
    m_HasCurrent = false;
    // m_Current views m_FrameBuffer, so it is dropped here; the emptied canvas makes the next
    // image assign both buffers again at the new size.
    m_Current = {};
    m_HasGct = false;
    m_Gct.fill(0);
    m_Lct.fill(0);
    m_Act = nullptr;
    m_Dispose = 1;
    m_Transparency = false;
    m_DelayCs = 0;
    m_LastDispose = 0;
    m_Canvas.clear();
    if (!m_Stream) return m_Status = StatusOpenError;

    // "GIF" and any version after it.
    bool signature = ReadByte() == 'G';
    // ReadByte stands before && so that its byte is consumed even when an earlier letter was
    // wrong.
    signature = ReadByte() == 'I' && signature;
    signature = ReadByte() == 'F' && signature;
    for (int i = 0; i < 3; ++i) ReadByte();
    if (Error() || !signature) return m_Status = StatusFormatError;

    m_Width = ReadShort();
    m_Height = ReadShort();
    int packed = ReadByte();
    m_GctFlag = (packed & 0x80) != 0;
    // The low three bits give 2 to 256 entries: packed 0xF7 means a global table of 2 << 7 = 256
    // colours.
    m_GctSize = 2 << (packed & 7);
    m_BgIndex = ReadByte();
    ReadByte();  // pixel aspect ratio
    if (Error()) return m_Status;
    // Refused before anything is allocated.
    if (m_Width > kMaxSide || m_Height > kMaxSide) return m_Status = StatusFormatError;
    // No frame has been read yet, so its code size is unknown and kAnyCodeSize asks for the best
    // case. A screen of zero pixels passes.
    if (!DataCanHold(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), m_Stream->size() - m_Pos, kAnyCodeSize))
        return m_Status = StatusFormatError;
    if (m_GctFlag) {
        if (!ReadColorTable(m_GctSize, m_Gct)) return m_Status;
        m_HasGct = true;
        // The index can lie beyond a short table; ReadColorTable clears all 256 entries first, so
        // such a background is 0.
        m_BgColor = m_Gct[static_cast<size_t>(m_BgIndex)];
    } else {
        m_BgColor = 0;
    }
    m_FirstBlockPos = m_Pos;
    return m_Status;
}

// Read takes its own reference to the stream, so passing the member back in is fine. After Close
// there is no stream and the status becomes StatusOpenError.
void AdGifDecoder::Reset() { Read(m_Stream); }

int AdGifDecoder::ReadByte() {
    if (!m_Stream || m_Pos >= m_Stream->size()) {
        // Past the end each read gives 0 and leaves the error set, so callers can read several
        // fields and test Error() once afterwards.
        m_Status = StatusFormatError;
        return 0;
    }
    return (*m_Stream)[m_Pos++];
}

int AdGifDecoder::ReadShort() {
    // The low byte is read in its own statement, because the operands of | have no fixed order.
    // Bytes 2C 01 give 0x012C = 300.
    int lo = ReadByte();
    return lo | (ReadByte() << 8);
}

int AdGifDecoder::ReadBlock() {
    int size = ReadByte();
    if (Error()) return -1;
    if (m_Stream->size() - m_Pos < static_cast<size_t>(size)) {
        m_Status = StatusFormatError;
        return -1;
    }
    // The size comes from one byte, at most 255, so it fits the 256 bytes of m_Block.
    std::memcpy(m_Block.data(), m_Stream->data() + m_Pos, static_cast<size_t>(size));
    m_Pos += static_cast<size_t>(size);
    return size;
}

void AdGifDecoder::SkipBlocks() {
    while (ReadBlock() > 0) {
    }
}

size_t AdGifDecoder::ImageDataBytes() const {
    const size_t end = m_Stream->size();
    size_t bytes = 0;
    // Each step jumps over a length byte and its data: after the code size, 02 xx xx 03 yy yy yy
    // 00 gives 5. A last sub-block that runs past the end counts only the bytes present.
    for (size_t at = m_Pos + 1; at < end && (*m_Stream)[at] != 0; at += 1 + (*m_Stream)[at])
        bytes += std::min<size_t>((*m_Stream)[at], end - at - 1);
    return bytes;
}

bool AdGifDecoder::ReadColorTable(int entries, Table& table) {
    table.fill(0);
    size_t n = static_cast<size_t>(entries) * 3;
    if (!m_Stream || m_Stream->size() - m_Pos < n) {
        m_Status = StatusFormatError;
        return false;
    }
    // Red 0x11, green 0x22, blue 0x33 become 0xFF332211, in memory 11 22 33 FF. Every entry read
    // has alpha 255, so even black differs from 0, the value PlacePixels treats as transparent.
    const uint8_t* c = m_Stream->data() + m_Pos;
    for (int i = 0; i < entries; ++i, c += 3)
        table[static_cast<size_t>(i)] = 0xFF000000u | (uint32_t{c[2]} << 16) | (uint32_t{c[1]} << 8) | c[0];
    m_Pos += n;
    return true;
}

void AdGifDecoder::ReadGraphicControl() {
    ReadByte();  // block size
    int packed = ReadByte();
    // Bits 2 to 4 hold the disposal: packed 0x09 gives 8 >> 2 = 2, with transparency on from bit
    // 0. These settings wait in members until ReadImage uses and resets them.
    m_Dispose = (packed & 0x1C) >> 2;
    if (m_Dispose == 0) m_Dispose = 1;
    m_Transparency = (packed & 1) != 0;
    m_DelayCs = ReadShort();
    m_TransIndex = ReadByte();
    ReadByte();  // terminator
}

void AdGifDecoder::ReadApplication() {
    int n = ReadBlock();
    if (n < 0) return;
    if (n >= 11 && std::memcmp(m_Block.data(), "NETSCAPE2.0", 11) == 0) {
        // Reads on to the terminator, so m_Pos ends at the next block whatever sub-blocks follow.
        while ((n = ReadBlock()) > 0)
            if (n >= 3 && m_Block[0] == 1) m_LoopCount = m_Block[1] | (m_Block[2] << 8);
    } else if (n > 0) {
        // Only after a non-empty block: a size of 0 was itself the terminator, and skipping again
        // would eat the next block.
        SkipBlocks();
    }
}

// Consumes blocks until one image is done, an error is set or, without looping, the trailer is
// met. A looping call that meets the trailer rewinds and returns the first frame of the next pass.
void AdGifDecoder::ReadNextFrame(bool loop) {
    while (m_Status == StatusOk) {
        int code = ReadByte();
        if (Error()) return;
        switch (code) {
        case 0x00:
            break;
        case 0x21: {
            int label = ReadByte();
            if (Error()) return;
            if (label == 0xF9)
                ReadGraphicControl();
            else if (label == 0xFF)
                ReadApplication();
            else
                SkipBlocks();
            break;
        }
        case 0x2C:
            ReadImage();
            return;
        case 0x3B:
            // The total is known only here; until the first trailer it is 0, which the player
            // takes as not known yet.
            m_NumberOfFrames = m_FrameCount;
            // A pass without a frame would loop for ever.
            if (!loop || m_FrameCount == 0) {
                m_AllFramesRead = true;
                return;
            }
            m_Pos = m_FirstBlockPos;
            m_FrameCount = 0;
            m_AllFramesRead = false;
            m_LastDispose = 0;  // a new pass disposes nothing first
            break;
        default:
            m_Status = StatusFormatError;
            return;
        }
    }
}

void AdGifDecoder::ReadImage() {
    m_Ix = ReadShort();
    m_Iy = ReadShort();
    m_Iw = ReadShort();
    m_Ih = ReadShort();
    int packed = ReadByte();
    if (Error()) return;
    if (m_Iw > kMaxSide || m_Ih > kMaxSide) {
        m_Status = StatusFormatError;
        return;
    }
    bool lctFlag = (packed & 0x80) != 0;
    m_Interlace = (packed & 0x40) != 0;
    Table* act = nullptr;
    if (lctFlag) {
        if (!ReadColorTable(2 << (packed & 7), m_Lct)) return;
        act = &m_Lct;
    } else if (m_HasGct) {
        act = &m_Gct;
        if (m_BgIndex == m_TransIndex) m_BgColor = 0;
    }
    if (!act) {
        m_Status = StatusFormatError;
        return;
    }
    size_t npix = static_cast<size_t>(m_Iw) * static_cast<size_t>(m_Ih);
    // The code size is only peeked at, since DecodeImageData reads it itself. With no byte left, 0
    // stands in and the decode then fails on its own read.
    const int minCodeSize = m_Pos < m_Stream->size() ? (*m_Stream)[m_Pos] : 0;
    if (!DataCanHold(npix, ImageDataBytes(), minCodeSize)) {
        m_Status = StatusFormatError;
        return;
    }
    uint32_t saved = 0;
    auto ti = static_cast<size_t>(m_TransIndex);
    if (m_Transparency) {
        // Colour 0 makes PlacePixels leave those pixels alone. The old colour must go back on
        // every way out, because the global table also serves later frames.
        saved = (*act)[ti];
        (*act)[ti] = 0;
    }
    m_Act = act;

    bool ok = DecodeImageData(npix);
    // If the decoder already met the terminator, skipping again would swallow the following
    // blocks.
    if (ok && !m_BlocksEnded) SkipBlocks();
    if (!ok || Error()) {
        if (m_Transparency) (*act)[ti] = saved;
        return;
    }

    ++m_FrameCount;
    // Made at the first good image and kept until Read, so the frame buffer stays in place and
    // m_Current's view remains valid between frames.
    if (m_Canvas.empty() && m_Width > 0 && m_Height > 0) {
        m_Canvas.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), 0);
        m_FrameBuffer.assign(m_Canvas.size() * 4, 0);
    }
    PlacePixels();
    if (m_Transparency) (*act)[ti] = saved;
    if (!m_Canvas.empty()) std::memcpy(m_FrameBuffer.data(), m_Canvas.data(), m_FrameBuffer.size());
    m_Current = GifFrame{std::span<const uint8_t>(m_FrameBuffer.data(), m_Canvas.size() * 4),
                         static_cast<float>(m_DelayCs) / 100.0f, nullptr};
    m_HasCurrent = true;

    // Stored only after PlacePixels, which still needed the previous frame's rectangle and
    // disposal. The graphic control's values then return to their defaults, so they do not leak
    // into an image without one.
    m_LastDispose = m_Dispose;
    m_Lx = m_Ix;
    m_Ly = m_Iy;
    m_Lw = m_Iw;
    m_Lh = m_Ih;
    m_LastBgColor = m_BgColor;
    m_Lct.fill(0);
    m_Act = nullptr;
    m_Transparency = false;
    m_Dispose = 1;
    m_DelayCs = 0;
}

bool AdGifDecoder::DecodeImageData(size_t npix) {
    // The buffer only grows and may hold an earlier frame's indexes, which is why the part left
    // undecoded is zeroed below.
    if (m_Pixels.size() < npix) m_Pixels.assign(npix, 0);
    uint8_t* out = m_Pixels.data();
    size_t pi = 0;
    m_BlocksEnded = false;

    int dataSize = ReadByte();
    if (Error()) return false;
    if (dataSize > 11) {
        // No room for the single indexes below the clear code: the frame stays at index 0.
        if (npix > 0) std::memset(out, 0, npix);
        // The sub-blocks are untouched and m_BlocksEnded is false, so ReadImage skips them.
        return true;
    }
    CodeWidths table(dataSize);
    const int clear = table.clear;
    const int endCode = clear + 1;
    int oldCode = -1;
    int first = 0;
    for (int c = 0; c < clear; ++c) {
        m_Prefix[static_cast<size_t>(c)] = 0;
        m_Suffix[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
        m_Length[static_cast<size_t>(c)] = 1;
    }

    const uint8_t* data = m_Stream->data();
    const size_t end = m_Stream->size();
    size_t pos = m_Pos;
    size_t blockLeft = 0;
    uint32_t datum = 0;
    int bits = 0;
    bool cutShort = false;

    // Writes the string of a code at out[pi..]; only what fits before npix. Returns its first index.
    auto emit = [&](int code) -> int {
        // The prefix chain runs from the last index to the first, so the known length lets the
        // string be written backwards in place. For prefix 5 and suffix 7, 7 goes to out[pi + 1],
        // then 5 to out[pi], and 5 is returned.
        size_t len = m_Length[static_cast<size_t>(code)];
        int c = code;
        if (pi + len <= npix) {
            uint8_t* p = out + pi + len;
            for (size_t k = 0; k < len; ++k) {
                *--p = m_Suffix[static_cast<size_t>(c)];
                c = m_Prefix[static_cast<size_t>(c)];
            }
            pi += len;
            return *p;
        }
        int sym = 0;
        // The whole chain is walked even where nothing fits, because the first index sits at its
        // far end.
        for (size_t k = len; k-- > 0;) {
            sym = m_Suffix[static_cast<size_t>(c)];
            if (pi + k < npix) out[pi + k] = static_cast<uint8_t>(sym);
            c = m_Prefix[static_cast<size_t>(c)];
        }
        pi = npix;
        return sym;
    };

    while (pi < npix) {
        while (bits < table.codeSize) {
            if (blockLeft == 0) {
                if (pos >= end) {
                    cutShort = true;
                    break;
                }
                blockLeft = data[pos++];
                if (blockLeft == 0) {
                    m_BlocksEnded = true;
                    break;
                }
                // Refused before any of its bytes are used, so later reads in this sub-block need
                // no check of their own.
                if (end - pos < blockLeft) {
                    cutShort = true;
                    break;
                }
            }
            // Bytes join above the bits still waiting; at most 11 wait, so 19 bits are the most
            // held in the 32.
            datum |= uint32_t{data[pos++]} << bits;
            bits += 8;
            --blockLeft;
        }
        if (bits < table.codeSize) break;
        // Codes come from the low end: at 3 bits, byte 0x8C (10001100) gives 4, then 1, and its
        // top two bits wait for the next byte.
        int code = static_cast<int>(datum & static_cast<uint32_t>(table.codeMask));
        datum >>= table.codeSize;
        bits -= table.codeSize;

        // Entries up to available - 1 have been written since the last clear, and available itself
        // is handled below. Anything higher would follow stale links, so decoding stops and the
        // rest becomes index 0.
        if (code > table.available || code == endCode) break;
        if (code == clear) {
            table.Clear();
            oldCode = -1;
            continue;
        }
        if (oldCode < 0) {
            if (code >= clear) break;  // no string to start from
            first = m_Suffix[static_cast<size_t>(code)];
            out[pi++] = static_cast<uint8_t>(first);
            oldCode = code;
            continue;
        }
        if (code == table.available) {
            // The previous string followed by its own first index.
            emit(oldCode);
            // If the previous string was just 3, this code gives 3, 3. The entry for it is added
            // right after, so it can be used from the next code on.
            if (pi < npix) out[pi++] = static_cast<uint8_t>(first);
        } else {
            first = emit(code);
        }
        // The new entry is the previous string plus the first index of the current one. A full
        // table stays as it is until a clear.
        if (!table.Full()) {
            auto a = static_cast<size_t>(table.available);
            m_Prefix[a] = static_cast<uint16_t>(oldCode);
            m_Suffix[a] = static_cast<uint8_t>(first);
            m_Length[a] = static_cast<uint16_t>(m_Length[static_cast<size_t>(oldCode)] + 1);
            table.Add();
        }
        oldCode = code;
    }
    if (pi < npix) std::memset(out + pi, 0, npix - pi);

    if (cutShort) {
        // Moving to the end and returning false makes ReadImage drop the frame uncounted;
        // m_Current keeps the one before.
        m_Pos = end;
        m_Status = StatusFormatError;
        return false;
    }
    // Unread bytes of the current sub-block are skipped with the rest.
    m_Pos = pos + blockLeft;
    return true;
}

void AdGifDecoder::PlacePixels() {
    if (m_Canvas.empty()) return;
    const int W = m_Width, H = m_Height;
    // Turns a top-down picture row into its place in the bottom-up canvas: with H 100, row 0 lies
    // at 99.
    auto row = [&](int r) { return m_Canvas.data() + static_cast<size_t>(H - 1 - r) * static_cast<size_t>(W); };

    // Disposal of the previous frame, clipped to the canvas like the drawing.
    if (m_LastDispose == 2) {
        uint32_t fill = m_Transparency ? 0 : m_LastBgColor;
        int x0 = std::min(m_Lx, W), x1 = std::min(m_Lx + m_Lw, W);
        int y1 = std::min(m_Ly + m_Lh, H);
        for (int r = std::min(m_Ly, H); r < y1; ++r) std::fill(row(r) + x0, row(r) + x1, fill);
    }

    const Table& act = *m_Act;
    // With W 100, m_Ix 90 and m_Iw 30, 10 columns are drawn. A frame wholly to the right gives 0,
    // but the disposal above has still been done.
    const int visibleW = std::max(0, std::min(m_Iw, W - m_Ix));
    if (visibleW == 0) return;
    auto place = [&](int i, int line) {
        int r = line + m_Iy;
        if (r >= H) return;
        uint32_t* dest = row(r) + m_Ix;
        const uint8_t* src = m_Pixels.data() + static_cast<size_t>(i) * static_cast<size_t>(m_Iw);
        for (int x = 0; x < visibleW; ++x) {
            // The index is a byte and the table has 256 entries, so no range check is needed.
            uint32_t c = act[src[x]];
            if (c != 0) dest[x] = c;
        }
    };
    if (!m_Interlace) {
        for (int i = 0; i < m_Ih; ++i) place(i, i);
        return;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    // Here i counts rows as stored while line is where they belong. For 10 rows the order is 0, 8,
    // then 4, then 2, 6, then 1, 3, 5, 7, 9.
    int i = 0;
    for (int p = 0; p < 4; ++p)
        for (int line = kStart[p]; line < m_Ih; line += kStep[p]) place(i++, line);
}

AdGifDecoder::GifFrame AdGifDecoder::CopyFrame(const GifFrame& frame) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(frame.Image.begin(), frame.Image.end());
    GifFrame copy;
    // The view points into the vector held by `owned`, so copies of this frame share the bytes and
    // keep them alive.
    copy.Image = std::span<const uint8_t>(bytes->data(), bytes->size());
    copy.Delay = frame.Delay;
    copy.owned = std::move(bytes);
    return copy;
}

}  // namespace hl::KavoSDK
