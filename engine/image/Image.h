// Image: RGBA pixels in rows from the top, PNG decode and encode (libpng), and the shrinking of
// a picture fed row by row, so a large one is never held whole.
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace hl {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // A copy of the w x h pixels from (x, y), which lie inside this image.
    Image Crop(int x, int y, int w, int h) const {
        Image out(w, h);
        for (int row = 0; row < h; ++row) std::memcpy(out.At(0, row), At(x, y + row), static_cast<size_t>(w) * 4);
        return out;
    }
};

// What a picture from outside (a bundle entry, an ad picture) may claim to be, checked before
// its pixels are reserved:
// - kMaxPictureSide: the largest texture side every phone the game runs on holds (and the
//   GIF decoder's own limit); the game's largest picture is a 1280-high screen.
// - kMaxPixelsPerDataByte: deflate turns one byte into at most 1032, so no PNG (nor JPEG,
//   which packs far less) carries more pixels per byte of its file than that; a header
//   claiming more has no data behind it. It keeps a 1 KB file under 4 MiB of pixels.
//   That counts a byte a pixel; a PNG of fewer bits a pixel (1-, 2-, 4-bit grey or palette)
//   packs that many more pixels into each byte it inflates, one of more bits fewer.
constexpr uint32_t kMaxPictureSide = 4096;
constexpr uint64_t kMaxPixelsPerDataByte = 1032;
// Whether a picture of that size, stored at bitsPerPixel, may be decoded from a file of dataBytes.
bool PictureClaimFits(uint64_t width, uint64_t height, size_t dataBytes, uint32_t bitsPerPixel = 8);

// What a PNG's header (its first chunk) says, from the file's first kPngHeaderBytes; nothing
// when they are no PNG signature and header.
constexpr size_t kPngHeaderBytes = 29;
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;  // as stored: bit depth times samples a pixel
    bool interlaced = false;
};
std::optional<PngHeader> ReadPngHeader(std::span<const uint8_t> bytes);

// How much of a PNG's own checking a read makes: all of it, or all but the check of its
// inflated data (the compressed stream's Adler-32) for bytes that a checksum of their own
// already guards whole (a bundle's entry, under the archive's CRC-32 of it), where that check
// costs a fifth of the read and finds nothing the other would not.
enum class PngDataCheck { Own, Guarded };

// Nothing for bytes that are not a whole PNG, or whose size breaks PictureClaimFits.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
// The same, kept inside maxWidth x maxHeight (FitInside, engine/image/RowReducer.h): a larger picture is shrunk row by
// row as it inflates, so its whole size is never held (an interlaced one, whose rows come in
// passes, is read whole first).
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight,
                               PngDataCheck check = PngDataCheck::Own);

std::optional<Image> ReadPng(const std::filesystem::path& file);
// Encodes as 8-bit RGBA (or RGB when withAlpha is false).
bool EncodePng(const Image& image, std::vector<uint8_t>& out, bool withAlpha = true);
bool WritePng(const Image& image, const std::filesystem::path& file, bool withAlpha = true);

}  // namespace hl
