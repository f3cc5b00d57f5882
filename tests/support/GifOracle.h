// giflib as an oracle for the game's GIF decoder (tests and the benchmark only; the game
// never links it): slurping bytes, encoding with giflib, and compositing giflib's frames by
// the game decoder's own rules, so both can be compared frame by frame.
#pragma once
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace hl::test {

struct GifCloser {
    void operator()(GifFileType* f) const {
        int err = 0;
        DGifCloseFile(f, &err);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

struct GifMemReader {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
    static int Read(GifFileType* f, GifByteType* out, int n) {
        auto* r = static_cast<GifMemReader*>(f->UserData);
        size_t k = std::min(static_cast<size_t>(n), r->bytes.size() - r->pos);
        std::memcpy(out, r->bytes.data() + r->pos, k);
        r->pos += k;
        return static_cast<int>(k);
    }
};

// giflib's whole-file read; empty when giflib refuses the bytes.
inline GifPtr SlurpGif(GifMemReader& reader) {
    int err = 0;
    GifPtr gif(DGifOpen(&reader, &GifMemReader::Read, &err));
    if (!gif) return nullptr;
    if (DGifSlurp(gif.get()) != GIF_OK) return nullptr;
    return gif;
}

inline uint32_t PackColor(const GifColorType& c) {
    return 0xFF000000u | (uint32_t{c.Blue} << 16) | (uint32_t{c.Green} << 8) | c.Red;
}

// Each frame's own pixels looked up in its colour table into RGBA, top-down, frame-sized:
// the work a giflib user does after DGifSlurp.
inline void LookupFrames(GifFileType* gif, std::vector<uint32_t>& rgba) {
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& im = gif->SavedImages[n];
        const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
        if (!map) continue;
        std::array<uint32_t, 256> lut{};
        for (int i = 0; i < map->ColorCount; ++i) lut[static_cast<size_t>(i)] = PackColor(map->Colors[i]);
        size_t npix = static_cast<size_t>(im.ImageDesc.Width) * static_cast<size_t>(im.ImageDesc.Height);
        if (rgba.size() < npix) rgba.resize(npix);
        for (size_t i = 0; i < npix; ++i) rgba[i] = lut[im.RasterBits[i]];
    }
}

// The frames as the game decoder should give them: full canvas, bottom-up RGBA bytes.
inline std::vector<std::vector<uint8_t>> ComposeByGameRules(GifFileType* gif) {
    const int W = gif->SWidth, H = gif->SHeight;
    std::vector<uint32_t> canvas(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    std::vector<std::vector<uint8_t>> frames;
    std::array<uint32_t, 256> gct{};
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) gct[static_cast<size_t>(i)] = PackColor(gif->SColorMap->Colors[i]);
    uint32_t bg = gct[static_cast<size_t>(gif->SBackGroundColor)];
    int lastDispose = 0, lx = 0, ly = 0, lw = 0, lh = 0;
    int rawTransIndex = 0;  // the control block's index byte, kept until the next block
    uint32_t lastBg = 0;
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& im = gif->SavedImages[n];
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        gcb.DisposalMode = 0;
        DGifSavedExtensionToGCB(gif, n, &gcb);
        bool transparent = gcb.TransparentColor != NO_TRANSPARENT_COLOR;
        for (int e = 0; e < im.ExtensionBlockCount; ++e)
            if (im.ExtensionBlocks[e].Function == GRAPHICS_EXT_FUNC_CODE && im.ExtensionBlocks[e].ByteCount >= 4)
                rawTransIndex = im.ExtensionBlocks[e].Bytes[3];
        int dispose = gcb.DisposalMode == 0 ? 1 : gcb.DisposalMode;
        std::array<uint32_t, 256> act{};
        if (im.ImageDesc.ColorMap) {
            for (int i = 0; i < im.ImageDesc.ColorMap->ColorCount; ++i)
                act[static_cast<size_t>(i)] = PackColor(im.ImageDesc.ColorMap->Colors[i]);
        } else {
            act = gct;
            if (gif->SBackGroundColor == rawTransIndex) bg = 0;
        }
        if (transparent) act[static_cast<size_t>(gcb.TransparentColor)] = 0;
        auto at = [&](int x, int r) -> uint32_t& { return canvas[static_cast<size_t>(H - 1 - r) * W + x]; };
        if (lastDispose == 2)
            for (int r = ly; r < ly + lh && r < H; ++r)
                for (int x = lx; x < lx + lw && x < W; ++x) at(x, r) = transparent ? 0 : lastBg;
        const auto& d = im.ImageDesc;
        // giflib hands interlaced rows back in display order already.
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int cx = d.Left + x, r = d.Top + y;
                if (cx >= W || r >= H) continue;
                uint32_t c = act[im.RasterBits[static_cast<size_t>(y) * d.Width + x]];
                if (c != 0) at(cx, r) = c;
            }
        std::vector<uint8_t> bytes(canvas.size() * 4);
        std::memcpy(bytes.data(), canvas.data(), bytes.size());
        frames.push_back(std::move(bytes));
        lastDispose = dispose;
        lx = d.Left, ly = d.Top, lw = d.Width, lh = d.Height;
        lastBg = bg;
    }
    return frames;
}

