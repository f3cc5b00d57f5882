// RenderBackend: where the interface's frames go and where the player's events come from.
// The interface system owns exactly one; it pumps events at the start of the frame's input
// phase and presents the draw list in the draw phase. Null records (tests, headless), the
// desktop window shows, an offscreen target renders to pictures.
#pragma once
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Wake.h"
#include "engine/render/DrawList.h"

namespace hl {

class Engine;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Feeds window events into the engine's input; nothing for backends without a window.
    virtual void PumpEvents(Engine& /*engine*/) {}
    virtual void Present(const DrawList& list) = 0;
    // The target's pixels are lost: the next Present draws its list whole.
    virtual void Invalidate() {}
    // Typing on (an input field has focus) or off.
    virtual void SetTextInputActive(bool /*active*/) {}
    // Makes the picture's texture now, so the frame that first shows it does not; a picture
    // read ahead of its screen is handed over as it arrives. Nothing where nothing is drawn.
    virtual void Upload(const PicturePtr& /*picture*/) {}
    // Waits until the time, or less when the player does something first (true then); without
    // `pointerMoves`, only a press, a release, the wheel or a key ends it early, so a moving
    // screen's frames keep their rate while the mouse moves. Background work that lands (the
    // engine's Wake) ends it too, false then. A backend without a window waits on the wake only.
    virtual bool WaitForEvent(std::chrono::steady_clock::time_point until, bool /*pointerMoves*/, Wake& wake) {
        wake.Wait(until);
        return false;
    }
    // Whether the events of the last input phase held a press, a release, the wheel or a key.
    virtual bool TookPress() const { return false; }
};

// Draws nothing; keeps the last frame's list for inspection.
class NullRenderBackend : public RenderBackend {
public:
    void Present(const DrawList& list) override {
        last = list;
        ++frames;
    }
    void SetTextInputActive(bool active) override { textInput = active; }
    void Upload(const PicturePtr& picture) override {
        if (picture) uploaded.push_back(picture->id());
    }

    DrawList last;
    int frames = 0;
    bool textInput = false;
    std::vector<uint64_t> uploaded;  // the ids of the pictures handed over ahead
};

}  // namespace hl
