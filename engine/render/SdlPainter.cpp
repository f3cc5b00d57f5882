// Drawing a draw list with SDL_RenderCopy, clip rectangles and colour/alpha modulation.
//
// The software renderer works on whole pixels: it truncates a rectangle's corner and size, so
// the rectangles here are truncated the same way before anything is decided on them.
//
// Sections: pixels and slices (file-private helpers); textures, scaled copies and the backdrop;
// BlendFill; the frame's working types; DrawFrame and its phases in the order it runs them.
#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/FillBlend.h"

namespace hl {

// The file's own helpers carry the painter's name: a unity build shares this namespace with the
// files beside it.
namespace {

Uint8 PainterByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

// How SDL modulates a channel by a tint.
Uint8 PainterModulate(Uint8 value, Uint8 tint) { return static_cast<Uint8>(value * tint / 255); }

inline bool PainterInside(const SDL_Rect& r, const SDL_Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

// SDL_HasIntersection, SDL_UnionRect and SDL_IntersectRect, inline: the damage search calls them
// for every command and every rectangle. The rectangle helpers say inline so that the compiler
// still inlines them in a large unity source.
inline bool PainterMeets(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
    return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) && std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

inline SDL_Rect PainterUnion(const SDL_Rect& a, const SDL_Rect& b) {
    const bool noA = a.w <= 0 || a.h <= 0, noB = b.w <= 0 || b.h <= 0;
    if (noA) return noB ? SDL_Rect{0, 0, 0, 0} : b;
    if (noB) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

inline bool PainterCut(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) {
        out.w = out.h = 0;
        return false;
    }
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    out = {x, y, right - x, bottom - y};
    return out.w > 0 && out.h > 0;
}

// A scaled and tinted copy of a picture's pixels, sampled and modulated the way the software
// renderer does when it scales on every frame.
SDL_Surface* PainterRescale(const Image& img, const SDL_Rect& src, int w, int h, SDL_ScaleMode mode, bool insideTarget,
                     const Uint8 tint[4]) {
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SdlPainter::kTextureFormat);
    int rc = -1;
    // Inside the target, a part of the picture at its own size is what the blitter gives: its
    // pixels in the texture format, converted here without a surface to convert from.
    const bool asItIs = mode == SDL_ScaleModeNearest && insideTarget && src.w == w && src.h == h && src.x >= 0 &&
                        src.y >= 0 && src.x + w <= img.width && src.y + h <= img.height;
    if (asItIs && to) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + static_cast<size_t>(y) * to->pitch);
            const uint8_t* p = img.At(src.x, src.y + y);
            for (int x = 0; x < w; ++x, p += 4)
                row[x] = static_cast<Uint32>(p[3]) << 24 | static_cast<Uint32>(p[0]) << 16 |
                         static_cast<Uint32>(p[1]) << 8 | p[2];
        }
        rc = 0;
    } else if (to) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                                                img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
        // The stretchers want both sides in one format; the blitter converts as it samples.
        const bool stretch = mode != SDL_ScaleModeNearest || !insideTarget;
        SDL_Surface* same = from && stretch ? SDL_ConvertSurfaceFormat(from, SdlPainter::kTextureFormat, 0) : nullptr;
        if (from && (same || !stretch)) {
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            if (same) SDL_SetSurfaceBlendMode(same, SDL_BLENDMODE_NONE);
            SDL_Rect all{0, 0, w, h};
            if (mode != SDL_ScaleModeNearest) rc = SDL_SoftStretchLinear(same, &src, to, &all);
            // Past the target's edge the renderer stretches into a temporary picture first;
            // inside it, it samples with the blitter, which differing formats reach.
            else if (!insideTarget) rc = SDL_SoftStretch(same, &src, to, &all);
            else rc = SDL_BlitScaled(from, &src, to, &all);
        }
        SDL_FreeSurface(from);
        SDL_FreeSurface(same);
    }
    if (rc != 0) {
        SDL_FreeSurface(to);
        return nullptr;
    }
    if (tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + static_cast<size_t>(y) * to->pitch);
            for (int x = 0; x < w; ++x) {
                Uint32 p = row[x];
                row[x] = static_cast<Uint32>(PainterModulate(static_cast<Uint8>(p >> 24), tint[3])) << 24 |
                         static_cast<Uint32>(PainterModulate(static_cast<Uint8>(p >> 16), tint[0])) << 16 |
                         static_cast<Uint32>(PainterModulate(static_cast<Uint8>(p >> 8), tint[1])) << 8 |
                         PainterModulate(static_cast<Uint8>(p), tint[2]);
            }
        }
    }
    return to;
}

// A sliced picture's pieces as commands of their own, laid over the command's rectangle as
// the parts of the whole picture would be. On the software renderer, which truncates every
// rectangle, the edges are worked out in target pixels so the pieces tile without a gap and
// cover what the whole picture would cover; a piece stretched from one pixel is cut to the
// clip first (every pixel of it is the same), since SDL's clipped scaling finds less than a
// source pixel left and draws nothing. Elsewhere the edges are shared in reference units.
void PainterAppendSlices(const DrawCommand& c, const PictureSlices& s, int width, int height, const Viewport& vp,
                  bool software, const SdlPainter::Area* clip, std::vector<DrawCommand>& out) {
    if (s.xs.size() < 2 || s.ys.size() < 2 || width <= 0 || height <= 0) return;
    const size_t columns = s.xs.size() - 1, rows = s.ys.size() - 1;
    if (s.pieces.size() != columns * rows) return;
    const float top = c.dest.y + c.dest.h;
    auto put = [&](const PicturePtr& piece, Rect dest) {
        DrawCommand p = c;
        p.picture = piece;
        p.source = {};
        p.flipY = false;
        p.dest = dest;
        out.push_back(std::move(p));
    };
    if (!software) {
        for (size_t j = 0; j < rows; ++j)
            for (size_t i = 0; i < columns; ++i) {
                const float x0 = c.dest.x + c.dest.w * static_cast<float>(s.xs[i]) / width;
                const float x1 = c.dest.x + c.dest.w * static_cast<float>(s.xs[i + 1]) / width;
                const float y0 = top - c.dest.h * static_cast<float>(s.ys[j + 1]) / height;
                const float y1 = top - c.dest.h * static_cast<float>(s.ys[j]) / height;
                if (const PicturePtr& piece = s.pieces[j * columns + i]; piece && x1 > x0 && y1 > y0)
                    put(piece, {x0, y0, x1 - x0, y1 - y0});
            }
        return;
    }
    const int x0 = static_cast<int>(vp.PixelX(c.dest.x)), y0 = static_cast<int>(vp.PixelY(top));
    const int w = static_cast<int>(c.dest.w * vp.scale), h = static_cast<int>(c.dest.h * vp.scale);
    std::vector<long> px(s.xs.size()), py(s.ys.size());
    for (size_t i = 0; i < px.size(); ++i) px[i] = x0 + std::lround(static_cast<double>(s.xs[i]) * w / width);
    for (size_t j = 0; j < py.size(); ++j) py[j] = y0 + std::lround(static_cast<double>(s.ys[j]) * h / height);
    // Half a pixel past each edge and size, so truncation lands on the pixel meant.
    auto inward = [](long v) { return static_cast<float>(v) + (v >= 0 ? 0.5f : -0.5f); };
    for (size_t j = 0; j < rows; ++j)
        for (size_t i = 0; i < columns; ++i) {
            const PicturePtr& piece = s.pieces[j * columns + i];
            if (!piece) continue;
            long left = px[i], right = px[i + 1], upper = py[j], lower = py[j + 1];
            if (clip && piece->width() == 1) left = std::max<long>(left, clip->x), right = std::min<long>(right, clip->x + clip->w);
            if (clip && piece->height() == 1) upper = std::max<long>(upper, clip->y), lower = std::min<long>(lower, clip->y + clip->h);
            if (right <= left || lower <= upper) continue;
            const float x = (inward(left) - vp.offsetX) / vp.scale - kReferenceWidth / 2;
            const float yTop = kReferenceHeight / 2 - (inward(upper) - vp.offsetY) / vp.scale;
            const float pw = (static_cast<float>(right - left) + 0.5f) / vp.scale;
            const float ph = (static_cast<float>(lower - upper) + 0.5f) / vp.scale;
            put(piece, {x, yTop - ph, pw, ph});
        }
}

}  // namespace

