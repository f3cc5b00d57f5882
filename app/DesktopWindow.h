// DesktopWindow: the player's window and its drawing backend. Shows the interface's frames
// at the 720x1280 reference size scaled to fit the window (resizable, letterboxed with black
// bars), and feeds SDL's events into the engine's input each frame (WindowEvents). A frame
// whose list is the last one's is neither drawn nor shown again, unless the window was shown
// anew or resized, or the last frame left out a picture the renderer refused.
// Without a graphics card (no accelerated renderer, or one that rasterizes on the processor),
// the window draws with SDL's software renderer on its own surface and shows only the
// rectangles the painter drew again.
#pragma once
#include <memory>

#include "engine/platform/WindowEvents.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlPainter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace hl {

class Engine;

class DesktopWindow : public RenderBackend {
public:
    // Opens the window with an accelerated renderer, else SDL's software one on the window's
    // surface; nothing (with an error line) when SDL has no display.
    static std::unique_ptr<DesktopWindow> Open(const char* title);
    ~DesktopWindow() override;
    SDL_Window* window() const { return m_Window; }
    // Whether frames are drawn on the window's surface by the software renderer.
    bool onSurface() const { return m_OnSurface; }

    void PumpEvents(Engine& engine) override;
    void Present(const DrawList& list) override;
    void Invalidate() override { m_ShowAgain = true; }
    void SetTextInputActive(bool active) override;
    void Upload(const PicturePtr& picture) override;
    bool WaitForEvent(std::chrono::steady_clock::time_point until, bool pointerMoves, Wake& wake) override;
    bool TookPress() const override { return m_TookPress; }

private:
    DesktopWindow(SDL_Window* w, SDL_Renderer* r);
    // The software renderer on the window's surface, made again when the surface was.
    bool SurfaceRenderer();

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    bool m_OnSurface = false;
    SDL_Surface* m_Surface = nullptr;  // the window's, while m_OnSurface
    int m_SurfaceW = 0, m_SurfaceH = 0;
    std::unique_ptr<SdlPainter> m_Painter;
    DrawList m_Shown;        // the list the window shows
    bool m_ShowAgain = true;  // its pixels must be drawn and shown again
    WindowEvents m_Events;
    int m_Socket = -1;         // the window system's connection, which the frame wait sleeps on
    bool m_TookPress = false;  // the last pump's events held a press, a release, the wheel or a key
};

}  // namespace hl
