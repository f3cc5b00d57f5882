// hl_webserver: runs the local web services until SIGTERM/SIGINT, a stop request, or the
// process that started it exits.
//
//   hl_webserver [--port N] [--content DIR] [--bundles DIR] [--time-offset SECONDS]
//                [--fail ROUTE=down|slow:MS|500|garbage|none]... [--port-file FILE] [--parent PID]
//                [--events on|off] [--state FILE] [--secret-file FILE]
//   hl_webserver --join PORT [--content DIR] [--parent PID] [--secret-file FILE]
//
// --events off lists no timed events (on by default).
// --state keeps the coupon and event services' users, used codes and confirmed events in FILE
// from one run to the next (without it they last for the run).
// --parent names the process whose end ends the server (default: the one that started it).
// The server makes a secret and keeps it in --secret-file (default: DefaultSecretFile of its
// port), written before the port file; the control routes obey only requests that carry it
// ("Authorization: Bearer SECRET"): POST /__control/fail (form: route, mode) switches a
// route's failure, POST /__control/stop ends the server, and POST /__control/join (form: pid,
// content) adds a game, a process of the server's own user, to the ones it serves: it ends
// when the last of them has ended. A join names the content folder it serves; another
// folder's join is refused (409, the answer names the server's folder), as is one that comes
// while the server is ending (503).
// --join asks the server on PORT, with the secret of that port, to serve the parent too; it
// prints what it found and exits with it (JoinOutcome).
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/webserver/ControlSecret.h"
#include "tools/webserver/JoinOutcome.h"
#include "tools/webserver/LocalServer.h"

namespace {

std::atomic<bool> g_Stop{false};

void OnSignal(int) { g_Stop = true; }

int Usage(const std::string& why) {
    std::cerr << "hl_webserver: " << why << "\n"
              << "usage: hl_webserver [--port N] [--content DIR] [--bundles DIR] [--time-offset SECONDS]\n"
              << "                    [--fail ROUTE=down|slow:MS|500|garbage|none]... [--port-file FILE]\n"
              << "                    [--parent PID] [--events on|off] [--state FILE] [--secret-file FILE]\n"
              << "       hl_webserver --join PORT [--content DIR] [--parent PID] [--secret-file FILE]\n"
              << "routes: time adlist statistics adimages store bundles guide personalinfo couponuser couponcheck\n"
              << "        couponuse couponconfirm eventlist eventconfirm all\n";
    return 2;
}

bool SetFailureText(hl::LocalServer& server, const std::string& routeAndFailure) {
    auto eq = routeAndFailure.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    auto failure = hl::ParseRouteFailure(routeAndFailure.substr(eq + 1));
    if (!failure) return false;
    return server.SetFailure(routeAndFailure.substr(0, eq), *failure);
}

// Written whole under another name first, so a reader never sees half a number.
bool WritePortFile(const std::filesystem::path& file, int port) {
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!(out << port << "\n")) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

std::string FolderKey(const std::filesystem::path& dir) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(dir, ec);
    return (ec ? dir : canonical).string();
}

// A game the server serves: a process of the server's own user, known by its id and the time
// it started, so a process that later takes the same id is not taken for it. Another user's
// process, a kernel thread or one that has ended is no game.
struct GameProcess {
    pid_t pid = 0;
    unsigned long long started = 0;

    static std::optional<GameProcess> Of(pid_t pid) {
        const std::string dir = "/proc/" + std::to_string(pid);
        struct stat st{};
        if (pid <= 0 || stat(dir.c_str(), &st) != 0 || st.st_uid != geteuid()) return std::nullopt;
        std::ifstream in(dir + "/stat");
        std::string line;
        if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return std::nullopt;
        // After the name in parentheses: the state (field 3), then on to flags (9) and the start time (22).
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        std::string state, skip;
        unsigned long flags = 0;
        GameProcess game{pid, 0};
        fields >> state;
        for (int field = 4; field < 9; ++field) fields >> skip;
        fields >> flags;
        for (int field = 10; field < 22; ++field) fields >> skip;
        fields >> game.started;
        constexpr unsigned long kKernelThread = 0x00200000;  // PF_KTHREAD
        if (!fields || state == "Z" || state == "X" || (flags & kKernelThread)) return std::nullopt;
        return game;
    }
    bool Alive() const {
        auto now = Of(pid);
        return now && now->started == started;
    }
};

