// SyncLog: fsync and rename of the test program, recorded on their way to the C library.
#include "tests/support/SyncLog.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cassert>
#include <climits>
#include <mutex>

namespace hl::test {

namespace {

std::mutex g_Mutex;
bool g_Recording = false;
std::vector<std::string> g_Lines;

void Record(std::string line) {
    std::lock_guard lock(g_Mutex);
    if (g_Recording) g_Lines.push_back(std::move(line));
}

bool Recording() {
    std::lock_guard lock(g_Mutex);
    return g_Recording;
}

std::string PathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), path, sizeof path);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : "fd " + std::to_string(fd);
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

SyncLog::SyncLog() {
    std::lock_guard lock(g_Mutex);
    assert(!g_Recording);
    g_Recording = true;
    g_Lines.clear();
}

SyncLog::~SyncLog() {
    std::lock_guard lock(g_Mutex);
    g_Recording = false;
}

std::vector<std::string> SyncLog::Lines() const {
    std::lock_guard lock(g_Mutex);
    return g_Lines;
}

}  // namespace hl::test

// The program's own definitions come before the C library's, for every library linked in.
extern "C" int fsync(int fd) {
    static const auto next = hl::test::Next<int (*)(int)>("fsync");
    if (hl::test::Recording()) hl::test::Record("sync " + hl::test::PathOf(fd));
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = hl::test::Next<int (*)(const char*, const char*)>("rename");
    if (hl::test::Recording()) hl::test::Record(std::string("rename ") + from + " " + to);
    return next(from, to);
}
