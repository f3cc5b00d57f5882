// Device: language, web pages, quit, vibration, screen awake and reachability on the desktop.
#include "engine/platform/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

Device::Device(Engine& engine, Launcher launcher) : m_Engine(engine), m_Launcher(std::move(launcher)) {
    if (!m_Launcher) m_Launcher = SpawnDetached;
}

std::string Device::Language() const {
    std::string lang = m_Engine.settings().GetString("device.language");
    return lang.empty() ? "en" : lang;
}

bool Device::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    size_t hostStart = url.find("://") + 3;
    // A host must follow; control characters and spaces are not part of an address.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x21 || u == 0x7f;
    });
    return scheme && clean && hostStart < url.size() && url[hostStart] != '/';
}

bool Device::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("OpenURL refused, not an http or https address: " + url);
        return false;
    }
    std::string opener = m_Engine.settings().GetString("device.urlOpener", "xdg-open");
    Log::Info("OpenURL: " + url);
    if (!m_Launcher({opener, url})) {
        Log::Error("OpenURL: could not start " + opener);
        return false;
    }
    return true;
}

bool Device::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        // The grandchild runs the program, so the game never keeps a zombie; the pipe closes
        // on a successful exec and carries a byte when the exec failed.
        close(fds[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            char failed = 1;
            (void)!write(fds[1], &failed, 1);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char failed = 0;
    ssize_t n = read(fds[0], &failed, 1);
    close(fds[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

void Device::Quit() { m_Engine.RequestQuit(); }

void Device::Vibrate() {
    ++m_Vibrations;
    Log::Info("Vibrate");
}

void Device::KeepScreenAwake(bool awake) {
    m_KeepAwake = awake;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // no window: nothing to keep awake
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool Device::IsNetworkReachable() const {
    if (m_Reachable) return *m_Reachable;
    return m_Engine.settings().GetBool("device.networkReachable", true);
}

}  // namespace hl
