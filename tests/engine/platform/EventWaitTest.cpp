// The game loop's wait between frames: a still screen wakes for anything queued, a moving one
// only for a press (so the mouse's moves do not run its frames at their rate), and the frame
// after a press comes at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/FramePacing.h"
#include "engine/core/Wake.h"
#include "engine/platform/EventWait.h"
#include "tests/engine/platform/DummyDisplayFixture.h"

namespace hl {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class EventWaitTest : public test::DummyDisplayFixture {
protected:
    // Leaves nothing it queued behind it.
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        DummyDisplayFixture::TearDown();
    }
    static void Queue(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
};

TEST_F(EventWaitTest, AMovingFrameWakesForAPressButNotForThePointersMoves) {
    Queue(SDL_MOUSEMOTION);
    const auto until = Clock::now() + milliseconds(40);
    EXPECT_FALSE(WaitForEvents(until, false)) << "a move of the pointer ended a moving frame's wait";
    EXPECT_GE(Clock::now(), until);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION), 1) << "the move stays queued";
    for (Uint32 press : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYDOWN, SDL_FINGERDOWN}) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Queue(SDL_MOUSEMOTION);
        Queue(press);
        EXPECT_TRUE(WaitForEvents(Clock::now() + std::chrono::seconds(30), false)) << press;
        EXPECT_TRUE(IsPlayerPress(press)) << press;
    }
    EXPECT_FALSE(IsPlayerPress(SDL_MOUSEMOTION));
    EXPECT_FALSE(IsPlayerPress(SDL_WINDOWEVENT));
}

// A move left queued for the next frame: the wait sleeps on the window's socket (a pipe here)
// instead of looking at the queue every millisecond, and what comes in on it wakes it.
TEST_F(EventWaitTest, AQueuedMoveSleepsOnTheSocketUntilSomethingComesIn) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    Queue(SDL_MOUSEMOTION);
    const uint64_t looksBefore = QueuedEventLooks();
    EXPECT_FALSE(WaitForEvents(Clock::now() + milliseconds(40), false, pipeEnds[0]));
    EXPECT_LE(QueuedEventLooks() - looksBefore, 2u) << "the queue was looked at again and again over a quiet socket";

    // The press arrives on the socket, as the window system's events do.
    std::thread sender([&] {
        Queue(SDL_MOUSEBUTTONDOWN);
        const char byte = 1;
        EXPECT_EQ(write(pipeEnds[1], &byte, 1), 1);
    });
    const auto until = Clock::now() + std::chrono::seconds(30);
    EXPECT_TRUE(WaitForEvents(until, false, pipeEnds[0]));
    EXPECT_LT(Clock::now(), until) << "what came in on the socket did not wake the wait";
    sender.join();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// Given the engine's wake, a still frame's wait and a moving one's end (false: no input) as soon
// as work lands, and the player's input still ends them (true).
TEST_F(EventWaitTest, WorkThatLandsEndsEitherWaitBeforeItsTime) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    Wake wake;
    for (bool pointerMoves : {false, true}) {
        std::thread worker([&] { wake.Signal(); });
        const auto until = Clock::now() + std::chrono::seconds(30);
        EXPECT_FALSE(WaitForEvents(until, pointerMoves, pipeEnds[0], &wake)) << pointerMoves;
        EXPECT_LT(Clock::now(), until) << "the work that landed did not end the wait, pointerMoves " << pointerMoves;
        worker.join();

        Queue(SDL_KEYDOWN);
        EXPECT_TRUE(WaitForEvents(Clock::now() + std::chrono::seconds(30), pointerMoves, pipeEnds[0], &wake)) << pointerMoves;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST_F(EventWaitTest, AStillFrameWakesForAnythingQueued) {
    Queue(SDL_MOUSEMOTION);
    EXPECT_TRUE(WaitForEvents(Clock::now() + std::chrono::seconds(30), true));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(WaitForEvents(Clock::now() + milliseconds(20), true)) << "nothing queued";
}

TEST(FramePacingTest, TheFrameAfterAPressComesAtOnce) {
    const auto now = Clock::now();
    const auto due = now + milliseconds(16);
    EXPECT_EQ(NextFrameStart(due, now, false), due);
    EXPECT_EQ(NextFrameStart(due, now, true), now) << "a tap's answer waited a frame's length";
    EXPECT_EQ(NextFrameStart(now - milliseconds(5), now, false), now) << "a late frame starts now, not in the past";
}

}  // namespace
}  // namespace hl