static_assert(SdlPainter::kTextureFormat == SDL_PIXELFORMAT_ARGB8888);

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* target) : m_Renderer(renderer) {
    SDL_RendererInfo info;
    m_Software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (m_Software && target && !SDL_MUSTLOCK(target) &&
        (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888))
        m_Target = target;
}

SdlPainter::~SdlPainter() {
    if (m_Backdrop.pixels) SDL_DestroyTexture(m_Backdrop.pixels);
    if (m_SpareBackdrop) SDL_DestroyTexture(m_SpareBackdrop);
    for (auto& [key, s] : m_Scaled)
        if (s.texture) SDL_DestroyTexture(s.texture);
    for (auto& [id, e] : m_Textures) SDL_DestroyTexture(e.texture);
}

size_t SdlPainter::scaledTextures() const {
    size_t n = 0;
    for (auto& [key, s] : m_Scaled) n += s.texture != nullptr;
    return n;
}

// Pictures dropped by the game free their textures in the next frame the painter is given
// (one the window skips as unchanged frees nothing): an animation makes a new picture each
// frame, and keeping the dropped ones a while held a canvas per frame. Looked for only when a
// picture was let go or a scaled copy may have gone unused too long, not on every frame.
void SdlPainter::Purge() {
    m_ReleasedSeen = Picture::Released();
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
    m_ScaledDue = std::numeric_limits<uint64_t>::max();
    for (auto it = m_Scaled.begin(); it != m_Scaled.end();) {
        if (m_Frame >= ScaledGoneAt(it->second.lastFrame) || !m_Textures.count(std::get<0>(it->first))) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_Scaled.erase(it);
        } else {
            m_ScaledDue = std::min(m_ScaledDue, ScaledGoneAt(it->second.lastFrame));
            ++it;
        }
    }
}

bool SdlPainter::PurgeDue() const { return Picture::Released() != m_ReleasedSeen || m_Frame >= m_ScaledDue; }

// One pass over the picture: a first upload reads its pixels once. A pixel read whole is R, G,
// B, A from its low byte up, and the texture's swaps R and B; whole words, so the compiler does
// several pixels at a time.
SdlPainter::Look SdlPainter::ToTexturePixels(const Image& img, void* to, int pitch) {
    static_assert(std::endian::native == std::endian::little);
    const size_t width = static_cast<size_t>(img.width);
    Uint32 first = 0;
    std::memcpy(&first, img.rgba.data(), 4);
    Uint32 all = 0xffffffff, any = 0, differ = 0;
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* from = img.rgba.data() + static_cast<size_t>(y) * width * 4;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + static_cast<size_t>(y) * static_cast<size_t>(pitch));
        for (size_t x = 0; x < width; ++x) {
            Uint32 c;
            std::memcpy(&c, from + x * 4, 4);
            row[x] = (c & 0xff00ff00u) | (c >> 16 & 0xffu) | (c & 0xffu) << 16;
            all &= c;
            any |= c;
            differ |= c ^ first;
        }
    }
    Look look;
    look.opaque = all >> 24 == 255;
    look.invisible = any >> 24 == 0;
    look.uniform = differ == 0;
    std::copy(img.rgba.begin(), img.rgba.begin() + 4, look.rgba);
    return look;
}

