// The wait between frames on SDL's event queue.
#include "engine/platform/EventWait.h"

#include <algorithm>
#include <iterator>

namespace hl {

namespace {

// The event types of keys, buttons, the wheel and fingers touching or leaving; a finger's
// move (just after SDL_FINGERUP) is not among them.
struct EventRange {
    Uint32 first, last;
};
constexpr EventRange kPressRanges[] = {
    {SDL_KEYDOWN, SDL_TEXTINPUT}, {SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL}, {SDL_FINGERDOWN, SDL_FINGERUP}};

bool PressQueued() {
    return std::any_of(std::begin(kPressRanges), std::end(kPressRanges),
                       [](const EventRange& r) { return SDL_HasEvents(r.first, r.last) == SDL_TRUE; });
}

}  // namespace

bool IsPlayerPress(Uint32 type) {
    return std::any_of(std::begin(kPressRanges), std::end(kPressRanges),
                       [type](const EventRange& r) { return type >= r.first && type <= r.last; });
}

bool WaitForEvents(std::chrono::steady_clock::time_point until, bool pointerMoves) {
    using namespace std::chrono;
    for (;;) {
        if (!pointerMoves && PressQueued()) return true;
        const auto left = duration_cast<milliseconds>(until - steady_clock::now() + microseconds(999));
        if (left.count() <= 0) return false;
        // With no event to fill in, SDL leaves the event on the queue for the next pump.
        if (pointerMoves) return SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1;
        // A move of the pointer stays queued for the next frame, and SDL's wait ends at once while
        // anything is queued: the queue is then looked at every millisecond instead.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            SDL_Delay(1);
            SDL_PumpEvents();
        } else {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count()));
        }
    }
}

}  // namespace hl
