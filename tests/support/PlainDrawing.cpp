// The plain way of drawing a draw list.
#include "tests/support/PlainDrawing.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/SurfaceImage.h"

namespace hl::test {

namespace {
// Clamped before scaling, so an out-of-range channel can't wrap around; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

// The renderer draws straight into the surface, so the surface has to be made first; the members'
// declaration order ensures that.
PlainDrawing::PlainDrawing(int pixelWidth, int pixelHeight)
    : m_Surface(SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32)),
      m_Renderer(SDL_CreateSoftwareRenderer(m_Surface)) {}

PlainDrawing::~PlainDrawing() {
    // Textures belong to the renderer and go before it; the surface it draws into goes last.
    for (auto& [id, t] : m_Textures) SDL_DestroyTexture(t.second);
    SDL_DestroyRenderer(m_Renderer);
    SDL_FreeSurface(m_Surface);
}

void PlainDrawing::Draw(const DrawList& list) {
    SDL_Renderer* r = m_Renderer;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Viewport vp = Viewport::Fit(m_Surface->w, m_Surface->h);
    for (const DrawCommand& c : list.commands) {
        if (c.clipped) {
            SDL_Rect clip;
            clip.x = static_cast<int>(std::floor(vp.PixelX(c.clip.x)));
            // The list's y runs up and the surface's runs down, so the top edge is y + h. Edges
            // round outward to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21.
            clip.y = static_cast<int>(std::floor(vp.PixelY(c.clip.y + c.clip.h)));
            clip.w = static_cast<int>(std::ceil(vp.PixelX(c.clip.x + c.clip.w))) - clip.x;
            clip.h = static_cast<int>(std::ceil(vp.PixelY(c.clip.y))) - clip.y;
            SDL_RenderSetClipRect(r, &clip);
        } else {
            // The clip stays set on the renderer, so an earlier command's would cut this one.
            SDL_RenderSetClipRect(r, nullptr);
        }
        SDL_FRect dst{vp.PixelX(c.dest.x), vp.PixelY(c.dest.y + c.dest.h), c.dest.w * vp.scale, c.dest.h * vp.scale};
        if (!c.picture) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
            SDL_RenderFillRectF(r, &dst);
            continue;
        }
        auto& slot = m_Textures[c.picture->id()];
        // Uploaded at the first draw of this id only; later draws, in later lists too, reuse the
        // texture.
        if (!slot.second) {
            const Image& img = c.picture->image();
            slot.first = c.picture;
            slot.second = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
            SDL_UpdateTexture(slot.second, nullptr, img.rgba.data(), img.width * 4);
            SDL_SetTextureBlendMode(slot.second, SDL_BLENDMODE_BLEND);
        }
        SDL_Texture* tex = slot.second;
        // Commands sharing a picture share its texture, so the tint is set anew for each.
        SDL_SetTextureColorMod(tex, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(tex, Byte(c.color.a));
        SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.w),
                     static_cast<int>(c.source.h)};
        // A source without width means the whole picture.
        SDL_RenderCopyF(r, tex, c.source.w > 0 ? &src : nullptr, &dst);
    }
    // SDL may queue draws; Read takes the surface's pixels directly, so they must have landed.
    SDL_RenderFlush(r);
}

Image PlainDrawing::Read() const {
    Image out = ImageFromSurface(m_Surface);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace hl::test
