// The hl_webserver program: options, the port file, the control routes, ending on SIGTERM
// or when the process that started it goes away, and a second game joining a running server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/ProcessWait.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

const char* kProgram = HL_BINARY_DIR "/tools/webserver/hl_webserver";

std::vector<std::string> Args(const std::filesystem::path& portFile, std::vector<std::string> extra) {
    std::vector<std::string> a{kProgram, "--port", "0", "--content", test::SourceContentDir().string(), "--port-file",
                               portFile.string()};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

[[noreturn]] void Exec(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The port the program writes once it serves; 0 when it never does.
int WaitPort(pid_t pid, const std::filesystem::path& portFile) {
    int port = 0;
    auto written = [&] {
        std::ifstream in(portFile);
        return in >> port && port > 0;
    };
    return test::AwaitProgram(pid, "its port file", written) ? port : 0;
}

// Waits for a child to end; its exit status, or -1 when it stalls (it is then killed).
int WaitExit(pid_t pid) {
    int status = 0;
    bool reaped = false;
    auto ended = [&] { return reaped || (reaped = waitpid(pid, &status, WNOHANG) == pid); };
    if (test::AwaitProgram(pid, "it to end", ended)) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(WebserverProgramTest, ServesSwitchesAndEndsOnSigterm) {
    test::TempDir dir;
    auto portFile = dir.path() / "port";
    auto args = Args(portFile, {"--fail", "statistics=500", "--time-offset", "60"});
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) Exec(args);
    int port = WaitPort(pid, portFile);
    ASSERT_GT(port, 0);
    httplib::Client c("127.0.0.1", port);
    auto time = c.Get("/GetServerTimer");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    auto stats = c.Post("/kavoAd/statistics", "os=Android", "application/x-www-form-urlencoded");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->status, 500);

    auto sw = c.Post("/__control/fail", httplib::Params{{"route", "time"}, {"mode", "garbage"}});
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->status, 200);
    time = c.Get("/GetServerTimer");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->body.find("servertime\\\":"), std::string::npos);
    for (auto [route, mode] : {std::pair{"time", "sometimes"}, std::pair{"tiem", "500"}}) {
        auto bad = c.Post("/__control/fail", httplib::Params{{"route", route}, {"mode", mode}});
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400);
    }

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

// The README's own stop command, as a player would paste it, with the test server's port.
TEST(WebserverProgramTest, TheReadmeStopCommandEndsIt) {
    std::ifstream readme(HL_SOURCE_DIR "/README.md");
    std::string line, command;
    while (command.empty() && std::getline(readme, line)) {
        auto at = line.find("__control/stop");
        auto open = line.rfind('`', at);
        auto close = line.find('`', at);
        if (at != std::string::npos && open != std::string::npos && close != std::string::npos)
            command = line.substr(open + 1, close - open - 1);
    }
    ASSERT_FALSE(command.empty()) << "the README names no stop command";
    auto port = command.find(":18480/");
    ASSERT_NE(port, std::string::npos) << command;

    test::TempDir dir;
    auto portFile = dir.path() / "port";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) Exec(Args(portFile, {}));
    int served = WaitPort(pid, portFile);
    ASSERT_GT(served, 0);
    command.replace(port + 1, 5, std::to_string(served));
    std::string run = command + " -s -o /dev/null -w '%{http_code}' --max-time 20 > " + (dir.path() / "status").string();
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    std::ifstream status(dir.path() / "status");
    std::string code((std::istreambuf_iterator<char>(status)), {});
    EXPECT_EQ(code, "200");
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST(WebserverProgramTest, EndsWhenItsParentExits) {
    test::TempDir dir;
    auto portFile = dir.path() / "port";
    auto args = Args(portFile, {});
    pid_t middle = fork();
    ASSERT_GE(middle, 0);
    auto serverFile = dir.path() / "server";
    if (middle == 0) {
        // The middle process starts the server, tells its number, and waits until it is told to go away.
        pid_t server = fork();
        if (server == 0) Exec(args);
        std::ofstream(serverFile.string() + ".part") << server;
        std::filesystem::rename(serverFile.string() + ".part", serverFile);
        pause();
        _exit(0);
    }
    pid_t server = 0;
    ASSERT_TRUE(test::AwaitProgram(middle, "the server's number", [&] {
        std::ifstream in(serverFile);
        return in >> server && server > 0;
    }));
    int port = WaitPort(server, portFile);
    ASSERT_GT(port, 0);
    httplib::Client c("127.0.0.1", port);
    ASSERT_TRUE(c.Get("/GetServerTimer"));
    kill(middle, SIGTERM);
    WaitExit(middle);
    EXPECT_TRUE(test::AwaitProgram(server, "its port to close", [&] {
        httplib::Client probe("127.0.0.1", port);
        probe.set_connection_timeout(0, 200000);
        return !probe.Get("/GetServerTimer");
    }));
}

