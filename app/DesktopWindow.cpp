// The desktop window: SDL window, renderer, event pump.
#include "app/DesktopWindow.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RendererChoice.h"
#include "app/WindowSocket.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/EventWait.h"
#include "engine/ui/UISystem.h"

namespace hl {

namespace {

// The GL_RENDERER text of an OpenGL renderer's driver; empty for any other renderer.
std::string GlRendererName(const SDL_RendererInfo& info) {
    if (std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01)) : nullptr;  // GL_RENDERER
    return name ? name : "";
}

bool HasGraphicsDevice() {
#ifdef __linux__
    return AsksForAcceleratedRenderer([](const char* node) {
        std::error_code ec;
        return std::filesystem::exists(node, ec);
    });
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const char* title) {
    // SDL grabs and lets go of the pointer at each click, each a round trip to the X server:
    // a flood of clicks then holds the frame in SDL's pump for as long as it lasts. The X
    // server grabs the pointer for a press by itself, so its release still comes to the window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    // Portrait at the reference aspect, as tall as the screen allows.
    int h = static_cast<int>(kReferenceHeight), w = static_cast<int>(kReferenceWidth);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < h) {
        h = usable.h * 9 / 10;
        w = h * 720 / 1280;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A window surface is the window's own frame buffer, not a texture SDL would show through
    // an OpenGL renderer on every update; SDL decides that at the first surface it makes, which
    // its own software renderer may ask for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* r = HasGraphicsDevice() ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (SDL_RendererInfo info; r && SDL_GetRendererInfo(r, &info) == 0 &&
                               !KeepsRenderer(info.name, info.flags & SDL_RENDERER_SOFTWARE, GlRendererName(info))) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow(win, r));
    if (!r && !window->SurfaceRenderer()) {
        Log::Error(std::string("The window cannot draw: ") + SDL_GetError());
        return nullptr;
    }
    // Typing starts only when an input field takes the focus.
    SDL_StopTextInput();
    window->m_Events.Attach();
    return window;
}

DesktopWindow::DesktopWindow(SDL_Window* w, SDL_Renderer* r)
    : m_Window(w), m_Renderer(r), m_Painter(r ? std::make_unique<SdlPainter>(r) : nullptr), m_Socket(WindowSocket(w)) {}

DesktopWindow::~DesktopWindow() {
    m_Events.Detach();
    m_Painter.reset();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopWindow::SurfaceRenderer() {
    SDL_Surface* s = SDL_GetWindowSurface(m_Window);
    if (!s) return false;
    if (m_OnSurface && s == m_Surface && s->w == m_SurfaceW && s->h == m_SurfaceH) return true;
    m_Painter.reset();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    m_Renderer = SDL_CreateSoftwareRenderer(s);
    m_OnSurface = m_Renderer != nullptr;
    m_Surface = m_OnSurface ? s : nullptr;
    m_SurfaceW = s->w;
    m_SurfaceH = s->h;
    if (m_Renderer) m_Painter = std::make_unique<SdlPainter>(m_Renderer, s);
    m_ShowAgain = true;
    return m_OnSurface;
}

void DesktopWindow::Present(const DrawList& list) {
    // A new size gives the window a new surface, and the renderer on the old one must go.
    if (m_OnSurface && m_ShowAgain && !SurfaceRenderer()) Log::Error(std::string("The window cannot draw: ") + SDL_GetError());
    if (!m_Painter) return;
    // Nothing moved: the window keeps showing the last frame, at no cost, unless that frame left
    // out a picture the renderer refused.
    if (!m_ShowAgain && list.commands == m_Shown.commands && !m_Painter->lacksPictures()) return;
    if (m_ShowAgain) m_Painter->Invalidate();
    const bool whole = m_ShowAgain;
    m_ShowAgain = false;
    m_Shown = list;
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    m_Painter->DrawFrame(list, Viewport::Fit(w, h));
    if (!m_OnSurface) {
        SDL_RenderPresent(m_Renderer);
        return;
    }
    SDL_RenderFlush(m_Renderer);
    if (whole) {
        SDL_UpdateWindowSurface(m_Window);
        return;
    }
    // Only the rectangles drawn again go to the screen.
    std::vector<SDL_Rect> shown;
    for (const SdlPainter::Area& a : m_Painter->lastRedrawnAreas()) shown.push_back({a.x, a.y, a.w, a.h});
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(m_Window, shown.data(), static_cast<int>(shown.size()));
}

void DesktopWindow::Upload(const PicturePtr& picture) {
    if (m_Painter) m_Painter->TextureOf(picture);
}

void DesktopWindow::SetTextInputActive(bool active) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool DesktopWindow::WaitForEvent(std::chrono::steady_clock::time_point until, bool pointerMoves, Wake& wake) {
    return WaitForEvents(until, pointerMoves, m_Socket, &wake);
}

void DesktopWindow::PumpEvents(Engine& engine) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    m_TookPress = false;
    m_Events.Pump(engine, ww, wh, [this](const SDL_Event& e) {
        m_TookPress = m_TookPress || IsPlayerPress(e.type);
        // The window's pixels may be lost or of another size.
        if (LosesPixels(e)) m_ShowAgain = true;
    });
}

}  // namespace hl