// Frame delays (hundredths) as giflib reads them.
inline std::vector<int> GifDelays(GifFileType* gif) {
    std::vector<int> out;
    for (int n = 0; n < gif->ImageCount; ++n) {
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, n, &gcb);
        out.push_back(gcb.DelayTime);
    }
    return out;
}

struct GifFrameSpec {
    int left, top, width, height;
    std::vector<uint8_t> indexes;
    int delayCs = 0, disposal = 0, transparent = NO_TRANSPARENT_COLOR;
    bool interlace = false;
    std::vector<GifColorType> localTable;
};

// A file written by giflib's own encoder.
inline std::vector<uint8_t> EncodeWithGiflib(int w, int h, const std::vector<GifColorType>& global,
                                             const std::vector<GifFrameSpec>& frames) {
    std::vector<uint8_t> out;
    auto write = [](GifFileType* f, const GifByteType* b, int n) -> int {
        auto* o = static_cast<std::vector<uint8_t>*>(f->UserData);
        o->insert(o->end(), b, b + n);
        return n;
    };
    int err = 0;
    GifFileType* gif = EGifOpen(&out, write, &err);
    gif->SWidth = w;
    gif->SHeight = h;
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    gif->SColorMap = GifMakeMapObject(static_cast<int>(global.size()), global.data());
    for (const auto& f : frames) {
        SavedImage* im = GifMakeSavedImage(gif, nullptr);
        im->ImageDesc = {f.left, f.top, f.width, f.height, f.interlace, nullptr};
        if (!f.localTable.empty()) im->ImageDesc.ColorMap = GifMakeMapObject(static_cast<int>(f.localTable.size()), f.localTable.data());
        im->RasterBits = static_cast<GifByteType*>(malloc(f.indexes.size()));
        std::memcpy(im->RasterBits, f.indexes.data(), f.indexes.size());
        GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
        EGifGCBToSavedExtension(&gcb, gif, gif->ImageCount - 1);
    }
    // Closing the file frees only the file itself, not its tables and images.
    SavedImage* images = gif->SavedImages;
    int count = gif->ImageCount;
    ColorMapObject* screenTable = gif->SColorMap;
    EGifSpew(gif);
    GifFreeMapObject(screenTable);
    for (int i = 0; i < count; ++i) {
        GifFreeMapObject(images[i].ImageDesc.ColorMap);
        free(images[i].RasterBits);
        GifFreeExtensions(&images[i].ExtensionBlockCount, &images[i].ExtensionBlocks);
    }
    free(images);
    return out;
}

}  // namespace hl::test