SdlPainter::Entry* SdlPainter::EntryOf(const PicturePtr& picture) {
    if (!picture) return nullptr;
    if (auto it = m_Textures.find(picture->id()); it != m_Textures.end()) return &it->second;
    const Image& img = picture->image();
    if (img.empty()) return nullptr;
    // The software renderer's streaming texture lends its surface's pixels, so the picture is
    // converted straight into them; another renderer takes them from a buffer.
    SDL_Texture* tex = SDL_CreateTexture(m_Renderer, kTextureFormat,
                                         m_Software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, img.width,
                                         img.height);
    if (!tex) return nullptr;
    Entry e{picture, tex, {}};
    void* pixels = nullptr;
    int pitch = 0;
    if (m_Software && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
        e.look = ToTexturePixels(img, pixels, pitch);
        SDL_UnlockTexture(tex);
    } else {
        auto buffer = std::make_unique_for_overwrite<Uint32[]>(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        e.look = ToTexturePixels(img, buffer.get(), img.width * 4);
        SDL_UpdateTexture(tex, nullptr, buffer.get(), img.width * 4);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return &(m_Textures[picture->id()] = e);
}

SDL_Texture* SdlPainter::TextureOf(const PicturePtr& picture) {
    Entry* e = EntryOf(picture);
    return e ? e->texture : nullptr;
}

SDL_Texture* SdlPainter::ScaledTexture(const PicturePtr& picture, SDL_Texture* source, const SDL_Rect& src, int w,
                                       int h, bool insideTarget, const Uint8 tint[4], Scaled*& entry) {
    ScaleKey key{picture->id(), src.x, src.y, src.w, src.h, w, h, insideTarget, tint[0], tint[1], tint[2], tint[3]};
    auto [at, made] = m_Scaled.try_emplace(key);
    if (made) m_ScaledDue = std::min(m_ScaledDue, ScaledGoneAt(m_Frame));
    Scaled& s = at->second;
    entry = &s;
    // A size or tint seen for the first time may be a tween passing through: only what stays
    // is made.
    bool steady = s.lastFrame != 0 && s.lastFrame + 1 >= m_Frame;
    s.lastFrame = m_Frame;
    if (s.texture || !steady) return s.texture;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(source, &mode);
    SDL_Surface* scaled = PainterRescale(picture->image(), src, w, h, mode, insideTarget, tint);
    if (!scaled) return nullptr;
    // Streaming on the software renderer, so a tinted copy can be blended from its pixels.
    s.texture = SDL_CreateTexture(m_Renderer, kTextureFormat,
                                  m_Software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (s.texture) SDL_UpdateTexture(s.texture, nullptr, scaled->pixels, scaled->pitch);
    SDL_FreeSurface(scaled);
    return s.texture;
}

void SdlPainter::KeepBackdrop(const SDL_Rect& target) {
    // Read straight into the texture, and into the last one's memory when the size is the same:
    // a fresh full-screen buffer costs more in first touches than the copy itself.
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    if (m_SpareBackdrop && SDL_QueryTexture(m_SpareBackdrop, nullptr, nullptr, &w, &h) == 0 && w == target.w &&
        h == target.h)
        std::swap(tex, m_SpareBackdrop);
    if (!tex) tex = SDL_CreateTexture(m_Renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, target.w, target.h);
    if (!tex) return;
    void* pixels = nullptr;
    int pitch = 0;
    bool read = SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
    if (read) {
        read = SDL_RenderReadPixels(m_Renderer, &target, kTextureFormat, pixels, pitch) == 0;
        SDL_UnlockTexture(tex);
    }
    if (!read) {
        SDL_DestroyTexture(tex);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    m_Backdrop.pixels = tex;
}

void SdlPainter::DropBackdrop() {
    if (m_Backdrop.pixels) {
        if (m_SpareBackdrop) SDL_DestroyTexture(m_SpareBackdrop);
        m_SpareBackdrop = m_Backdrop.pixels;
    }
    m_Backdrop = {};
}

void SdlPainter::BlendFill(SDL_Rect rect, const SDL_Rect* clip, const Uint8 rgba[4]) {
    const SDL_Rect bounds{0, 0, m_Target->w, m_Target->h};
    if (clip && !SDL_IntersectRect(&rect, clip, &rect)) return;
    if (!SDL_IntersectRect(&rect, &bounds, &rect)) return;
    SDL_RenderFlush(m_Renderer);
    const FillBlend blend = FillBlend::Of(rgba, m_Target->format->format == SDL_PIXELFORMAT_ARGB8888);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_Target->pixels) + static_cast<size_t>(y) * m_Target->pitch);
        blend.Row(row + rect.x, static_cast<size_t>(rect.w));
    }
}

// Everything a command is drawn with, in whole pixels where the renderer works in them.
struct SdlPainter::Prepared {
    SDL_FRect dest;
    SDL_Rect pixels;  // dest as the software renderer truncates it
    SDL_Rect clip;
    bool clipped = false;
    SDL_Rect area{};  // the pixels it may touch: within its clip and the target
    Uint8 r = 0, g = 0, b = 0, a = 0;
    Entry* entry = nullptr;
};

// How a command is drawn, decided for every frame alike (so the scaled copies are kept and made
// the same way whether or not the command is drawn again this frame).
struct SdlPainter::Way {
    enum Kind { None, Fill, Copy } kind = None;
    Uint8 rgba[4] = {};  // the fill's colour, or the copy's tint
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};
    bool whole = true;  // the whole texture, not src
    bool blend = true;
    bool resampled = false;  // scaled or flipped by SDL as it draws: its pixels depend on the clip
    bool decided = false;    // worked out this frame or taken from the last
    bool waits = false;      // a scaled copy it asked for is not made (yet)
    Scaled* copies[2] = {};  // the scaled copies it asked for, kept alive while it is drawn
};

// What one frame works out, handed from phase to phase, and kept for the next frame.
struct SdlPainter::Frame {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    const std::vector<DrawCommand>& commands() const { return *list; }

    Viewport vp;
    SDL_Rect target{0, 0, 1, 1};
    SDL_Rect game{};                    // the game's area in target pixels
    bool sameTarget = false;            // the last frame's viewport and target size
    std::vector<DrawCommand> given;     // the commands given
    std::vector<DrawCommand> expanded;  // with sliced pictures as their pieces
    std::vector<size_t> expandedAt;     // where each given command's pieces start, when sliced
    std::vector<size_t> groupEnd;       // past the pieces of the sliced command each comes from
    // The key a command shares with the other pieces of the sliced command it comes from.
    size_t GroupOf(size_t i) const { return groupEnd.empty() ? i + 1 : groupEnd[i]; }
    const std::vector<DrawCommand>* list = &given;  // the commands drawn: given or expanded
    std::vector<size_t> from;           // the same command in the last frame's, or kNone
    std::vector<Prepared> prepared;
    size_t first = 0;       // the last command that hides the whole target
    bool covered = false;   // whether one does
    size_t backdropEnd = 0;  // the translucent full-screen command over a backdrop, or the end
    size_t start = 0;       // the first command drawn: past the backdrop when its pixels are kept
    bool keep = false;      // the backdrop's pixels are read once drawn this frame
    bool newBackdrop = false;  // the commands under the backdrop changed: kept next frame
    std::vector<Way> ways;
    bool waits = false;        // a way waits for a scaled copy
    bool refused = false;      // the renderer refused a picture's texture: it is asked again
    std::vector<SDL_Rect> damage;  // the rectangles drawn again, which never overlap
    bool whole = false;            // the target is drawn whole
    bool clipOn = false;           // the clip in force
    SDL_Rect clip{};
};

namespace {

// A rectangle of reference units in target pixels, every pixel it touches.
SDL_Rect PainterPixelsOf(const Viewport& vp, const Rect& units) {
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(vp.PixelX(units.x)));
    r.y = static_cast<int>(std::floor(vp.PixelY(units.y + units.h)));
    r.w = static_cast<int>(std::ceil(vp.PixelX(units.x + units.w))) - r.x;
    r.h = static_cast<int>(std::ceil(vp.PixelY(units.y))) - r.y;
    return r;
}