// The games a running server serves, and whether it has begun to end.
class Games {
public:
    explicit Games(std::string content) : m_Content(std::move(content)) {}
    // 200 joined, 400 no game of this user, 409 another content folder, 503 ending.
    int Join(pid_t pid, const std::string& content) {
        std::lock_guard lock(m_Mutex);
        if (content != m_Content) return 409;
        if (m_Ending) return 503;
        auto game = GameProcess::Of(pid);
        if (!game) return 400;
        m_Joined.push_back(*game);
        return 200;
    }
    // Forgets the games that ended; once none is left (the first one included) the server
    // ends, and a join that comes after is refused rather than left without a server.
    bool AnyAlive(bool firstAlive) {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Joined, [](const GameProcess& game) { return !game.Alive(); });
        if (!firstAlive && m_Joined.empty()) m_Ending = true;
        return !m_Ending;
    }
    const std::string& content() const { return m_Content; }

private:
    std::mutex m_Mutex;
    const std::string m_Content;
    std::vector<GameProcess> m_Joined;
    bool m_Ending = false;
};

// The first line of a listener's text, without control characters, to be printed in a
// script's message: a line break or a terminal's escape in it would say what it likes.
std::string PrintableLine(const std::string& text) {
    std::string line;
    for (char c : text.substr(0, text.find_first_of("\r\n")))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) line += c;
    return line;
}

hl::JoinOutcome JoinServer(int port, const std::filesystem::path& content, pid_t game,
                           const std::filesystem::path& secretFile, bool privateFolder, std::string& otherFolder) {
    // Without this user's secret for the port, whatever listens there is none of ours.
    const auto secret = hl::ReadSecretFile(secretFile, privateFolder);
    if (!secret) return hl::JoinOutcome::NotOurs;
    // Our server answers at once with a line: a listener that drips its answer, or sends one
    // without end, is none of ours, and must not hold the game's start.
    constexpr auto kAnswerTime = std::chrono::seconds(10);
    constexpr size_t kAnswerBytes = 4096;
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    httplib::Request req;
    req.method = "POST";
    req.path = "/__control/join";
    req.headers = {{"Authorization", hl::ControlAuthorization(*secret)},
                   {"Content-Type", "application/x-www-form-urlencoded"}};
    req.body = httplib::detail::params_to_query_str(
        httplib::Params{{"pid", std::to_string(game)}, {"content", FolderKey(content)}});
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    std::string body;
    req.content_receiver = [&](const char* data, size_t bytes, uint64_t, uint64_t) {
        if (body.size() + bytes > kAnswerBytes || std::chrono::steady_clock::now() > deadline) return false;
        body.append(data, bytes);
        return true;
    };
    // A head dripped a line at a time never reaches the receiver: past the deadline the
    // connection is shut, which ends the read.
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (!answered.wait_until(lock, deadline, [&] { return done; })) client.stop();
    });
    auto res = client.send(req);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    answered.notify_one();
    watch.join();
    if (res && res->status == 200) return hl::JoinOutcome::Joined;
    if (res && res->status == 503) return hl::JoinOutcome::Ending;
    if (res && res->status == 409) {
        otherFolder = PrintableLine(body);
        return hl::JoinOutcome::AnotherFolder;
    }
    return hl::JoinOutcome::NotOurs;
}

}  // namespace

