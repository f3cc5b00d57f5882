// AlsaMessages: ALSA's message handler pointed at the log.
#include "engine/audio/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace hl {

#ifdef __linux__
namespace {

using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

__attribute__((format(printf, 5, 6))) void AlsaLine(const char*, int, const char*, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Info(std::string("sound device: ") + text);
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