inline long PainterPixelCount(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// What of a changed rectangle still shows past one that hides what lies under it: nothing when
// it lies wholly under it, the rest when it hides a whole side; else all of it (a hole would
// take more rectangles than it saves).
inline SdlPainter::Area PainterUncovered(SdlPainter::Area a, const SdlPainter::Area& c) {
    const int right = a.x + a.w, bottom = a.y + a.h, cRight = c.x + c.w, cBottom = c.y + c.h;
    const bool rows = c.y <= a.y && cBottom >= bottom, columns = c.x <= a.x && cRight >= right;
    if (rows && columns) return {};
    if (rows && c.x <= a.x && cRight > a.x) a = {cRight, a.y, right - cRight, a.h};
    else if (rows && cRight >= right && c.x < right) a.w = c.x - a.x;
    else if (columns && c.y <= a.y && cBottom > a.y) a = {a.x, cBottom, a.w, bottom - cBottom};
    else if (columns && cBottom >= bottom && c.y < bottom) a.h = c.y - a.y;
    return a;
}

// Joins rectangles that meet, or that are cheaper drawn as one; past sixteen, one holds them all.
// Pairs are taken in order, the first that joins first. Once one grew, only pairs with it can
// join among those already passed, so the search looks at those and then goes on from it.
void PainterJoinDamage(std::vector<SDL_Rect>& damage) {
    // Joins damage[b] into damage[a].
    auto join = [&](size_t a, size_t b) {
        const SDL_Rect u = PainterUnion(damage[a], damage[b]);
        if (!PainterMeets(damage[a], damage[b]) && PainterPixelCount(u) > PainterPixelCount(damage[a]) + PainterPixelCount(damage[b]) + 64 * 64)
            return false;
        damage[a] = u;
        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(b));
        return true;
    };
    for (size_t i = 0, j = 1; i < damage.size();) {
        if (j >= damage.size()) {
            ++i;
            j = i + 1;
        } else if (join(i, j)) {
            for (size_t k = 0; k < i;) {
                if (join(k, i)) i = k, k = 0;
                else ++k;
            }
            j = i + 1;
        } else {
            ++j;
        }
    }
    if (damage.size() > 16) {
        for (size_t i = 1; i < damage.size(); ++i) damage[0] = PainterUnion(damage[0], damage[i]);
        damage.resize(1);
    }
}

// Rectangles in order, those of one command's pieces (one key) in a group with the rectangle
// around them, so a search passes over a sliced picture at once.
struct PainterGroups {
    struct Group {
        SDL_Rect around;
        size_t from, to;  // among the rectangles
        size_t key;
    };
    std::vector<SDL_Rect> rects;
    std::vector<Group> groups;
    void Add(const SDL_Rect& r, size_t key) {
        if (groups.empty() || groups.back().key != key) groups.push_back({r, rects.size(), rects.size(), key});
        Group& g = groups.back();
        g.around = PainterUnion(g.around, r);
        g.to = rects.size() + 1;
        rects.push_back(r);
    }
};

// The damage found so far, and the unchanged commands over it that hide what they cover: what
// changed under one shows only around it (a strip scrolling under a popup's picture draws only
// what lies outside the picture). A cover that does not meet a rectangle leaves it as it is, and
// most meet none: a sliced picture's pieces are passed over together when the rectangle around
// them meets none.
struct PainterCoveredDamage {
    std::vector<SDL_Rect>& damage;
    PainterGroups covers;
    void Cover(const SdlPainter::Area& a, size_t group) { covers.Add({a.x, a.y, a.w, a.h}, group); }
    void Add(SdlPainter::Area a) {
        for (const PainterGroups::Group& g : covers.groups) {
            if (a.w <= 0 || a.h <= 0) return;
            if (!PainterMeets({a.x, a.y, a.w, a.h}, g.around)) continue;
            for (size_t k = g.from; k < g.to && a.w > 0 && a.h > 0; ++k) {
                const SDL_Rect& c = covers.rects[k];
                if (PainterMeets({a.x, a.y, a.w, a.h}, c)) a = PainterUncovered(a, {c.x, c.y, c.w, c.h});
            }
        }
        if (a.w > 0 && a.h > 0) damage.push_back({a.x, a.y, a.w, a.h});
    }
};

bool PainterMeetsAny(const SDL_Rect& r, const std::vector<SDL_Rect>& rects) {
    return std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& d) { return PainterMeets(r, d); });
}

// The command of the last frame's list at the same place as commands[i], from the start or from
// the end, when it is the same; else none.
size_t PainterMatch(const std::vector<DrawCommand>& was, const std::vector<DrawCommand>& commands, size_t i) {
    if (i < was.size() && was[i] == commands[i]) return i;
    const size_t fromEnd = commands.size() - i;
    if (fromEnd <= was.size() && was[was.size() - fromEnd] == commands[i]) return was.size() - fromEnd;
    return static_cast<size_t>(-1);
}

bool PainterSameView(const Viewport& a, const Viewport& b) {
    return a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY;
}

}  // namespace

// The phases of a frame: what is drawn (slices as pieces, in pixels, from what hides the rest),
// what can be kept (the backdrop, the scaled copies), what changed, and the drawing itself.
void SdlPainter::DrawFrame(const DrawList& given, const Viewport& vp) {
    ++m_Frame;
    SDL_Rect target{0, 0, 1, 1};
    SDL_GetRendererOutputSize(m_Renderer, &target.w, &target.h);
    if (PurgeDue()) Purge();
    if (Unchanged(given, vp, target)) return;
    if (!m_Next) m_Next = std::make_unique<Frame>();
    Frame& f = *m_Next;
    const Frame* last = m_Last.get();
    f.vp = vp;
    f.target = target;
    f.sameTarget = last && PainterSameView(last->vp, vp) && last->target.w == target.w && last->target.h == target.h;
    // Nothing draws into the letterbox bars: in a window wider or taller than the game, every
    // command is clipped to the game's area.
    f.game = PainterPixelsOf(vp, {-kReferenceWidth / 2, -kReferenceHeight / 2, kReferenceWidth, kReferenceHeight});
    f.given.assign(given.commands.begin(), given.commands.end());
    f.first = f.backdropEnd = f.start = 0;
    f.covered = f.keep = f.newBackdrop = f.waits = f.refused = f.whole = f.clipOn = false;
    f.damage.clear();
    ExpandSlices(f);
    Prepare(f);
    ChooseBackdrop(f);
    DecideWays(f);
    std::vector<Drawn> shown = Shown(f);
    FindDamage(f, shown);
    Remember(f, std::move(shown));
    if (!f.damage.empty()) Paint(f);
    m_Settled = f.damage.empty() && !f.keep && !f.newBackdrop && !f.waits && !f.refused;
    m_Lacking = f.refused;
    std::swap(m_Last, m_Next);
    // The frame before holds no picture: one the game dropped is freed in the next frame.
    if (m_Next) {
        m_Next->given.clear();
        m_Next->expanded.clear();
    }
}