int main(int argc, char** argv) {
    hl::LocalServerConfig config;
    config.port = 0;
    config.contentDir = "content";
    config.listEvents = true;
    std::vector<std::string> fails;
    std::filesystem::path portFile, secretFile;
    const pid_t starter = getppid();
    pid_t parent = starter;
    int joinPort = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (arg == "--help" || arg == "-h") return Usage("local web services");
        if (!(v = value())) return Usage("missing value after " + arg);
        try {
            if (arg == "--port") {
                config.port = std::stoi(*v);
            } else if (arg == "--content") {
                config.contentDir = *v;
            } else if (arg == "--bundles") {
                config.bundleDir = *v;
            } else if (arg == "--time-offset") {
                config.timeOffsetSeconds = std::stod(*v);
            } else if (arg == "--fail") {
                fails.push_back(*v);
            } else if (arg == "--port-file") {
                portFile = *v;
            } else if (arg == "--secret-file") {
                secretFile = *v;
            } else if (arg == "--events") {
                if (*v != "on" && *v != "off") return Usage("bad --events " + *v);
                config.listEvents = *v == "on";
            } else if (arg == "--state") {
                config.couponStateFile = *v;
            } else if (arg == "--join") {
                joinPort = std::stoi(*v);
                if (joinPort <= 0 || joinPort > 65535) return Usage("bad port " + *v);
            } else if (arg == "--parent") {
                parent = static_cast<pid_t>(std::stol(*v));
                if (parent <= 1) return Usage("bad parent " + *v);
            } else {
                return Usage("unknown option " + arg);
            }
        } catch (const std::exception&) {
            return Usage("bad value for " + arg + ": " + *v);
        }
    }
    if (config.port < 0 || config.port > 65535) return Usage("bad port");
    const auto parentGame = GameProcess::Of(parent);
    if (!parentGame) return Usage("bad parent " + std::to_string(parent) + ": no running process of this user");
    if (joinPort) {
        std::string otherFolder;
        const bool defaultSecretFile = secretFile.empty();
        const auto outcome = JoinServer(joinPort, config.contentDir, parent,
                                        defaultSecretFile ? hl::DefaultSecretFile(joinPort) : secretFile,
                                        defaultSecretFile, otherFolder);
        std::cout << hl::JoinWord(outcome) << (otherFolder.empty() ? "" : " " + otherFolder) << std::endl;
        return static_cast<int>(outcome);
    }

    config.controlSecret = hl::MakeControlSecret();
    hl::LocalServer server(config);
    for (const auto& f : fails)
        if (!SetFailureText(server, f)) return Usage("bad --fail " + f);
    server.AddPost("_control", "/__control/fail", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!SetFailureText(server, req.get_param_value("route") + "=" + req.get_param_value("mode"))) res.status = 400;
    });
    server.AddBodylessPost("_control", "/__control/stop", [](const httplib::Request&, httplib::Response&) { g_Stop = true; });
    Games games(FolderKey(config.contentDir));
    server.AddPost("_control", "/__control/join", [&games](const httplib::Request& req, httplib::Response& res) {
        pid_t pid = 0;
        try {
            pid = static_cast<pid_t>(std::stol(req.get_param_value("pid")));
        } catch (const std::exception&) {
        }
        // A server told to stop serves no new game: the caller starts its own.
        if (g_Stop) res.status = 503;
        else res.status = pid > 1 ? games.Join(pid, req.get_param_value("content")) : 400;
        // Tells the caller whose services these are, so it can say what holds the port.
        if (res.status == 409) res.set_content(games.content(), "text/plain");
    });

    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    const bool parentIsStarter = parent == starter;
    if (!server.Start()) return 1;
    const bool defaultSecretFile = secretFile.empty();
    if (defaultSecretFile) secretFile = hl::DefaultSecretFile(server.port());
    std::string why;
    if (!hl::WriteSecretFile(secretFile, config.controlSecret, defaultSecretFile, why)) {
        std::cerr << "hl_webserver: cannot keep the control secret: " << why << "\n";
        return 1;
    }
    if (!portFile.empty() && !WritePortFile(portFile, server.port())) {
        std::cerr << "hl_webserver: cannot write " << portFile << "\n";
        hl::RemoveSecretFile(secretFile, config.controlSecret);
        return 1;
    }
    std::cout << "hl_webserver: listening on " << server.baseUrl() << "; control secret in " << secretFile.string()
              << std::endl;
    // Ends with its parent too, so a crashed game leaves no server behind.
    // Once the first game has ended it stays ended, whatever process later takes its id.
    bool firstAlive = true;
    auto anyAlive = [&] {
        firstAlive = firstAlive && (parentIsStarter ? getppid() == parent : parentGame->Alive());
        return games.AnyAlive(firstAlive);
    };
    while (!g_Stop && anyAlive()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Stop();
    hl::RemoveSecretFile(secretFile, config.controlSecret);
    return 0;
}
