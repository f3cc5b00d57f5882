// SdlPainter: draws a draw list with an SDL renderer (window or software surface). Keeps one
// SDL texture per live picture and frees those whose picture is gone. Not copyable; must be
// destroyed before its renderer.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace hl {

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer) : m_Renderer(renderer) {}
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws the list over what the target holds (no clear, no present).
    void Draw(const DrawList& list, const Viewport& viewport);
    // The texture of a picture, uploaded on first use; nullptr when SDL refuses it.
    SDL_Texture* TextureOf(const PicturePtr& picture);
    size_t cachedTextures() const { return m_Textures.size(); }

private:
    struct Entry {
        std::weak_ptr<const Picture> owner;
        SDL_Texture* texture = nullptr;
    };
    void Purge();

    SDL_Renderer* m_Renderer;
    std::unordered_map<uint64_t, Entry> m_Textures;
    int m_Frame = 0;
};

}  // namespace hl