// A list like the last one, on the same target, once the last frame drew nothing and left
// nothing to make, draws nothing again: only its scaled copies are kept alive, and what was let
// go is freed.
bool SdlPainter::Unchanged(const DrawList& given, const Viewport& vp, const SDL_Rect& target) {
    const Frame* last = m_Last.get();
    if (!m_Settled || !m_Known || !last || !PainterSameView(last->vp, vp) || last->target.w != target.w ||
        last->target.h != target.h || given.commands != last->given)
        return false;
    KeepScaledCopies(*last);
    m_RedrawnAreas.clear();
    m_Redrawn = 0;
    return true;
}

void SdlPainter::KeepScaledCopies(const Frame& f) {
    for (size_t i = f.start; i < f.ways.size(); ++i)
        for (Scaled* copy : f.ways[i].copies)
            if (copy) copy->lastFrame = m_Frame;
}

// A command's clip in target pixels: its own within the game's area, or that area when the
// target is larger.
bool SdlPainter::ClipOf(const Frame& f, const DrawCommand& c, SDL_Rect& clip) {
    if (c.clipped) {
        const SDL_Rect own = PainterPixelsOf(f.vp, c.clip);
        if (!SDL_IntersectRect(&own, &f.game, &clip)) clip = {0, 0, 0, 0};
        return true;
    }
    if (PainterInside(f.target, f.game)) return false;
    clip = f.game;
    return true;
}

// Every pixel of its area is written as it is drawn, whatever lay there: an opaque fill, or an
// opaque picture copied pixel for pixel from within its texture (what SDL scales as it draws,
// cut by a clip, may leave pixels at an edge untouched).
bool SdlPainter::Hides(const Frame& f, size_t i) {
    const Way& w = f.ways[i];
    if (w.kind == Way::Fill) return w.rgba[3] == 255;
    if (w.kind != Way::Copy || w.blend || w.resampled) return false;
    const Image& img = f.commands()[i].picture->image();
    return w.whole || PainterInside(w.src, {0, 0, img.width, img.height});
}

// Drawn without blending: nothing under it shows through.
bool SdlPainter::Opaque(const Prepared& p, const DrawCommand& c) {
    if (p.a != 255) return false;
    return !c.picture || (p.entry && p.entry->look.opaque);
}

// Sliced pictures are drawn as their pieces: from here on every command has pixels. A command
// like one of the last frame's takes its pieces from there; each command drawn learns which of
// the last frame's it is, if any.
void SdlPainter::ExpandSlices(Frame& f) const {
    const std::vector<DrawCommand>& given = f.given;
    const Frame* last = f.sameTarget ? m_Last.get() : nullptr;
    f.list = &f.given;
    f.expanded.clear();
    f.expandedAt.clear();
    f.groupEnd.clear();
    f.from.assign(given.size(), Frame::kNone);
    const bool sliced =
        std::any_of(given.begin(), given.end(), [](const DrawCommand& c) { return c.picture && c.picture->slices(); });
    // Where a given command of the last frame starts among the commands it drew.
    auto lastAt = [last](size_t j) { return last->expandedAt.empty() ? j : last->expandedAt[j]; };
    if (!sliced) {
        if (last)
            for (size_t i = 0; i < given.size(); ++i)
                if (const size_t j = PainterMatch(last->given, given, i); j != Frame::kNone) f.from[i] = lastAt(j);
        return;
    }
    f.expanded.reserve(given.size() + 16);
    f.expandedAt.reserve(given.size() + 1);
    f.from.clear();
    for (size_t i = 0; i < given.size(); ++i) {
        const DrawCommand& c = given[i];
        const size_t at = f.expanded.size();
        f.expandedAt.push_back(at);
        const size_t j = last ? PainterMatch(last->given, given, i) : Frame::kNone;
        const PictureSlices* s = c.picture ? c.picture->slices() : nullptr;
        if (j != Frame::kNone && s) {
            const auto pieces = last->expanded.begin();
            f.expanded.insert(f.expanded.end(), pieces + static_cast<std::ptrdiff_t>(last->expandedAt[j]),
                              pieces + static_cast<std::ptrdiff_t>(last->expandedAt[j + 1]));
        } else if (s) {
            SDL_Rect r{};
            const bool clipped = ClipOf(f, c, r);
            const Area clip{r.x, r.y, r.w, r.h};
            PainterAppendSlices(c, *s, c.picture->width(), c.picture->height(), f.vp, m_Software,
                         clipped ? &clip : nullptr, f.expanded);
        } else {
            f.expanded.push_back(c);
        }
        for (size_t k = at; k < f.expanded.size(); ++k) {
            f.from.push_back(j == Frame::kNone ? Frame::kNone : lastAt(j) + (k - at));
            f.groupEnd.push_back(f.expanded.size());
        }
    }
    f.expandedAt.push_back(f.expanded.size());
    f.list = &f.expanded;
}

// Every command in pixels, and the last that hides the whole target: nothing before it shows.
void SdlPainter::Prepare(Frame& f) {
    const Viewport& vp = f.vp;
    const Frame* last = f.sameTarget ? m_Last.get() : nullptr;
    f.prepared.clear();
    f.prepared.reserve(f.commands().size());
    for (size_t i = 0; i < f.commands().size(); ++i) {
        const DrawCommand& c = f.commands()[i];
        const size_t j = f.from[i];
        // A picture that could not be uploaded is tried again.
        if (last && j != Frame::kNone && (!c.picture || last->prepared[j].entry)) {
            f.prepared.push_back(last->prepared[j]);
        } else {
            Prepared& p = f.prepared.emplace_back();
            p.dest = {vp.PixelX(c.dest.x), vp.PixelY(c.dest.y + c.dest.h), c.dest.w * vp.scale, c.dest.h * vp.scale};
            p.pixels = {static_cast<int>(p.dest.x), static_cast<int>(p.dest.y), static_cast<int>(p.dest.w),
                        static_cast<int>(p.dest.h)};
            p.clipped = ClipOf(f, c, p.clip);
            p.area = p.pixels;
            if (p.clipped && !PainterCut(p.area, p.clip, p.area)) p.area = {0, 0, 0, 0};
            if (!PainterCut(p.area, f.target, p.area)) p.area = {0, 0, 0, 0};
            p.r = PainterByte(c.color.r), p.g = PainterByte(c.color.g), p.b = PainterByte(c.color.b), p.a = PainterByte(c.color.a);
            if (c.picture) p.entry = EntryOf(c.picture);
        }
        // A picture that has pixels but no texture was refused by the renderer (out of texture
        // memory): until it is made, no frame is the last one's.
        if (c.picture && !f.prepared.back().entry && !c.picture->image().empty()) f.refused = true;
        const Prepared& p = f.prepared.back();
        if (Opaque(p, c) && PainterInside(f.target, p.pixels) && (!p.clipped || PainterInside(f.target, p.clip))) {
            f.first = i;
            f.covered = true;
        }
    }
}

