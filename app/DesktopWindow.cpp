#include "app/DesktopWindow.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

namespace {
constexpr int kRefW = 720, kRefH = 1280;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(Engine& engine, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    // Portrait at the reference aspect, as tall as the screen allows.
    int h = kRefH, w = kRefW;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < kRefH) {
        h = usable.h * 9 / 10;
        w = h * kRefW / kRefH;
    }
    SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (!win) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(engine, win));
}

DesktopWindow::DesktopWindow(Engine& engine, SDL_Window* w) : m_Engine(engine), m_Window(w) {
    m_Hook = m_Engine.AddFrameHook(Engine::Phase::Input, [this] { PumpEvents(); });
}

DesktopWindow::~DesktopWindow() {
    m_Engine.RemoveFrameHook(m_Hook);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::PumpEvents() {
    auto toReference = [this](int x, int y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(m_Window, &w, &h);
        float scale = std::min(static_cast<float>(w) / kRefW, static_cast<float>(h) / kRefH);
        float ox = (w - kRefW * scale) / 2, oy = (h - kRefH * scale) / 2;
        return Vec2{(x - ox) / scale - kRefW / 2.f, kRefH / 2.f - (y - oy) / scale};
    };
    SDL_Event e;
    Input& in = m_Engine.input();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_Engine.RequestQuit(); break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.PushBackKey();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) in.PushSubmit();
            if (e.key.keysym.sym == SDLK_BACKSPACE) in.PushBackspace();
            break;
        case SDL_TEXTINPUT: in.PushText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) in.PushPointer({PointerEvent::Type::Down, toReference(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.PushPointer({PointerEvent::Type::Up, toReference(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.state & SDL_BUTTON_LMASK) in.PushPointer({PointerEvent::Type::Move, toReference(e.motion.x, e.motion.y)});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_Engine.SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_Engine.SetPaused(false);
            break;
        default: break;
        }
    }
}

}  // namespace hl
