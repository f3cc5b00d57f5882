// hl_webserver: runs the local web services until SIGTERM/SIGINT, a stop request, or the
// process that started it exits.
//
//   hl_webserver [--port N] [--content DIR] [--bundles DIR] [--time-offset SECONDS]
//                [--fail ROUTE=down|slow:MS|500|garbage|none]... [--port-file FILE] [--parent PID]
//                [--events on|off] [--state FILE]
//
// --events off lists no timed events (on by default).
// --state keeps the coupon and event services' users, used codes and confirmed events in FILE
// from one run to the next (without it they last for the run).
// --parent names the process whose end ends the server (default: the one that started it).
// While running, POST /__control/fail (form: route, mode) switches a route's failure and
// POST /__control/stop ends the server.
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "tools/webserver/LocalServer.h"

namespace {

std::atomic<bool> g_Stop{false};

void OnSignal(int) { g_Stop = true; }

int Usage(const std::string& why) {
    std::cerr << "hl_webserver: " << why << "\n"
              << "usage: hl_webserver [--port N] [--content DIR] [--bundles DIR] [--time-offset SECONDS]\n"
              << "                    [--fail ROUTE=down|slow:MS|500|garbage|none]... [--port-file FILE]\n"
              << "                    [--parent PID] [--events on|off] [--state FILE]\n"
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

}  // namespace

int main(int argc, char** argv) {
    hl::LocalServerConfig config;
    config.port = 0;
    config.contentDir = "content";
    config.listEvents = true;
    std::vector<std::string> fails;
    std::filesystem::path portFile;
    const pid_t starter = getppid();
    pid_t parent = starter;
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
            } else if (arg == "--events") {
                if (*v != "on" && *v != "off") return Usage("bad --events " + *v);
                config.listEvents = *v == "on";
            } else if (arg == "--state") {
                config.couponStateFile = *v;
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

    hl::LocalServer server(config);
    for (const auto& f : fails)
        if (!SetFailureText(server, f)) return Usage("bad --fail " + f);
    server.AddPost("_control", "/__control/fail", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!SetFailureText(server, req.get_param_value("route") + "=" + req.get_param_value("mode"))) res.status = 400;
    });
    server.AddBodylessPost("_control", "/__control/stop", [](const httplib::Request&, httplib::Response&) { g_Stop = true; });

    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    const bool parentIsStarter = parent == starter;
    if (!server.Start()) return 1;
    if (!portFile.empty() && !WritePortFile(portFile, server.port())) {
        std::cerr << "hl_webserver: cannot write " << portFile << "\n";
        return 1;
    }
    std::cout << "hl_webserver: listening on " << server.baseUrl() << std::endl;
    // Ends with its parent too, so a crashed game leaves no server behind.
    auto parentAlive = [&] { return parentIsStarter ? getppid() == parent : kill(parent, 0) == 0 || errno == EPERM; };
    while (!g_Stop && parentAlive()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Stop();
    return 0;
}
