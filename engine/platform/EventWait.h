// EventWait: the game loop's wait between frames on the window's event queue (SDL's). A still
// screen wakes for anything the player does; a moving one only for a press, a release, the
// wheel or a key, so moving the mouse over it does not run its frames at the mouse's rate.
// While a move waits in the queue for the next frame, SDL's own wait would end at once: the
// wait then sleeps on the window system's socket and looks at the queue again only when
// something came in on it. Without a socket (a display SDL gives none for) it looks every
// millisecond. Given the engine's Wake and a socket, it ends too (false) once background work
// landed: it then sleeps on the socket and the wake together. Without a socket the wake is
// not looked at, and the frame waits out its length.
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>

namespace hl {

class Wake;

// A press, a release, the wheel or a key: what the player means the game to answer.
bool IsPlayerPress(Uint32 eventType);

// Waits until the time, or less when an event comes first (true then); without `pointerMoves`,
// only a press ends it early. The events stay queued for the next frame's input. `socket` is
// the window system's connection (WindowSocket), or -1.
bool WaitForEvents(std::chrono::steady_clock::time_point until, bool pointerMoves, int socket = -1,
                   Wake* wake = nullptr);

// How many times the waits looked at a queue that already held something: each look reads
// the window's events again.
uint64_t QueuedEventLooks();

}  // namespace hl
