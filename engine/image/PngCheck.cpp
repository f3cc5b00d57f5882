// PngCheck: libpng's row-by-row reader, every row into one buffer.
#include "engine/image/PngCheck.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "engine/image/Image.h"

namespace hl {

namespace {

struct CheckState {
    const PngSource* source = nullptr;
    std::vector<png_byte> row;
    char why[160] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<CheckState*>(png_get_error_ptr(png));
    std::snprintf(state->why, sizeof state->why, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, size_t size) {
    auto* state = static_cast<CheckState*>(png_get_io_ptr(png));
    while (size > 0) {
        const int64_t got = (*state->source)(out, size);
        if (got <= 0) png_error(png, got < 0 ? "the data cannot be read" : "the data ends early");
        out += got;
        size -= static_cast<size_t>(got);
    }
}

// Only what was made before setjmp is used after a jump back to it.
bool ReadThrough(CheckState& state, size_t dataBytes) {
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
    // A stream whose own check fails is a damaged picture, not a warning.
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const uint32_t bits = uint32_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
    if (!PictureClaimFits(png_get_image_width(png, info), png_get_image_height(png, info), dataBytes, bits))
        png_error(png, "the picture claims more than its data holds");
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    state.row.resize(png_get_rowbytes(png, info));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, state.row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::string CheckPngReads(const PngSource& source, size_t dataBytes) {
    CheckState state;
    state.source = &source;
    if (ReadThrough(state, dataBytes)) return {};
    return state.why[0] ? state.why : "the picture does not read";
}

}  // namespace hl