// The commands under the last translucent full-screen one may be those of the last frame: then
// their pixels are copied instead of drawn again, and only it is drawn over them, so a fade over
// a still screen is one copy and one fill.
void SdlPainter::ChooseBackdrop(Frame& f) {
    const std::vector<DrawCommand>& commands = f.commands();
    const size_t n = commands.size();
    f.backdropEnd = n;
    if (m_Software)
        for (size_t i = f.first; i < n; ++i) {
            const Prepared& p = f.prepared[i];
            if (!Opaque(p, commands[i]) && p.a > 0 && !p.clipped && PainterInside(f.target, p.pixels)) f.backdropEnd = i;
        }
    // Nothing under it to keep.
    if (f.backdropEnd == f.first) f.backdropEnd = n;
    f.start = f.first;
    const Viewport& vp = f.vp;
    const bool sameTarget = m_Backdrop.width == f.target.w && m_Backdrop.height == f.target.h &&
                            m_Backdrop.viewport.scale == vp.scale && m_Backdrop.viewport.offsetX == vp.offsetX &&
                            m_Backdrop.viewport.offsetY == vp.offsetY;
    const auto from = commands.begin() + static_cast<std::ptrdiff_t>(f.first);
    const auto to = commands.begin() + static_cast<std::ptrdiff_t>(f.backdropEnd);
    if (f.backdropEnd == n) {
        DropBackdrop();
    } else if (sameTarget && (LastBackdropAgain(f) ||
                              std::equal(from, to, m_Backdrop.commands.begin(), m_Backdrop.commands.end()))) {
        if (m_Backdrop.pixels) f.start = f.backdropEnd;
        else f.keep = true;
    } else {
        DropBackdrop();
        f.newBackdrop = true;
        m_Backdrop.commands.assign(from, to);
        m_Backdrop.viewport = vp;
        m_Backdrop.width = f.target.w;
        m_Backdrop.height = f.target.h;
    }
}

// The kept backdrop's commands are those of the last frame, and each of them is found the same now.
bool SdlPainter::LastBackdropAgain(const Frame& f) const {
    const Frame* last = f.sameTarget ? m_Last.get() : nullptr;
    if (!last || m_Backdrop.commands.empty() || f.backdropEnd - f.first != m_Backdrop.commands.size() ||
        last->backdropEnd - last->first != m_Backdrop.commands.size())
        return false;
    for (size_t i = f.first; i < f.backdropEnd; ++i)
        if (f.from[i] != i - f.first + last->first) return false;
    return true;
}

// Every command after the kept backdrop, drawn again or not, so its scaled copy stays alive; a
// command of the last frame whose copies were all made keeps its way.
void SdlPainter::DecideWays(Frame& f) {
    const Frame* last = f.sameTarget ? m_Last.get() : nullptr;
    f.ways.assign(f.commands().size(), Way{});
    for (size_t i = f.start; i < f.ways.size(); ++i) {
        const size_t j = f.from[i];
        // A picture given its texture since is drawn now.
        if (last && j != Frame::kNone && last->ways[j].decided && !last->ways[j].waits &&
            f.prepared[i].entry == last->prepared[j].entry) {
            f.ways[i] = last->ways[j];
            for (Scaled* copy : f.ways[i].copies)
                if (copy) copy->lastFrame = m_Frame;
        } else {
            f.ways[i] = DecideWay(f, i);
        }
        f.waits = f.waits || f.ways[i].waits;
    }
}

SdlPainter::Way SdlPainter::DecideWay(const Frame& f, size_t i) {
    const DrawCommand& c = f.commands()[i];
    const Prepared& p = f.prepared[i];
    Way w;
    w.decided = true;
    if (p.clipped && (p.clip.w <= 0 || p.clip.h <= 0)) return w;
    if (!c.picture) {
        w.kind = Way::Fill;
        w.rgba[0] = p.r, w.rgba[1] = p.g, w.rgba[2] = p.b, w.rgba[3] = p.a;
        return w;
    }
    if (!p.entry || p.a == 0 || p.entry->look.invisible) return w;
    const Image& img = c.picture->image();
    SDL_Rect src{0, 0, img.width, img.height};
    if (c.source.w > 0)
        src = {static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.w),
               static_cast<int>(c.source.h)};
    const bool scaled = src.w != p.pixels.w || src.h != p.pixels.h;
    const bool tinted = p.r != 255 || p.g != 255 || p.b != 255 || p.a != 255;
    const Look& look = p.entry->look;
    if (m_Software && look.uniform) {
        // One colour: modulated as the blitter would, then filled. A translucent fill rounds
        // once per term, so it stands in only where that gives the blitter's own result.
        Uint8 r = PainterModulate(look.rgba[0], p.r), g = PainterModulate(look.rgba[1], p.g), b = PainterModulate(look.rgba[2], p.b),
              a = PainterModulate(look.rgba[3], p.a);
        bool exact = a == 255 || ((scaled || tinted) && r * a % 255 == 0 && g * a % 255 == 0 && b * a % 255 == 0);
        if (a == 0) return w;
        if (exact) {
            w.kind = Way::Fill;
            w.rgba[0] = r, w.rgba[1] = g, w.rgba[2] = b, w.rgba[3] = a;
            return w;
        }
    }
    w.kind = Way::Copy;
    w.tex = p.entry->texture;
    w.src = src;
    w.whole = c.source.w <= 0;
    Uint8 tint[4] = {p.r, p.g, p.b, p.a};
    bool resampled = scaled;
    if (m_Software && (scaled || tinted) && p.pixels.w > 0 && p.pixels.h > 0 &&
        (!p.clipped || PainterInside(p.pixels, p.clip))) {
        // Scaled and tinted once when both hold still; else at least scaled once.
        const bool inside = PainterInside(p.pixels, f.target);
        const Uint8 white[4] = {255, 255, 255, 255};
        if (SDL_Texture* once = ScaledTexture(c.picture, w.tex, src, p.pixels.w, p.pixels.h, inside, tint, w.copies[0])) {
            w.tex = once;
            w.whole = true;
            resampled = false;
            std::fill(tint, tint + 4, 255);
        } else {
            w.waits = true;
            if (scaled && tinted) {
                if (SDL_Texture* plain =
                        ScaledTexture(c.picture, w.tex, src, p.pixels.w, p.pixels.h, inside, white, w.copies[1])) {
                    w.tex = plain;
                    w.whole = true;
                    resampled = false;
                }
            }
        }
    }
    std::copy(tint, tint + 4, w.rgba);
    w.blend = !Opaque(p, c);
    w.resampled = resampled || c.flipY;
    return w;
}

