// FramePacing: how long the game loop waits between frames. Sixty frames a second while
// anything on the screen moves; once the screen has stood still for half a second (the same
// draw list, no input), twenty, woken at once by the player's input. A still screen then costs
// a third of its frames, and what starts moving again is late by at most one long frame. A
// press (a click, a touch, a key) cuts a moving frame's wait short too, and the frame after the
// one that took it comes at once: a tap's answer often first shows there (a tween it starts
// moves from then on), so neither waits out a frame's length.
#pragma once
#include <chrono>
#include <cstddef>

namespace hl {

inline constexpr std::chrono::microseconds kMovingFrame{1'000'000 / 60};
inline constexpr std::chrono::microseconds kStillFrame{1'000'000 / 20};
inline constexpr size_t kFramesBeforeStill = 30;

// The wait after a frame, given how many frames in a row drew nothing new.
inline std::chrono::microseconds FrameLength(size_t stillFrames) {
    return stillFrames >= kFramesBeforeStill ? kStillFrame : kMovingFrame;
}

// When the next frame starts: when it is due, else now when that has passed or the frame just
// run took a press.
inline std::chrono::steady_clock::time_point NextFrameStart(std::chrono::steady_clock::time_point due,
                                                            std::chrono::steady_clock::time_point now, bool tookPress) {
    return tookPress || due < now ? now : due;
}

}  // namespace hl
