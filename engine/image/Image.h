// Image: RGBA pixels in rows from the top, and PNG decode and encode (libpng).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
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
};

std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
std::optional<Image> ReadPng(const std::filesystem::path& file);
// Encodes as 8-bit RGBA (or RGB when withAlpha is false).
bool EncodePng(const Image& image, std::vector<uint8_t>& out, bool withAlpha = true);
bool WritePng(const Image& image, const std::filesystem::path& file, bool withAlpha = true);

}  // namespace hl