// What the target shows now, command by command, from the last that hides the whole target.
std::vector<SdlPainter::Drawn> SdlPainter::Shown(const Frame& f) const {
    std::vector<Drawn> drawn(f.commands().size() - f.first);
    for (size_t i = f.first; i < f.commands().size(); ++i) {
        Drawn& d = drawn[i - f.first];
        d.command = &f.commands()[i];
        d.behindBackdrop = i < f.start;
        const Way& w = f.ways[i];
        d.with = w.tex;
        std::copy(w.rgba, w.rgba + 4, d.tint);
        const SDL_Rect& a = f.prepared[i].area;
        if (w.kind != Way::None || d.behindBackdrop) d.area = {a.x, a.y, a.w, a.h};
    }
    return drawn;
}

// The rectangles that differ from the last frame, kept apart so that things changing in far
// corners do not draw everything between them again; the whole target when it must be drawn
// whole, and none when nothing changed.
void SdlPainter::FindDamage(Frame& f, const std::vector<Drawn>& shown) const {
    f.whole = MustDrawWhole(f);
    if (!f.whole) {
        FindChanges(f, shown);
        PainterJoinDamage(f.damage);
        WidenToResampled(f, shown);
        // Most of the screen changed: drawn whole, which skips the work of finding what to draw.
        long changed = 0;
        for (const SDL_Rect& d : f.damage) changed += PainterPixelCount(d);
        f.whole = changed * 4 > PainterPixelCount(f.target) * 3;
    }
    if (f.whole) f.damage.assign(1, f.target);
}

// Nothing of what the target shows can be kept: it is not the software renderer's, its pixels
// are not known, the backdrop is read from a whole frame, or its size or viewport changed.
bool SdlPainter::MustDrawWhole(const Frame& f) const {
    return !m_Software || !m_Known || f.keep || m_DrawnWidth != f.target.w || m_DrawnHeight != f.target.h ||
           !PainterSameView(m_DrawnViewport, f.vp);
}

// Whether the last frame's w-th command shown is shown as the d-th now; the command is compared
// only when it was not found the same already.
bool SdlPainter::ShownAlike(const Frame& f, const std::vector<Drawn>& shown, size_t w, size_t d) const {
    const Drawn &a = m_Drawn[w], &b = shown[d];
    if (a.area != b.area || a.with != b.with || !std::equal(a.tint, a.tint + 4, b.tint) ||
        a.behindBackdrop != b.behindBackdrop)
        return false;
    const Frame* last = f.sameTarget ? m_Last.get() : nullptr;
    return (last && f.from[d + f.first] == w + last->first) || *a.command == *b.command;
}

// The areas of the commands shown otherwise than in the last frame, less what unchanged commands
// over them hide.
void SdlPainter::FindChanges(Frame& f, const std::vector<Drawn>& shown) const {
    const std::vector<Drawn>& was = m_Drawn;
    PainterCoveredDamage damage{f.damage, {}};
    if (was.size() == shown.size()) {
        size_t lowest = 0;
        while (lowest < shown.size() && ShownAlike(f, shown, lowest, lowest)) ++lowest;
        // From the top down, so what hides a command is known before it; the rectangles are then
        // put back in the order of the commands.
        for (size_t i = shown.size(); i-- > lowest;) {
            if (!ShownAlike(f, shown, i, i)) {
                damage.Add(shown[i].area);
                damage.Add(was[i].area);
            } else if (Hides(f, i + f.first)) {
                damage.Cover(shown[i].area, f.GroupOf(i + f.first));
            }
        }
        std::reverse(f.damage.begin(), f.damage.end());
        return;
    }
    // Commands came or went: what lies between the unchanged start and end differs.
    size_t head = 0, tail = 0;
    const size_t shorter = std::min(was.size(), shown.size());
    while (head < shorter && ShownAlike(f, shown, head, head)) ++head;
    while (tail < shorter - head && ShownAlike(f, shown, was.size() - 1 - tail, shown.size() - 1 - tail)) ++tail;
    // Only the unchanged end lies over the commands that differ, in both frames.
    for (size_t i = shown.size() - tail; i < shown.size(); ++i)
        if (Hides(f, i + f.first)) damage.Cover(shown[i].area, f.GroupOf(i + f.first));
    for (size_t i = head; i + tail < was.size(); ++i) damage.Add(was[i].area);
    for (size_t i = head; i + tail < shown.size(); ++i) damage.Add(shown[i].area);
}

// A picture SDL scales as it draws samples from where its clip starts: one a rectangle reaches
// is drawn whole within it, as a full frame draws it. The commands it may concern, a sliced
// picture's pieces together under the rectangle around them, are tested first: when no damage
// reaches it, none reaches a piece.
void SdlPainter::WidenToResampled(Frame& f, const std::vector<Drawn>& shown) {
    std::vector<SDL_Rect>& damage = f.damage;
    if (damage.empty()) return;
    PainterGroups resampled;
    for (size_t i = f.start; i < f.ways.size(); ++i) {
        const Area& a = shown[i - f.first].area;
        if (f.ways[i].resampled && a.w > 0) resampled.Add({a.x, a.y, a.w, a.h}, f.GroupOf(i));
    }
    for (bool grew = !resampled.groups.empty(); grew;) {
        grew = false;
        for (const PainterGroups::Group& g : resampled.groups) {
            if (g.to - g.from > 1 && !PainterMeetsAny(g.around, damage)) continue;
            for (size_t k = g.from; k < g.to; ++k) {
                const SDL_Rect& r = resampled.rects[k];
                for (SDL_Rect& d : damage)
                    if (PainterMeets(r, d) && !PainterInside(r, d)) {
                        d = PainterUnion(d, r);
                        grew = true;
                    }
            }
        }
        if (grew) PainterJoinDamage(damage);
    }
}

