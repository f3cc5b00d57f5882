// OffscreenTarget: SDL's software renderer on a memory surface. Renders draw lists into
// pictures without a display (screen capture, screenshots in tests, benchmarks).
// Open returns nothing (with an error line) when SDL cannot make the surface or renderer.
#pragma once
#include <memory>
#include <optional>

#include "engine/image/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlPainter.h"

struct SDL_Surface;

namespace hl {

class OffscreenTarget : public RenderBackend {
public:
    static std::unique_ptr<OffscreenTarget> Open(int pixelWidth = 720, int pixelHeight = 1280);
    ~OffscreenTarget() override;

    // Draws the list on black.
    void Present(const DrawList& list) override;
    void Upload(const PicturePtr& picture) override;
    // The target's pixels (alpha 255 everywhere).
    Image ReadImage() const;
    // The pixels of a rectangle of the screen in reference units (lower-left corner), clamped
    // to the target; alpha 255.
    Image ReadRect(const Rect& screenRect) const;

    int width() const;
    int height() const;
    SDL_Renderer* renderer() const { return m_Renderer; }
    SdlPainter& painter() { return *m_Painter; }
    const Viewport& viewport() const { return m_Viewport; }

private:
    OffscreenTarget(SDL_Surface* s, SDL_Renderer* r);

    SDL_Surface* m_Surface;
    SDL_Renderer* m_Renderer;
    std::unique_ptr<SdlPainter> m_Painter;
    Viewport m_Viewport;
};

}  // namespace hl
