// EventWait: the game loop's wait between frames on the window's event queue (SDL's). A still
// screen wakes for anything the player does; a moving one only for a press, a release, the
// wheel or a key, so moving the mouse over it does not run its frames at the mouse's rate.
#pragma once
#include <SDL.h>

#include <chrono>

namespace hl {

// A press, a release, the wheel or a key: what the player means the game to answer.
bool IsPlayerPress(Uint32 eventType);

// Waits until the time, or less when an event comes first (true then); without `pointerMoves`,
// only a press ends it early. The events stay queued for the next frame's input.
bool WaitForEvents(std::chrono::steady_clock::time_point until, bool pointerMoves);

}  // namespace hl
