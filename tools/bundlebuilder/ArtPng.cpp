// ArtPng: libpng's full write interface into memory.
#include "tools/bundlebuilder/ArtPng.h"

#include <png.h>

#include <csetjmp>

namespace hl::tools {

namespace {
// Encodes an image as a PNG straight into a byte vector. EncodeArtPng owns libpng's two structs
// and frees them whether or not the write succeeds, while Write makes the calls in the order
// libpng needs: output and settings, then the header, the rows and the end. libpng hands its bytes
// to Append, which finds the vector through the io pointer.
void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void NoFlush(png_structp) {}

// Kept apart from EncodeArtPng so no local with a destructor lives across setjmp.
bool Write(png_structp png, png_infop info, const Image& image, std::vector<uint8_t>* out) {
    // An error inside any libpng call below jumps back here with a non-zero value, so Write
    // returns false. Bytes appended before the error stay in the vector.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
    png_write_end(png, info);
    return true;
}
}  // namespace

bool EncodeArtPng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.empty()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = info && Write(png, info, image, &out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace hl::tools
