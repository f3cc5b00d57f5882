// Device: what the game asks of the phone itself: its language, opening a web page, quitting,
// vibrating, keeping the screen awake and whether the network is reachable.
//
// Rules: main thread only. OpenUrl opens only http and https addresses, through the desktop's
// opener run as a program with an argument vector (never through a shell); any other scheme
// is refused with an error line and nothing runs. The launcher is injectable so tests see
// what would run. Vibration is recorded and logged only: a desktop has no motor.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class Engine;

class Device {
public:
    // Runs a program with these arguments (argv[0] is the program); false when it could not start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit Device(Engine& engine, Launcher launcher = {});

    // The setting "device.language" ("en", "zh-TW", "zh-Hant", "ko", ...); "en" when unset.
    std::string Language() const;
    // False (with an error line) for anything but an http or https address.
    bool OpenUrl(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    void Quit();
    void Vibrate();
    int VibrateCount() const { return m_Vibrations; }
    void KeepScreenAwake(bool awake);
    bool IsScreenKeptAwake() const { return m_KeepAwake; }
    // A scripted answer when set, else the setting "device.networkReachable" (default true).
    bool IsNetworkReachable() const;
    void SetNetworkReachable(std::optional<bool> scripted) { m_Reachable = scripted; }

    // Starts the program detached (its own child is reaped at once), without a shell.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Engine& m_Engine;
    Launcher m_Launcher;
    int m_Vibrations = 0;
    bool m_KeepAwake = false;
    std::optional<bool> m_Reachable;
};

}  // namespace hl
