// The service result queue: answers come in a later frame's Input phase, in order.
#include <gtest/gtest.h>

#include "engine/platform/ServiceResultQueue.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Posts results from a component's Update and checks in which frame, and in what order, the queue
// runs them. Poster logs each Update and then runs its hook, which posts; the results run in the
// next frame, ahead of that frame's Update. A result posted by a running result waits one frame
// more.
class Poster : public ComponentT<Poster> {
public:
    std::function<void()> onUpdate;
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override {
        log->push_back("Update@" + std::to_string(Engine::Current().frame().frameCount));
        if (onUpdate) {
            // Moved out and cleared before the call, so the hook runs in one frame only.
            auto fn = std::move(onUpdate);
            onUpdate = nullptr;
            fn();
        }
    }
};

TEST(ServiceResultQueueTest, ResultsArriveInALaterFramesInputPhaseInOrder) {
    test::TestGame game;
    Engine& e = game.engine();
    auto queue = ServiceResultQueue::For(e);
    EXPECT_EQ(ServiceResultQueue::For(e), queue);  // one per engine
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        return [&log, &e, what] { log.push_back(what + "@" + std::to_string(e.frame().frameCount)); };
    };
    auto* poster = e.CreateObject("poster")->AddComponent<Poster>();
    poster->log = &log;
    // Uses up frame 1, so the hook set below runs in frame 2.
    game.RunFrames(1);
    log.clear();
    poster->onUpdate = [&] {
        queue->Post(note("first"));
        queue->Post([&, again = note("posted by a result")] {
            log.push_back("second@" + std::to_string(e.frame().frameCount));
            queue->Post(again);
        });
    };
    game.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Update@2", "first@3", "second@3", "Update@3", "posted by a result@4",
                                             "Update@4"}));
    EXPECT_EQ(queue->Pending(), 0u);
}

}  // namespace
}  // namespace hl
