// The wait between frames on SDL's event queue.
#include "engine/platform/EventWait.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include "engine/core/Wake.h"

namespace hl {

namespace {

// The event types of keys, buttons, the wheel and fingers touching or leaving; a finger's
// move (just after SDL_FINGERUP) is not among them.
struct EventRange {
    Uint32 first, last;
};
constexpr EventRange kPressRanges[] = {
    {SDL_KEYDOWN, SDL_TEXTINPUT}, {SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL}, {SDL_FINGERDOWN, SDL_FINGERUP}};

std::atomic<uint64_t> g_QueuedLooks{0};

bool PressQueued() {
    return std::any_of(std::begin(kPressRanges), std::end(kPressRanges),
                       [](const EventRange& r) { return SDL_HasEvents(r.first, r.last) == SDL_TRUE; });
}

// Until something can be read from the socket or the time is up; an interrupted wait counts as
// a wake-up, the caller looks again.
void AwaitReadable(int socket, int milliseconds) {
    pollfd p{socket, POLLIN, 0};
    ::poll(&p, 1, milliseconds);
}

// SDL's own wait cannot end on the wake: it sleeps on the window's socket and the wake's
// together, and pumps what came in (or what the window library read ahead) into SDL's queue.
bool WaitWoken(std::chrono::steady_clock::time_point until, bool pointerMoves, int socket, Wake& wake) {
    for (;;) {
        SDL_PumpEvents();
        if (pointerMoves ? SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE : PressQueued()) return true;
        const bool queued = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        if (wake.Wait(until, socket) != Wake::Ended::Socket) return false;
        if (queued) g_QueuedLooks.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace

bool IsPlayerPress(Uint32 type) {
    return std::any_of(std::begin(kPressRanges), std::end(kPressRanges),
                       [type](const EventRange& r) { return type >= r.first && type <= r.last; });
}

uint64_t QueuedEventLooks() { return g_QueuedLooks.load(std::memory_order_relaxed); }

bool WaitForEvents(std::chrono::steady_clock::time_point until, bool pointerMoves, int socket, Wake* wake) {
    using namespace std::chrono;
    if (wake && socket >= 0) return WaitWoken(until, pointerMoves, socket, *wake);
    for (;;) {
        if (!pointerMoves && PressQueued()) return true;
        const auto left = duration_cast<milliseconds>(until - steady_clock::now() + microseconds(999));
        if (left.count() <= 0) return false;
        // With no event to fill in, SDL leaves the event on the queue for the next pump.
        if (pointerMoves) return SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1;
        // A move of the pointer stays queued for the next frame, and SDL's wait ends at once while
        // anything is queued: a press can then only come in on the window's socket.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            if (socket >= 0) AwaitReadable(socket, static_cast<int>(left.count()));
            else SDL_Delay(1);
            g_QueuedLooks.fetch_add(1, std::memory_order_relaxed);
            SDL_PumpEvents();
        } else {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count()));
        }
    }
}

}  // namespace hl
