// PlainDrawing: a draw list drawn the plain way, as the painter once did it: on an RGBA
// surface with SDL's software renderer, every picture blended and scaled by SDL on every frame.
// The reference that the painter's pixels and speed are held against.
#pragma once
#include <map>
#include <memory>

#include "engine/image/Image.h"
#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace hl::test {

class PlainDrawing {
public:
    PlainDrawing(int pixelWidth = 720, int pixelHeight = 1280);
    ~PlainDrawing();
    PlainDrawing(const PlainDrawing&) = delete;
    PlainDrawing& operator=(const PlainDrawing&) = delete;

    // Clears to black and draws the list.
    void Draw(const DrawList& list);
    // The pixels (alpha 255 everywhere).
    Image Read() const;

private:
    SDL_Surface* m_Surface;
    SDL_Renderer* m_Renderer;
    std::map<uint64_t, std::pair<std::weak_ptr<const Picture>, SDL_Texture*>> m_Textures;
};

}  // namespace hl::test