TEST(WebserverProgramTest, EndsWhenTheNamedProcessExits) {
    test::TempDir dir;
    auto portFile = dir.path() / "port";
    pid_t watched = fork();
    ASSERT_GE(watched, 0);
    if (watched == 0) {
        pause();
        _exit(0);
    }
    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) Exec(Args(portFile, {"--parent", std::to_string(watched)}));
    ASSERT_GT(WaitPort(server, portFile), 0);
    kill(watched, SIGTERM);
    WaitExit(watched);
    EXPECT_EQ(WaitExit(server), 0);
}

// A child that waits until it is told to go away: a stand-in for a game.
pid_t StandInGame() {
    pid_t pid = fork();
    if (pid == 0) {
        pause();
        _exit(0);
    }
    return pid;
}

// The exit status of `hl_webserver --join PORT` for a game on a content folder.
int Join(int port, const std::filesystem::path& content, pid_t game) {
    pid_t pid = fork();
    if (pid == 0)
        Exec({kProgram, "--join", std::to_string(port), "--content", content.string(), "--parent", std::to_string(game)});
    return WaitExit(pid);
}

// A second game of the same folder shares the running server, which ends with the last game.
TEST(WebserverProgramTest, ASecondGameJoinsAndTheServerEndsWithTheLastGame) {
    test::TempDir dir;
    auto portFile = dir.path() / "port";
    const pid_t first = StandInGame(), second = StandInGame();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) Exec(Args(portFile, {"--parent", std::to_string(first)}));
    const int port = WaitPort(server, portFile);
    ASSERT_GT(port, 0);

    // The same folder by another spelling joins; another folder's services are not these.
    EXPECT_EQ(Join(port, test::SourceContentDir() / ".." / "content", second), 0);
    EXPECT_EQ(Join(port, dir.path(), second), 3);

    // The first game quits while the second plays on: the server keeps serving it.
    kill(first, SIGTERM);
    WaitExit(first);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(waitpid(server, nullptr, WNOHANG), 0) << "the server ended with a game still on it";
    httplib::Client c("127.0.0.1", port);
    auto time = c.Get("/GetServerTimer");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);

    kill(second, SIGTERM);
    WaitExit(second);
    EXPECT_EQ(WaitExit(server), 0);
    // Nothing listens there any more: a join finds no server of ours.
    EXPECT_EQ(Join(port, test::SourceContentDir(), getpid()), 3);
}

TEST(WebserverProgramTest, RejectsBadOptions) {
    for (std::vector<std::string> extra : {std::vector<std::string>{"--fail", "time=sometimes"},
                                           std::vector<std::string>{"--port"}, std::vector<std::string>{"--bogus", "1"},
                                           std::vector<std::string>{"--time-offset", "soon"},
                                           std::vector<std::string>{"--parent", "1"},
                                           std::vector<std::string>{"--join", "0"},
                                           std::vector<std::string>{"--fail", "tiem=500"}}) {
        SCOPED_TRACE(extra[0]);
        std::vector<std::string> args{kProgram};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stderr);
            Exec(args);
        }
        EXPECT_EQ(WaitExit(pid), 2);
    }
}

}  // namespace
}  // namespace hl
