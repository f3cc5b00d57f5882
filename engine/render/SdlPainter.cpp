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
    auto pixels = [&vp](const Rect& units) {
        SDL_Rect r;
        r.x = static_cast<int>(std::floor(vp.PixelX(units.x)));
        r.y = static_cast<int>(std::floor(vp.PixelY(units.y + units.h)));
        r.w = static_cast<int>(std::ceil(vp.PixelX(units.x + units.w))) - r.x;
        r.h = static_cast<int>(std::ceil(vp.PixelY(units.y))) - r.y;
        return r;
    };
    // Nothing draws into the letterbox bars: every command is clipped to the game's area.
    const SDL_Rect game = pixels({-kReferenceWidth / 2, -kReferenceHeight / 2, kReferenceWidth, kReferenceHeight});
    SDL_Rect clip = game;
    SDL_RenderSetClipRect(m_Renderer, &clip);
    for (const DrawCommand& c : list.commands) {
        SDL_Rect r = game;
        if (c.clipped) {
            SDL_Rect own = pixels(c.clip);
            if (!SDL_IntersectRect(&own, &game, &r)) continue;
        }
        if (r.x != clip.x || r.y != clip.y || r.w != clip.w || r.h != clip.h) {
            SDL_RenderSetClipRect(m_Renderer, &r);
            clip = r;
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
        if (c.source.w > 0) {
            SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.w),
                         static_cast<int>(c.source.h)};
            SDL_RenderCopyF(m_Renderer, tex, &src, &dst);
        } else {
            SDL_RenderCopyF(m_Renderer, tex, nullptr, &dst);
        }
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

}  // namespace hl
