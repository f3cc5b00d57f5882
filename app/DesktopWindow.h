// DesktopWindow: the player's window. Feeds SDL's events into the engine's input each frame
// (Escape as the back key, mouse and touch taps in reference units) and asks the engine to
// quit when the window closes.
#pragma once
#include <memory>

struct SDL_Window;

namespace hl {

class Engine;

class DesktopWindow {
public:
    static std::unique_ptr<DesktopWindow> Open(Engine& engine, const char* title);
    ~DesktopWindow();
    SDL_Window* window() const { return m_Window; }

private:
    DesktopWindow(Engine& engine, SDL_Window* w);
    void PumpEvents();

    Engine& m_Engine;
    SDL_Window* m_Window;
    int m_Hook = 0;
};

}  // namespace hl
