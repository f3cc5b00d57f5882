// WindowEvents: turns the desktop window's SDL events into the engine's input: Escape (or the
// Android back key) as the back key, mouse and touch taps in reference units, typed text while
// an input field has the focus; closing the window asks the engine to quit, and losing the
// focus pauses it.
//
// A key counts only when its press came to this window in this run: the back key fires on a
// release whose press the window saw, and keys that reached the window while a message box was
// up are dropped, since the player pressed them for the box. So a key that answered a message
// box, or one already held when the game started, never acts in the game.
//
// A flood of clicks costs no more than the clicks a frame can use: between two frames the
// window takes one press (kPressesPerFrame) with its moves and release; further presses are
// dropped as SDL makes them, before they reach its queue, and so are the moves and release of
// the same pointer (the mouse, or that finger), never another's. A close (the window's, or SDL's for
// SIGTERM and SIGINT) is seen as SDL makes it, so it ends the game in the next frame whatever
// waits in the queue, even when the queue is full.
#pragma once
#include <SDL.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

#include "engine/core/Input.h"

namespace hl {

class Engine;

// Escape, or the Android back key.
bool IsBackKey(SDL_Keycode key);
// Return, or the keypad's Enter.
bool IsSubmitKey(SDL_Keycode key);
// The window's pixels may be lost or of another size after this: it is drawn again whole.
bool LosesPixels(const SDL_Event& e);
// The left mouse button's or a finger's press, move or release, at its place in reference
// units for a window of that size; nothing for anything else. A mouse move counts only with
// the button held, and SDL's mouse copies of touches are skipped: the touches come as fingers.
std::optional<PointerEvent> PointerOf(const SDL_Event& e, int windowW, int windowH);

class WindowEvents {
public:
    static constexpr int kPressesPerFrame = 1;

    WindowEvents() = default;
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Puts this object between SDL and its queue (SDL's one event filter), once SDL's events
    // are running; what was queued before is dropped. Main thread only.
    void Attach();
    // Takes this object out again (also done when it goes).
    void Detach();
    // One frame's events: what SDL has queued since the last frame, each shown to `seen` and
    // fed to the engine, in order. A close asks the engine to quit at once, and the rest is
    // left. Main thread only.
    void Pump(Engine& engine, int windowW, int windowH, const std::function<void(const SDL_Event&)>& seen = {});
    // One event; the window's size in the coordinates that mouse events give.
    void Feed(const SDL_Event& e, Engine& engine, int windowW, int windowH);
    // For a reader of the window's events while the game's frames wait for it (a stand-in's
    // question reads its own): each of its reads opens the window to the next press, as a
    // frame's pump does; else the question's first press would be the last the window took.
    // Nothing without an attached object. Main thread only.
    static void AdmitNextPress();

private:
    // SDL's filter: false drops the event before it is queued. Runs on the thread that made
    // the event (the main thread's pump for the window's input).
    static int Admit(void* self, SDL_Event* e);
    bool Admits(const SDL_Event& e);

    std::set<SDL_Keycode> m_Pressed;  // keys held whose press came to the window
    bool m_Attached = false;
    std::atomic<bool> m_CloseSeen{false};
    std::atomic<int> m_PressesLeft{kPressesPerFrame};
    // The pointers whose dropped press is held: their moves and release go too, and no other
    // pointer's. The mouse is {true, 0, 0}, a finger {false, its device, its number}.
    using PointerId = std::tuple<bool, SDL_TouchID, SDL_FingerID>;
    std::mutex m_DroppedLock;
    std::set<PointerId> m_Dropped;
};

// Called when a message box closes: drops the keys and text queued for the game's window
// while the box was up. Without a window manager the window keeps the keyboard while the box
// shows, so the keys meant for the box wait in the window's queue. Main thread only.
void DropKeysTypedDuringMessageBox();

}  // namespace hl
