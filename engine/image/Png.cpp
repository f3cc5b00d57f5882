/*
 * Turns PNG files in memory or on disk into RGBA pixels and back. A read first parses the raw
 * header and weighs the claimed size against the file's bytes, so no pixels are reserved for a
 * claim the data cannot back. It then goes one of two ways: libpng's simplified API for a picture
 * kept at its own size, or the classic row reader feeding a RowReducer when the picture shrinks or
 * a check is left out. Failures come back as nullopt or false.
 */
#include <png.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/FileBytes.h"
#include "engine/image/RowReducer.h"

namespace hl {

// Works by the smallest file that could inflate to these pixels. A 100 x 100 picture at 32 bits
// takes 40000 bytes; divided by 1032 and rounded up that is 39, so a file of 38 bytes is refused
// and one of 39 passes.
bool PictureClaimFits(uint64_t width, uint64_t height, size_t dataBytes, uint32_t bitsPerPixel) {
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    // 64 is 16-bit RGBA, the widest pixel a PNG stores. ReadPngHeader hands on the depth byte
    // unchecked, so a depth of 0 or an absurd one is stopped here.
    if (bitsPerPixel == 0 || bitsPerPixel > 64) return false;
    // The bytes the pixels take once inflated (sides are at most 4096, so nothing overflows).
    const uint64_t inflated = (width * height * bitsPerPixel + 7) / 8;
    return (inflated + kMaxPixelsPerDataByte - 1) / kMaxPixelsPerDataByte <= dataBytes;
}

// Reads fixed offsets: 8 bytes of signature, 4 of chunk length, 4 of type, then the fields, the
// last of them (interlacing) at byte 28. The sizes, the depth and the chunk's CRC are not checked,
// so callers pass the result through PictureClaimFits before they use it.
std::optional<PngHeader> ReadPngHeader(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < kPngHeaderBytes || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be32 = [&bytes](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    PngHeader header{be32(16), be32(20), 0, bytes[28] != 0};
    const uint32_t depth = bytes[24];
    // The colour type gives the samples a pixel: type 2 at depth 16 is 48 bits. A palette picture
    // counts its index alone, since that is what the data stores.
    switch (bytes[25]) {
    case 0: case 3: header.bitsPerPixel = depth; break;  // grey, palette
    case 2: header.bitsPerPixel = depth * 3; break;      // RGB
    case 4: header.bitsPerPixel = depth * 2; break;      // grey and alpha
    case 6: header.bitsPerPixel = depth * 4; break;      // RGBA
    default: return std::nullopt;
    }
    return header;
}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return std::nullopt;
    // Set after the header is read, which fills in the file's own format; libpng then converts
    // whatever is stored to 8-bit RGBA.
    img.format = PNG_FORMAT_RGBA;
    const auto header = ReadPngHeader(bytes);
    // This must come before the Image below, whose constructor reserves and clears every pixel. It
    // also bounds both sides to 4096, so the casts to int lose nothing.
    if (!header || !PictureClaimFits(img.width, img.height, bytes.size(), header->bitsPerPixel)) {
        png_image_free(&img);
        return std::nullopt;
    }
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    // A row stride of 0 means rows packed with no gap, as Image keeps them.
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

namespace {

struct PngBytes {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t length) {
    auto* in = static_cast<PngBytes*>(png_get_io_ptr(png));
    // Since at never passes the end, the subtraction cannot wrap, as adding length to at could.
    // png_error does not return, so nothing is copied from a short buffer.
    if (length > in->bytes.size() - in->at) png_error(png, "cut short");
    std::memcpy(out, in->bytes.data() + in->at, length);
    in->at += length;
}

// libpng requires that an error handler never returns. The jump lands in DecodePngRows at its
// setjmp, which frees libpng's structs and gives nullopt; the message is dropped.
[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngIgnoreWarning(png_structp, png_const_charp) {}

// What the classic read keeps across libpng's long jump: held here, not in locals.
struct PngRows {
    std::vector<uint8_t> row;
    std::optional<RowReducer> reducer;
    Image whole;
    std::vector<png_bytep> pointers;
};

// libpng's classic reader, as RGBA: rows inflate one at a time into the reducer, so the whole
// picture is never held, unless it is kept at its own size or interlaced (its rows come in
// passes over the whole picture): then it is read whole, and shrunk after when it must be.
std::optional<Image> DecodePngRows(std::span<const uint8_t> bytes, const PngHeader& header, int outWidth,
                                   int outHeight, PngDataCheck check) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngIgnoreWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PngBytes in{bytes};
    // Made before setjmp and never pointed elsewhere, so after a jump the pointer is still good
    // and the buffers are freed on the way out.
    auto rows = std::make_unique<PngRows>();
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &in, ReadPngBytes);
    // Leaves out only the Adler-32; the chunks' own CRCs are still checked.
    if (check == PngDataCheck::Guarded) png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    // These conversions have to stand between png_read_info and png_read_update_info. Together
    // they bring every colour type to four 8-bit samples: palettes, low depths and transparency
    // chunks are expanded, 16 bits cut to 8, grey spread to RGB, and an opaque alpha added where
    // there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffers below are sized from header.width * 4, so a row of any other length would be
    // written past their end.
    if (png_get_channels(png, info) != 4 || png_get_rowbytes(png, info) != size_t{header.width} * 4) png_error(png, "not RGBA");
    const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    const bool shrunk = outWidth != width || outHeight != height;
    if (!shrunk || passes > 1) {
        rows->whole = Image(width, height);
        rows->pointers.resize(header.height);
        // The pointers lead into the pixels of whole, which must not be resized until
        // png_read_image is done.
        for (int y = 0; y < height; ++y) rows->pointers[static_cast<size_t>(y)] = rows->whole.At(0, y);
        png_read_image(png, rows->pointers.data());
        // Reads on to the end chunk, so a file cut off after its last row fails too.
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        // A member is not moved on return by itself; without std::move all the pixels would be
        // copied.
        if (!shrunk) return std::move(rows->whole);
        return ShrinkWhole(rows->whole.rgba.data(), width, height, outWidth, outHeight);
    }
    rows->row.resize(size_t{header.width} * 4);
    rows->reducer.emplace(width, height, outWidth, outHeight);
    // One buffer serves all rows, so AddRow has to be finished with a row before the next one
    // overwrites it.
    for (uint32_t y = 0; y < header.height; ++y) {
        png_read_row(png, rows->row.data(), nullptr);
        rows->reducer->AddRow(rows->row.data());
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return rows->reducer->Take();
}

}  // namespace

std::optional<Image> DecodePng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, PngDataCheck check) {
    const auto header = ReadPngHeader(bytes);
    if (!header || !PictureClaimFits(header->width, header->height, bytes.size(), header->bitsPerPixel))
        return std::nullopt;
    const int w = static_cast<int>(header->width), h = static_cast<int>(header->height);
    const auto [outWidth, outHeight] = FitInside(w, h, maxWidth, maxHeight);
    // Only the classic reader can leave a check out.
    if (check == PngDataCheck::Guarded) return DecodePngRows(bytes, *header, outWidth, outHeight, check);
    // Nothing to shrink: the simplified read writes straight into the result, with no reducer
    // between.
    if (outWidth == w && outHeight == h) return DecodePng(bytes);
    if (!header->interlaced) return DecodePngRows(bytes, *header, outWidth, outHeight, check);
    // Interlaced rows come in passes over the whole picture: read whole, then shrunk.
    auto whole = DecodePng(bytes);
    if (!whole) return std::nullopt;
    return ShrinkWhole(whole->rgba.data(), w, h, outWidth, outHeight);
}

std::optional<Image> ReadPng(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes);
}

// Encodes twice: with no buffer libpng only reports the size, then the second call fills the
// buffer of that size. An empty image, or a failure in the first call, leaves out as it was.
bool EncodePng(const Image& image, std::vector<uint8_t>& out, bool withAlpha) {
    if (image.empty()) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgb;
    const void* src = image.rgba.data();
    if (!withAlpha) {
        img.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        // Alpha is dropped, not blended: a clear pixel 10, 20, 30, 0 is stored as 10, 20, 30.
        for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
        src = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, src, 0, nullptr)) return false;
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src, 0, nullptr)) return false;
    // The second call sets size to the bytes it really wrote, so the buffer is trimmed to them.
    out.resize(size);
    return true;
}

bool WritePng(const Image& image, const std::filesystem::path& file, bool withAlpha) {
    std::vector<uint8_t> bytes;
    // Encoded before the file is opened, because opening empties it: a picture that fails to
    // encode leaves an existing file untouched.
    if (!EncodePng(image, bytes, withAlpha)) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace hl
