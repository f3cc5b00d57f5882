// WindowEvents: turns the desktop window's SDL events into the engine's input: Escape (or the
// Android back key) as the back key, mouse and touch taps in reference units, typed text while
// an input field has the focus; closing the window asks the engine to quit, and losing the
// focus pauses it.
//
// A key counts only when its press came to this window in this run: the back key fires on a
// release whose press the window saw, and keys that reached the window while a message box was
// up are dropped, since the player pressed them for the box. So a key that answered a message
// box, or one already held when the game started, never acts in the game.
#pragma once
#include <SDL.h>

#include <set>

namespace hl {

class Engine;

class WindowEvents {
public:
    // One event; the window's size in the coordinates that mouse events give.
    void Feed(const SDL_Event& e, Engine& engine, int windowW, int windowH);

private:
    std::set<SDL_Keycode> m_Pressed;  // keys held whose press came to the window
};

// Called when a message box closes: drops the keys and text queued for the game's window
// while the box was up. Without a window manager the window keeps the keyboard while the box
// shows, so the keys meant for the box wait in the window's queue. Main thread only.
void DropKeysTypedDuringMessageBox();

}  // namespace hl
