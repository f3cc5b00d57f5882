// FramePacing: how long the game loop waits between frames. Sixty frames a second while
// anything on the screen moves; once the screen has stood still for half a second (the same
// draw list, no input), twenty, woken at once by the player's input. A still screen then costs
// a third of its frames, and what starts moving again is late by at most one long frame.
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

}  // namespace hl
