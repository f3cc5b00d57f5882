// GifWorkerWait: a test's wait for the GIF player's decode worker to finish the frame it was
// asked for, before the next engine frame.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/ads/AdGifPlayer.h"
#include "tests/support/TestGame.h"
#include "tests/support/ThreadTime.h"

namespace hl::test {

// True once the asked-for frame is ready, or at once when no worker is running (nothing to wait
// for then: the player decodes on the main thread, or is still loading). False, with the reason,
// when the worker made no progress (CpuProgress) for TestGame::StallSeconds(): a slow frame on a
// loaded machine or under a sanitizer is waited for as long as the worker is at it.
[[nodiscard]] inline bool WaitForGifWorker(const KavoSDK::AdGifPlayer& player, int frameNumber) {
    CpuProgress worker(getpid());
    while (player.HasDecodeThread() && !player.FrameReady()) {
        if (worker.SecondsStill() > TestGame::StallSeconds()) {
            ADD_FAILURE() << "the GIF worker made no progress for " << TestGame::StallSeconds() << " s (showing frame "
                          << frameNumber << ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

}  // namespace hl::test
