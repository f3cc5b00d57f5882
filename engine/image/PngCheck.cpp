// PngCheck: libpng reads the header and the chunks before the picture's data; the data itself
// is inflated here, its rows' filters checked, and the chunks after it walked to the end.
//
// Why not libpng's rows: undoing the rows' filters never fails, yet it is nearly half of a
// read. What can fail is checked as libpng checks it, and more strictly where libpng lets a
// fault pass as a warning, so a picture this check takes also reads in a lookup.
#include "engine/image/PngCheck.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hl {

namespace {

struct CheckState {
    const PngSource* source = nullptr;
    // The last chunk header libpng read: the first data chunk's, once it stops before its data.
    std::array<uint8_t, 8> lastHeader{};
    char why[160] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<CheckState*>(png_get_error_ptr(png));
    std::snprintf(state->why, sizeof state->why, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Fills out with exactly size bytes; false when the source ends or fails first.
bool ReadExactly(const PngSource& source, uint8_t* out, size_t size, const char** why) {
    while (size > 0) {
        const int64_t got = source(out, size);
        if (got <= 0) {
            *why = got < 0 ? "the data cannot be read" : "the data ends early";
            return false;
        }
        out += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

void OnRead(png_structp png, png_bytep out, size_t size) {
    auto* state = static_cast<CheckState*>(png_get_io_ptr(png));
    const char* why = nullptr;
    if (!ReadExactly(*state->source, out, size, &why)) png_error(png, why);
    // libpng reads a chunk's length and type in one piece of eight.
    if (size == state->lastHeader.size()) std::memcpy(state->lastHeader.data(), out, size);
}

// What the picture's data must inflate to: per pass, its rows, each a filter byte and its bytes.
struct RowPlan {
    struct Pass {
        uint64_t rows = 0, rowBytes = 0;
    };
    std::vector<Pass> passes;
    uint64_t Total() const {
        uint64_t n = 0;
        for (const Pass& p : passes) n += p.rows * (p.rowBytes + 1);
        return n;
    }
};

RowPlan PlanRows(uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool interlaced) {
    RowPlan plan;
    auto add = [&](uint64_t w, uint64_t h) {
        // A pass without pixels has no rows at all, not even their filter bytes.
        if (w > 0 && h > 0) plan.passes.push_back({h, (w * bitsPerPixel + 7) / 8});
    };
    if (!interlaced) {
        add(width, height);
        return plan;
    }
    static constexpr int kX0[] = {0, 4, 0, 2, 0, 1, 0}, kY0[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int kDx[] = {8, 8, 4, 4, 2, 2, 1}, kDy[] = {8, 8, 8, 4, 4, 2, 2};
    for (int p = 0; p < 7; ++p)
        add(width > static_cast<uint32_t>(kX0[p]) ? (width - kX0[p] + kDx[p] - 1) / kDx[p] : 0,
            height > static_cast<uint32_t>(kY0[p]) ? (height - kY0[p] + kDy[p] - 1) / kDy[p] : 0);
    return plan;
}

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The image data and the chunks after it, read on from where libpng stopped: just past the
// header of the first data chunk. Empty when they are whole; else why not.
class DataReader {
public:
    DataReader(const PngSource& source, RowPlan plan, PngDataCheck check) : m_Source(source), m_Plan(std::move(plan)) {
        m_Expected = m_Plan.Total();
        m_Ready = inflateInit2(&m_Zip, 0) == Z_OK;  // the window the stream names, as libpng takes it
        // The stream's own check is zlib's: with the bytes guarded, it is left out.
        if (m_Ready && check == PngDataCheck::Guarded) inflateValidate(&m_Zip, 0);
    }
    ~DataReader() {
        if (m_Ready) inflateEnd(&m_Zip);
    }
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    const char* Read(const uint8_t firstHeader[8]) {
        if (!m_Ready) return "out of memory";
        std::array<uint8_t, 8> header;
        std::memcpy(header.data(), firstHeader, header.size());
        // The data chunks, one after another.
        while (std::memcmp(header.data() + 4, "IDAT", 4) == 0) {
            if (const char* why = Chunk(header, true)) return why;
            if (!ReadExactly(m_Source, header.data(), header.size(), &m_Why)) return m_Why;
        }
        if (!m_Ended) return m_Out < m_Expected ? "not enough image data" : "the image data does not end";
        // Then up to the end chunk: only ancillary chunks, each whole.
        for (;;) {
            const bool end = std::memcmp(header.data() + 4, "IEND", 4) == 0;
            if (!end && !(header[4] & 0x20)) return "a critical chunk after the image data";
            if (end && BigEndian32(header.data()) != 0) return "an end chunk with data";
            if (const char* why = Chunk(header, false)) return why;
            if (end) return nullptr;
            if (!ReadExactly(m_Source, header.data(), header.size(), &m_Why)) return m_Why;
        }
    }

private:
    // One chunk's data (inflated when it is image data) and its CRC.
    const char* Chunk(const std::array<uint8_t, 8>& header, bool image) {
        uint32_t left = BigEndian32(header.data());
        if (left > 0x7fffffffu) return "a chunk too long";
        uLong crc = crc32(0, header.data() + 4, 4);
        while (left > 0) {
            const size_t n = std::min<size_t>(left, m_In.size());
            if (!ReadExactly(m_Source, m_In.data(), n, &m_Why)) return m_Why;
            crc = crc32(crc, m_In.data(), static_cast<uInt>(n));
            left -= static_cast<uint32_t>(n);
            if (image)
                if (const char* why = Inflate(n)) return why;
        }
        std::array<uint8_t, 4> stored;
        if (!ReadExactly(m_Source, stored.data(), stored.size(), &m_Why)) return m_Why;
        return BigEndian32(stored.data()) == crc ? nullptr : "a chunk's CRC is wrong";
    }

    const char* Inflate(size_t n) {
        if (m_Ended) return "extra compressed data";
        m_Zip.next_in = m_In.data();
        m_Zip.avail_in = static_cast<uInt>(n);
        while (m_Zip.avail_in > 0 && !m_Ended) {
            m_Zip.next_out = m_Rows.data();
            m_Zip.avail_out = static_cast<uInt>(m_Rows.size());
            const int rc = inflate(&m_Zip, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return m_Zip.msg ? m_Zip.msg : "the image data does not inflate";
            const size_t made = m_Rows.size() - m_Zip.avail_out;
            if (const char* why = Filters(made)) return why;
            if (rc == Z_STREAM_END) {
                m_Ended = true;
                if (m_Out != m_Expected) return "not enough image data";
                if (m_Zip.avail_in > 0) return "extra compressed data";
            } else if (made == 0 && rc == Z_BUF_ERROR) {
                break;  // it wants more input
            }
        }
        return nullptr;
    }

    // Each row's first byte names its filter: 0 to 4; the rows must take every byte made.
    const char* Filters(size_t made) {
        if (made > m_Expected - m_Out) return "too much image data";
        for (size_t i = 0; i < made;) {
            if (m_AtInRow == 0) {
                while (m_Pass < m_Plan.passes.size() && m_Row == m_Plan.passes[m_Pass].rows) ++m_Pass, m_Row = 0;
                if (m_Rows[i] > 4) return "bad adaptive filter value";
                m_RowLength = m_Plan.passes[m_Pass].rowBytes + 1;
            }
            const uint64_t take = std::min<uint64_t>(made - i, m_RowLength - m_AtInRow);
            i += static_cast<size_t>(take);
            m_AtInRow += take;
            if (m_AtInRow == m_RowLength) m_AtInRow = 0, ++m_Row;
        }
        m_Out += made;
        return nullptr;
    }

    const PngSource& m_Source;
    RowPlan m_Plan;
    z_stream m_Zip{};
    bool m_Ready = false, m_Ended = false;
    uint64_t m_Expected = 0, m_Out = 0;
    size_t m_Pass = 0;
    uint64_t m_Row = 0, m_AtInRow = 0, m_RowLength = 0;
    const char* m_Why = nullptr;
    std::array<uint8_t, 32 * 1024> m_In{};
    std::array<uint8_t, 64 * 1024> m_Rows{};
};

// The header and what comes before the picture's data, through libpng; false with the reason.
// Only what was made before setjmp is used after a jump back to it.
bool ReadHeader(CheckState& state, size_t dataBytes, RowPlan& plan) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(state.why, sizeof state.why, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state, OnRead);
    // A fault libpng would pass with a warning is a damaged picture here.
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const uint32_t bits = uint32_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
    if (!PictureClaimFits(width, height, dataBytes, bits)) png_error(png, "the picture claims more than its data holds");
    if (std::memcmp(state.lastHeader.data() + 4, "IDAT", 4) != 0) png_error(png, "no image data where it begins");
    plan = PlanRows(width, height, bits, png_get_interlace_type(png, info) != PNG_INTERLACE_NONE);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::string CheckPngReads(const PngSource& source, size_t dataBytes, PngDataCheck check) {
    CheckState state;
    state.source = &source;
    RowPlan plan;
    if (!ReadHeader(state, dataBytes, plan)) return state.why[0] ? state.why : "the picture does not read";
    DataReader data(source, std::move(plan), check);
    if (const char* why = data.Read(state.lastHeader.data())) return why;
    return {};
}

}  // namespace hl
