// Drawing a draw list with SDL_RenderCopy, clip rectangles and colour/alpha modulation.
#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <cmath>

namespace hl {

SdlPainter::~SdlPainter() {
    for (auto& [id, e] : m_Textures) SDL_DestroyTexture(e.texture);
}

void SdlPainter::Purge() {
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlPainter::TextureOf(const PicturePtr& picture) {
    if (!picture) return nullptr;
    if (auto it = m_Textures.find(picture->id()); it != m_Textures.end()) return it->second.texture;
    const Image& img = picture->image();
    if (img.empty()) return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    m_Textures[picture->id()] = Entry{picture, tex};
    return tex;
}

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

void SdlPainter::Draw(const DrawList& list, const Viewport& vp) {
    // Pictures dropped by the game free their textures now and then, not every frame.
    if (++m_Frame % 120 == 0) Purge();
    bool clipOn = false;
    SDL_Rect clip{};
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    for (const DrawCommand& c : list.commands) {
        if (c.clipped) {
            SDL_Rect r;
            r.x = static_cast<int>(std::floor(vp.PixelX(c.clip.x)));
            r.y = static_cast<int>(std::floor(vp.PixelY(c.clip.y + c.clip.h)));
            r.w = static_cast<int>(std::ceil(vp.PixelX(c.clip.x + c.clip.w))) - r.x;
            r.h = static_cast<int>(std::ceil(vp.PixelY(c.clip.y))) - r.y;
            if (r.w <= 0 || r.h <= 0) continue;
            if (!clipOn || r.x != clip.x || r.y != clip.y || r.w != clip.w || r.h != clip.h) {
                SDL_RenderSetClipRect(m_Renderer, &r);
                clip = r;
                clipOn = true;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(m_Renderer, nullptr);
            clipOn = false;
        }
        SDL_FRect dst{vp.PixelX(c.dest.x), vp.PixelY(c.dest.y + c.dest.h), c.dest.w * vp.scale, c.dest.h * vp.scale};
        if (!c.picture) {
            SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_Renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
            SDL_RenderFillRectF(m_Renderer, &dst);
            continue;
        }
        SDL_Texture* tex = TextureOf(c.picture);
        if (!tex) continue;
        SDL_SetTextureColorMod(tex, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(tex, Byte(c.color.a));
        SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.w),
                     static_cast<int>(c.source.h)};
        const SDL_Rect* srcp = c.source.w > 0 ? &src : nullptr;
        if (c.flipY)
            SDL_RenderCopyExF(m_Renderer, tex, srcp, &dst, 0.0, nullptr, SDL_FLIP_VERTICAL);
        else
            SDL_RenderCopyF(m_Renderer, tex, srcp, &dst);
    }
    if (clipOn) SDL_RenderSetClipRect(m_Renderer, nullptr);
}

}  // namespace hl
