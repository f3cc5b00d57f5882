// GifWorkerWait: a test's wait for the GIF player's decode worker to finish the frame it was
// asked for, before the next engine frame.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/ads/AdGifPlayer.h"
#include "tests/support/TestGame.h"

namespace hl::test {

// True once the asked-for frame is ready, or at once when no worker is running (nothing to wait
// for then: the player decodes on the main thread, or is still loading). False, with the reason,
// when a running worker made no frame for TestGame::StallSeconds().
[[nodiscard]] inline bool WaitForGifWorker(const KavoSDK::AdGifPlayer& player, int frameNumber) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(TestGame::StallSeconds());
    while (player.HasDecodeThread() && !player.FrameReady()) {
        if (std::chrono::steady_clock::now() >= until) {
            ADD_FAILURE() << "the GIF worker made no frame for " << TestGame::StallSeconds() << " s (showing frame "
                          << frameNumber << ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

}  // namespace hl::test
