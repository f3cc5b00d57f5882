/*
 * Sends each line to stderr and to an optional sink, both governed by settings that one mutex
 * guards.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace hl {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
bool g_echo = true;
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[log] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    Sink sink;
    bool echo;
    {
        // Settings are copied under the lock and used after it is released, so a sink may log or
        // call SetSink itself without deadlocking on the non-recursive mutex.
        std::lock_guard lock(g_mutex);
        sink = g_sink;
        echo = g_echo;
    }
    std::string text(line);
    if (echo) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    }
    if (sink) sink(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    // After the swap the parameter holds the previous sink, which a caller can put back later.
    return sink;
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

}  // namespace hl
