#include <png.h>

#include <cstring>
#include <fstream>

#include "engine/core/FileBytes.h"
#include "engine/image/Image.h"

namespace hl {

bool PictureClaimFits(uint64_t width, uint64_t height, size_t dataBytes, uint32_t bitsPerPixel) {
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    if (bitsPerPixel == 0 || bitsPerPixel > 64) return false;
    // The bytes the pixels take once inflated (sides are at most 4096, so nothing overflows).
    const uint64_t inflated = (width * height * bitsPerPixel + 7) / 8;
    return (inflated + kMaxPixelsPerDataByte - 1) / kMaxPixelsPerDataByte <= dataBytes;
}

std::optional<PngHeader> ReadPngHeader(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < kPngHeaderBytes || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be32 = [&bytes](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    PngHeader header{be32(16), be32(20), 0};
    const uint32_t depth = bytes[24];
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
    img.format = PNG_FORMAT_RGBA;
    const auto header = ReadPngHeader(bytes);
    if (!header || !PictureClaimFits(img.width, img.height, bytes.size(), header->bitsPerPixel)) {
        png_image_free(&img);
        return std::nullopt;
    }
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> ReadPng(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes);
}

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
        for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
        src = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, src, 0, nullptr)) return false;
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src, 0, nullptr)) return false;
    out.resize(size);
    return true;
}

bool WritePng(const Image& image, const std::filesystem::path& file, bool withAlpha) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes, withAlpha)) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace hl