// What the target shows from now on, and what this frame draws again.
void SdlPainter::Remember(const Frame& f, std::vector<Drawn> shown) {
    m_Drawn = std::move(shown);
    m_Known = m_Software;
    m_DrawnViewport = f.vp;
    m_DrawnWidth = f.target.w;
    m_DrawnHeight = f.target.h;
    m_RedrawnAreas.clear();
    m_Redrawn = 0;
    for (const SDL_Rect& d : f.damage) {
        m_Redrawn += d.w * d.h;
        m_RedrawnAreas.push_back({d.x, d.y, d.w, d.h});
    }
}

// Each damaged rectangle drawn again from below: the kept backdrop or black, then every command
// that reaches it, clipped to it unless the frame is drawn whole.
void SdlPainter::Paint(Frame& f) {
    // Drawing a part, the commands that draw anything, with where they do, so each rectangle
    // looks only at those.
    std::vector<std::pair<SDL_Rect, size_t>> drawing;
    if (!f.whole)
        for (size_t i = f.start; i < f.ways.size(); ++i) {
            const Area& a = m_Drawn[i - f.first].area;
            if (f.ways[i].kind != Way::None && a.w > 0 && a.h > 0) drawing.push_back({{a.x, a.y, a.w, a.h}, i});
        }
    for (const SDL_Rect& region : f.damage) {
        SetClip(f, f.whole ? nullptr : &region);
        if (f.start > f.first) {
            SDL_RenderCopy(m_Renderer, m_Backdrop.pixels, f.whole ? nullptr : &region, &region);
        } else if (!f.covered) {
            SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
            if (f.whole) SDL_RenderClear(m_Renderer);
            else SDL_RenderFillRect(m_Renderer, &region);
        }
        if (!f.whole) {
            for (const auto& [area, i] : drawing)
                if (PainterMeets(area, region)) Draw(f, i, region);
            continue;
        }
        for (size_t i = f.start; i < f.ways.size(); ++i) {
            Draw(f, i, region);
            if (f.keep && i + 1 == f.backdropEnd) {
                if (f.clipOn) SetClip(f, nullptr);
                KeepBackdrop(f.target);
            }
        }
    }
    SetClip(f, nullptr);
}

void SdlPainter::SetClip(Frame& f, const SDL_Rect* r) {
    SDL_RenderSetClipRect(m_Renderer, r);
    f.clipOn = r != nullptr;
    if (r) f.clip = *r;
}

// One command within one damaged rectangle, under the clip in force: its own, within the
// rectangle unless the frame is drawn whole.
void SdlPainter::Draw(Frame& f, size_t i, const SDL_Rect& region) {
    const DrawCommand& c = f.commands()[i];
    const Prepared& p = f.prepared[i];
    const Way& w = f.ways[i];
    if (w.kind == Way::None) return;
    SDL_Rect wanted = p.clipped ? p.clip : region;
    if (!f.whole) {
        const Area& a = m_Drawn[i - f.first].area;
        const SDL_Rect r{a.x, a.y, a.w, a.h};
        if (!PainterMeets(r, region)) return;
        if (p.clipped && !SDL_IntersectRect(&p.clip, &region, &wanted)) return;
    }
    if (p.clipped || !f.whole) {
        const SDL_Rect& clip = f.clip;
        if (!f.clipOn || wanted.x != clip.x || wanted.y != clip.y || wanted.w != clip.w || wanted.h != clip.h)
            SetClip(f, &wanted);
    } else if (f.clipOn) {
        SetClip(f, nullptr);
    }
    if (w.kind == Way::Fill) {
        SDL_SetRenderDrawBlendMode(m_Renderer, w.rgba[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_Renderer, w.rgba[0], w.rgba[1], w.rgba[2], w.rgba[3]);
        if (m_Target && w.rgba[3] != 255) BlendFill(p.pixels, f.clipOn ? &f.clip : nullptr, w.rgba);
        else if (m_Software) SDL_RenderFillRect(m_Renderer, &p.pixels);
        else SDL_RenderFillRectF(m_Renderer, &p.dest);
        return;
    }
    if (m_Target && w.blend && !w.resampled && !c.flipY && BlendTinted(f, p.pixels, w.tex, w.whole, w.src, w.rgba)) return;
    SDL_Texture* tex = w.tex;
    const SDL_Rect* from = w.whole ? nullptr : &w.src;
    SDL_SetTextureBlendMode(tex, w.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, w.rgba[0], w.rgba[1], w.rgba[2]);
    SDL_SetTextureAlphaMod(tex, w.rgba[3]);
    // Pictures stored bottom-up (decoded GIF frames) are drawn upside down; the plain copy
    // stays the fast path for everything else.
    if (c.flipY && m_Software) SDL_RenderCopyEx(m_Renderer, tex, from, &p.pixels, 0.0, nullptr, SDL_FLIP_VERTICAL);
    else if (c.flipY) SDL_RenderCopyExF(m_Renderer, tex, from, &p.dest, 0.0, nullptr, SDL_FLIP_VERTICAL);
    else if (m_Software) SDL_RenderCopy(m_Renderer, tex, from, &p.pixels);
    else SDL_RenderCopyF(m_Renderer, tex, from, &p.dest);
}

// A tinted picture at its own size, blended on the surface directly: a fade's every frame
// blends a picture over the whole screen with an alpha of its own, never the same twice.
bool SdlPainter::BlendTinted(const Frame& f, const SDL_Rect& dest, SDL_Texture* tex, bool whole, const SDL_Rect& part,
                             const Uint8 tint[4]) {
    if (tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(tex, &format, &access, &w, &h) != 0 || format != kTextureFormat ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    const SDL_Rect src = whole ? SDL_Rect{0, 0, w, h} : part;
    if (src.w != dest.w || src.h != dest.h || !PainterInside(src, {0, 0, w, h})) return false;
    SDL_Rect to = dest;
    if (f.clipOn && !PainterCut(to, f.clip, to)) return true;
    if (!PainterCut(to, {0, 0, m_Target->w, m_Target->h}, to)) return true;
    SDL_RenderFlush(m_Renderer);
    // The software renderer's texture lends the pixels it keeps.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    const TintBlend blend = TintBlend::Of(tint, m_Target->format->format == SDL_PIXELFORMAT_ARGB8888);
    const int sx = src.x + to.x - dest.x, sy = src.y + to.y - dest.y;
    for (int y = 0; y < to.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_Target->pixels) +
                                              static_cast<size_t>(to.y + y) * m_Target->pitch) + to.x;
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(sy + y) * pitch) + sx;
        blend.Row(row, from, static_cast<size_t>(to.w));
    }
    SDL_UnlockTexture(tex);
    return true;
}

}  // namespace hl
