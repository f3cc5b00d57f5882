// AlsaMessages: ALSA's message handler pointed at the log.
#include "engine/audio/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace hl {

namespace {
// Gathers ALSA's messages and passes them to the log. The handler formats each message and hands
// it on; it is logged at once, or, while a summary lives, only counted, with the first text kept.
// The summary's end takes both out and logs one line, or none when nothing came. The state is one
// shared record under a mutex, so summaries don't nest: a second one starts the count afresh, and
// whichever ends first stops the gathering.
struct AlsaGathered {
    std::mutex mutex;
    bool gathering = false;
    int count = 0;
    std::string first;
};
AlsaGathered& Gathered() {
    static AlsaGathered g;
    return g;
}

void AlsaMessage(std::string text) {
    auto& g = Gathered();
    {
        std::lock_guard lock(g.mutex);
        if (g.gathering) {
            if (g.count++ == 0) g.first = std::move(text);
            return;
        }
    }
    // Logged after the lock is released, so writing the log never holds up another thread's
    // message.
    Log::Info("sound device: " + text);
}
}  // namespace

AlsaMessageSummary::AlsaMessageSummary() {
    auto& g = Gathered();
    std::lock_guard lock(g.mutex);
    g.gathering = true;
    g.count = 0;
    g.first.clear();
}

AlsaMessageSummary::~AlsaMessageSummary() {
    auto& g = Gathered();
    int count;
    std::string first;
    {
        // Copied out under the lock; the logging below works on the copies.
        std::lock_guard lock(g.mutex);
        g.gathering = false;
        count = g.count;
        first = std::move(g.first);
    }
    if (count == 1) Log::Info("sound device: " + first);
    else if (count > 1)
        Log::Info("sound device: " + std::to_string(count) + " messages while opening, the first: " + first);
}

#ifdef __linux__
namespace {

using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

__attribute__((format(printf, 5, 6))) void AlsaLine(const char*, int, const char*, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    // Text beyond 511 characters is cut off, and the result is still terminated.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    AlsaMessage(text);
}

}  // namespace

void RouteAlsaMessagesToLog() {
    // The library stays loaded: SDL loads the same one, which keeps the handler.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&AlsaLine);
}
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace hl
