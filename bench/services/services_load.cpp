// hl_services_bench: the local web services under load, measured through a real hl_webserver
// program on 127.0.0.1, so that two builds of it can be measured side by side.
//
//   hl_services_bench PROGRAM CONTENT flood SECONDS [FLOODERS]
//       FLOODERS clients (8) send the coupon service's new-user GET as an image tag of a page
//       would (no Origin, no Referer), one connection each, for SECONDS; beside them the game
//       asks for the server time every 100 ms. Prints the flood's rate per second over its
//       first and its last 5 s, the time answers' median, slowest and how many took over
//       50 ms, the users made and the server's share of a core.
//   hl_services_bench PROGRAM CONTENT clients N SECONDS
//       N clients ask for the server time one after another for SECONDS; prints the median
//       and the 90th percentile of a request, and the requests answered per second.
//
// Every loop ends by its time; a request that gets no answer in 5 s counts as failed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// One request on a connection of its own; its answer's status, or 0 when none came in time.
int Request(int port, const std::string& head) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<uint16_t>(port));
    int status = 0;
    if (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size())) {
        std::string answer;
        char buf[4096];
        const auto giveUp = Clock::now() + std::chrono::seconds(5);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
            pollfd p{fd, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1) break;
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                if (answer.starts_with("HTTP/1.1 ") && answer.size() > 12) status = std::atoi(answer.c_str() + 9);
                break;
            }
            answer.append(buf, static_cast<size_t>(n));
        }
    }
    close(fd);
    return status;
}

std::string Get(int port, const std::string& target, const std::string& extra = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" + extra +
           "Connection: close\r\n\r\n";
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) fields >> skip;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The users the coupon service remembers, as its state file and journal name them.
size_t UsersKept(const fs::path& state) {
    size_t users = 0;
    for (const fs::path& file : {state, fs::path(state.string() + ".journal")}) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (size_t at = text.find("\"CU"); at != std::string::npos; at = text.find("\"CU", at + 1)) ++users;
    }
    return users;
}

int Flood(int port, pid_t server, double seconds, int flooders, const fs::path& state) {
    const std::string image = Get(port, "/QuolmCoupon/init/excuteGenerateUser.ctv?packageNm=com.heartline.game",
                                  "Accept: image/avif,image/webp,*/*\r\nUser-Agent: Mozilla/5.0\r\n");
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const size_t slots = static_cast<size_t>(seconds) + 1;
    std::vector<std::atomic<long>> perSecond(slots);
    std::atomic<long> failed{0};
    const double cpuBefore = CpuSeconds(server);
    std::vector<std::thread> threads;
    for (int i = 0; i < flooders; ++i)
        threads.emplace_back([&] {
            while (Clock::now() < end) {
                const int status = Request(port, image);
                const auto at = static_cast<size_t>(std::chrono::duration<double>(Clock::now() - start).count());
                if (status == 0) ++failed;
                else if (at < slots) ++perSecond[at];
            }
        });
    std::vector<double> timeMs;
    long timeFailed = 0;
    while (Clock::now() < end) {
        const auto asked = Clock::now();
        if (Request(port, Get(port, "/GetServerTimer")) != 200) ++timeFailed;
        timeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        std::this_thread::sleep_until(asked + std::chrono::milliseconds(100));
    }
    for (auto& t : threads) t.join();
    const double cpu = (CpuSeconds(server) - cpuBefore) / std::chrono::duration<double>(Clock::now() - start).count();
    auto rate = [&](size_t from, size_t to) {
        long n = 0;
        for (size_t s = from; s < to && s < slots; ++s) n += perSecond[s];
        return static_cast<double>(n) / static_cast<double>(to - from);
    };
    const size_t whole = static_cast<size_t>(seconds);
    const long over50 = std::count_if(timeMs.begin(), timeMs.end(), [](double ms) { return ms > 50; });
    std::printf("flood: %.0f s, %d clients: first 5 s %.0f/s, last 5 s %.0f/s, failed %ld\n", seconds, flooders,
                rate(0, 5), rate(whole - 5, whole), failed.load());
    std::printf("time: %zu asked, median %.2f ms, slowest %.2f ms, over 50 ms %ld, failed %ld\n", timeMs.size(),
                Percentile(timeMs, 0.5), Percentile(timeMs, 1.0), over50, timeFailed);
    std::printf("users kept %zu, server %.0f %% of a core\n", UsersKept(state), cpu * 100);
    return 0;
}

int Clients(int port, int n, double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::mutex mutex;
    std::vector<double> all;
    std::atomic<long> failed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&] {
            std::vector<double> mine;
            while (Clock::now() < end) {
                const auto asked = Clock::now();
                if (Request(port, Get(port, "/GetServerTimer")) != 200) ++failed;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
            }
            std::lock_guard lock(mutex);
            all.insert(all.end(), mine.begin(), mine.end());
        });
    for (auto& t : threads) t.join();
    std::printf("clients %d: median %.3f ms, p90 %.3f ms, %.0f requests/s, failed %ld\n", n, Percentile(all, 0.5),
                Percentile(all, 0.9), static_cast<double>(all.size()) / seconds, failed.load());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: hl_services_bench PROGRAM CONTENT flood SECONDS [FLOODERS]\n"
                     "       hl_services_bench PROGRAM CONTENT clients N SECONDS\n";
        return 2;
    }
    const std::string program = argv[1], content = argv[2], mode = argv[3];
    char folderName[] = "/tmp/hl-services-bench-XXXXXX";
    if (!mkdtemp(folderName)) return 1;
    const fs::path folder = folderName, portFile = folder / "port", state = folder / "state.json";
    const pid_t server = fork();
    if (server == 0) {
        const std::string parent = std::to_string(getppid());
        execl(program.c_str(), program.c_str(), "--port", "0", "--content", content.c_str(), "--port-file",
              portFile.c_str(), "--secret-file", (folder / "secret").c_str(), "--state", state.c_str(), "--parent",
              parent.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int port = 0;
    for (int i = 0; i < 300 && port <= 0; ++i) {
        std::ifstream in(portFile);
        if (!(in >> port)) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    int result = 1;
    if (port > 0) {
        signal(SIGPIPE, SIG_IGN);
        if (mode == "flood")
            result = Flood(port, server, std::max(10.0, std::atof(argv[4])), argc > 5 ? std::atoi(argv[5]) : 8, state);
        else if (mode == "clients" && argc > 5)
            result = Clients(port, std::atoi(argv[4]), std::atof(argv[5]));
    } else {
        std::cerr << "the server never wrote its port\n";
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return result;
}
