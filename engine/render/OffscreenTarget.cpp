// The software render target: a 32-bit surface in the painter's texture format (SDL's software
// blitters have their fast paths for it) and SDL's software renderer on it.
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace hl {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Open(int pixelWidth, int pixelHeight) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SdlPainter::kTextureFormat);
    if (!s) {
        Log::Error(std::string("The offscreen surface could not be made: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws into the surface's own memory, so the surface has to outlive it.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("The offscreen renderer could not be made: ") + SDL_GetError());
        // No OffscreenTarget exists yet to own the surface, so this path frees it itself.
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach. From here the target owns both
    // handles.
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(s, r));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* s, SDL_Renderer* r)
    : m_Surface(s), m_Renderer(r), m_Painter(std::make_unique<SdlPainter>(r, s)), m_Viewport(Viewport::Fit(s->w, s->h)) {}

OffscreenTarget::~OffscreenTarget() {
    // The painter's destructor destroys its textures, which needs the renderer alive. Left to the
    // member's own destruction, it would run after this body, when the renderer is already gone.
    m_Painter.reset();
    SDL_DestroyRenderer(m_Renderer);
    SDL_FreeSurface(m_Surface);
}

int OffscreenTarget::width() const { return m_Surface->w; }
int OffscreenTarget::height() const { return m_Surface->h; }

void OffscreenTarget::Upload(const PicturePtr& picture) { m_Painter->TextureOf(picture); }

void OffscreenTarget::Present(const DrawList& list) {
    m_Painter->DrawFrame(list, m_Viewport);
    // SDL queues drawing commands. Without the flush, ReadImage, which reads the surface directly,
    // could miss the end of the frame.
    SDL_RenderFlush(m_Renderer);
}

Image OffscreenTarget::ReadImage() const {
    Image img = ImageFromSurface(m_Surface);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

Image OffscreenTarget::ReadRect(const Rect& r) const {
    Image all = ReadImage();
    int x0 = std::clamp(static_cast<int>(std::lround(m_Viewport.PixelX(r.x))), 0, all.width);
    // Reference y grows upward and pixel rows downward, so the rectangle's upper edge, r.y + r.h,
    // gives the first row.
    int y0 = std::clamp(static_cast<int>(std::lround(m_Viewport.PixelY(r.y + r.h))), 0, all.height);
    int x1 = std::clamp(static_cast<int>(std::lround(m_Viewport.PixelX(r.x + r.w))), 0, all.width);
    int y1 = std::clamp(static_cast<int>(std::lround(m_Viewport.PixelY(r.y))), 0, all.height);
    // A rectangle outside the target keeps its other dimension: columns 720 to 720 and rows 10 to
    // 30 give a 0 by 20 image.
    if (x1 <= x0 || y1 <= y0) return Image(std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    return all.Crop(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace hl
