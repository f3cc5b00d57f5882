// The hl_webserver program: options, the port file, the control routes and their secret,
// ending on SIGTERM or when the process that started it goes away, and a second game joining a
// running server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/DripServer.h"
#include "tests/support/ProcessWait.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/ControlSecret.h"
#include "tools/webserver/JoinOutcome.h"

namespace hl {
namespace {

const char* kProgram = HL_BINARY_DIR "/tools/webserver/hl_webserver";

// The secret a test's server keeps beside its port file.
std::filesystem::path SecretFile(const std::filesystem::path& portFile) { return portFile.parent_path() / "secret"; }

std::vector<std::string> Args(const std::filesystem::path& portFile, std::vector<std::string> extra) {
    std::vector<std::string> a{kProgram, "--port", "0", "--content", test::SourceContentDir().string(), "--port-file",
                               portFile.string(), "--secret-file", SecretFile(portFile).string()};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// What a control request of a holder of the server's secret carries.
httplib::Headers WithSecret(const std::filesystem::path& portFile) {
    return {{"Authorization", ControlAuthorization(ReadSecretFile(SecretFile(portFile), false).value_or(""))}};
}

bool WriteAll(int fd, const std::string& bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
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

    auto sw = c.Post("/__control/fail", WithSecret(portFile), httplib::Params{{"route", "time"}, {"mode", "garbage"}});
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->status, 200);
    time = c.Get("/GetServerTimer");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->body.find("servertime\\\":"), std::string::npos);
    for (auto [route, mode] : {std::pair{"time", "sometimes"}, std::pair{"tiem", "500"}}) {
        auto bad = c.Post("/__control/fail", WithSecret(portFile), httplib::Params{{"route", route}, {"mode", mode}});
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400);
    }

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

// Control orders from whoever lacks the secret (another user of the machine, a web page's form
// post) are refused and change nothing; the secret's holder is obeyed.
TEST(WebserverProgramTest, ControlRoutesObeyOnlyTheHolderOfTheSecret) {
    test::TempDir dir;
    auto portFile = dir.path() / "port";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) Exec(Args(portFile, {}));
    const int port = WaitPort(pid, portFile);
    ASSERT_GT(port, 0);
    httplib::Client c("127.0.0.1", port);
    const auto secret = ReadSecretFile(SecretFile(portFile), false);
    ASSERT_TRUE(secret);
    struct Case {
        const char* what;
        httplib::Headers headers;
    } refused[] = {
        {"no secret", {}},
        {"a wrong secret", {{"Authorization", "Bearer " + std::string(secret->size(), '0')}}},
        {"the secret without its scheme", {{"Authorization", *secret}}},
        {"a page's cross-origin form post", {{"Origin", "http://pages.example"}, {"Authorization", ControlAuthorization(*secret)}}},
    };
    for (const Case& r : refused) {
        SCOPED_TRACE(r.what);
        auto fail = c.Post("/__control/fail", r.headers, httplib::Params{{"route", "all"}, {"mode", "garbage"}});
        ASSERT_TRUE(fail);
        EXPECT_EQ(fail->status, 403);
        auto stop = c.Post("/__control/stop", r.headers, "", "text/plain");
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->status, 403);
        auto join = c.Post("/__control/join", r.headers,
                           httplib::Params{{"pid", std::to_string(getpid())}, {"content", test::SourceContentDir().string()}});
        ASSERT_TRUE(join);
        EXPECT_EQ(join->status, 403);
    }
    auto time = c.Get("/GetServerTimer");
    ASSERT_TRUE(time);
    EXPECT_NE(time->body.find("servertime"), std::string::npos) << "a refused order switched the routes";
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "a refused order stopped the server";

    auto stop = c.Post("/__control/stop", WithSecret(portFile), "", "text/plain");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->status, 200);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_FALSE(std::filesystem::exists(SecretFile(portFile))) << "an ended server left its secret behind";
}

// The README's own stop command, as a player would paste it, with the test server's port and
// the secret where a server keeps it by default (the runtime folder pointed at the test's own).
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
    ASSERT_NE(command.find(":18480/"), std::string::npos) << command;

    test::TempDir dir;
    auto portFile = dir.path() / "port";
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) Exec({kProgram, "--port", "0", "--content", test::SourceContentDir().string(), "--port-file", portFile.string()});
    int served = WaitPort(pid, portFile);
    const auto secretFile = DefaultSecretFile(served);
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_GT(served, 0);
    for (size_t at; (at = command.find("18480")) != std::string::npos;) command.replace(at, 5, std::to_string(served));

    // Kept where only this user can read it.
    struct stat folder{}, file{};
    ASSERT_EQ(stat(secretFile.parent_path().c_str(), &folder), 0) << secretFile;
    ASSERT_EQ(stat(secretFile.c_str(), &file), 0) << secretFile;
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_TRUE(secretFile.string().starts_with(dir.path().string())) << secretFile;

    auto status = [&](const std::string& curl) {
        std::string run = "export XDG_RUNTIME_DIR='" + dir.path().string() + "'; " + curl +
                          " -s -o /dev/null -w '%{http_code}' --max-time 20 > " + (dir.path() / "status").string();
        EXPECT_EQ(std::system(run.c_str()), 0) << run;
        std::ifstream in(dir.path() / "status");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    // The command without its secret, as this README gave it before: refused.
    EXPECT_EQ(status("curl -X POST http://127.0.0.1:" + std::to_string(served) + "/__control/stop"), "403");
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);
    EXPECT_EQ(status(command), "200") << command;
    EXPECT_EQ(WaitExit(pid), 0);
}

// The secret's folder must be this user's alone: one that another user could have made first
// (or a link planted in its place) is refused, and the server does not start.
TEST(WebserverProgramTest, ASecretFolderOthersMayEnterIsRefused) {
    for (const char* planted : {"a folder others may enter", "a link to another folder"}) {
        SCOPED_TRACE(planted);
        test::TempDir dir;
        const auto folder = dir.path() / ("heartline-" + std::to_string(geteuid()));
        if (std::string(planted).starts_with("a folder")) {
            std::filesystem::create_directory(folder);
            chmod(folder.c_str(), 0755);
        } else {
            std::filesystem::create_directory(dir.path() / "elsewhere");
            chmod((dir.path() / "elsewhere").c_str(), 0700);
            std::filesystem::create_directory_symlink(dir.path() / "elsewhere", folder);
        }
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stderr);
            Exec({kProgram, "--port", "0", "--content", test::SourceContentDir().string()});
        }
        unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(WaitExit(pid), 1);
        EXPECT_TRUE(!std::filesystem::exists(dir.path() / "elsewhere") || std::filesystem::is_empty(dir.path() / "elsewhere"));
    }
}

// Without a runtime folder the secret is kept in the user's home, where no other user can
// make its folder first (in /tmp one could, and the services would never start again), and a
// join of a second game looks for it there.
TEST(WebserverProgramTest, WithoutARuntimeFolderTheSecretIsKeptWhereOnlyItsUserMakesFolders) {
    test::TempDir dir;
    const auto home = dir.path() / "home";
    std::filesystem::create_directory(home);
    chmod(home.c_str(), 0700);
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeBefore = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HOME", home.c_str(), 1);
    const auto portFile = dir.path() / "port";
    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) Exec({kProgram, "--port", "0", "--content", test::SourceContentDir().string(), "--port-file", portFile.string()});
    const int port = WaitPort(server, portFile);
    const auto secretFile = DefaultSecretFile(port);
    pid_t join = fork();
    if (join == 0) {
        freopen("/dev/null", "w", stdout);
        Exec({kProgram, "--join", std::to_string(port), "--content", test::SourceContentDir().string()});
    }
    const int joined = WaitExit(join);
    setenv("HOME", homeBefore.c_str(), 1);
    if (runtime) setenv("XDG_RUNTIME_DIR", runtimeBefore.c_str(), 1);
    ASSERT_GT(port, 0);

    // The folder that holds the secret's folder: no one but its user may make anything in it.
    const auto above = secretFile.parent_path().parent_path();
    struct stat st{};
    ASSERT_EQ(lstat(above.c_str(), &st), 0) << above;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << above;
    EXPECT_EQ(st.st_uid, geteuid()) << above;
    EXPECT_EQ(st.st_mode & 022, 0u) << above << " lets others make the secret's folder first";
    EXPECT_TRUE(std::filesystem::is_regular_file(secretFile)) << secretFile;
    EXPECT_EQ(joined, static_cast<int>(JoinOutcome::Joined));
    kill(server, SIGTERM);
    EXPECT_EQ(WaitExit(server), 0);
}

// A secret is read only from a regular file of this user's that no one else may read, and from
// its usual place only in a folder of this user's alone: in /tmp another user could have made
// both first, with a secret of their own that a join would send to their listener.
TEST(WebserverProgramTest, ASecretOthersCouldHaveWrittenIsNotRead) {
    int pipe = -1;
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> plant;
        bool read;
    } cases[] = {
        {"the user's own", [](auto&, auto&) {}, true},
        {"a file others may read", [](auto&, auto& file) { chmod(file.c_str(), 0640); }, false},
        {"a file others may write", [](auto&, auto& file) { chmod(file.c_str(), 0602); }, false},
        {"a folder others may enter", [](auto& folder, auto&) { chmod(folder.c_str(), 0755); }, false},
        // One with the secret waiting in it, so a reader that takes it for a file reads it.
        {"a pipe in the file's place",
         [&pipe](auto&, auto& file) {
             std::filesystem::remove(file);
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
             pipe = open(file.c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_TRUE(pipe >= 0 && WriteAll(pipe, "their-secret\n"));
         },
         false},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (geteuid() == 0) {
        all.push_back({"another user's file", [](auto&, auto& file) { ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0); }, false});
        all.push_back({"another user's folder", [](auto& folder, auto&) { ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0); }, false});
    } else {
        std::cout << "[  NOTE    ] not root: the cases of another user's file and folder were left out\n";
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto folder = dir.path() / "heartline";
        const auto file = folder / "services.secret";
        std::string why;
        ASSERT_TRUE(WriteSecretFile(file, "their-secret", true, why)) << why;
        c.plant(folder, file);
        EXPECT_EQ(ReadSecretFile(file, true).has_value(), c.read);
        if (pipe >= 0) close(std::exchange(pipe, -1));
    }
}

// The join end to end: with the usual place's folder planted by another (here, one others may
// enter), the join sends nothing to the listener on the port and starts no game against it.
TEST(WebserverProgramTest, AJoinSendsNoPlantedSecret) {
    test::DripServer listener("", 1, std::chrono::milliseconds(10), std::chrono::seconds(60));
    ASSERT_TRUE(listener.Start());
    const int port = std::stoi(listener.baseUrl().substr(listener.baseUrl().rfind(':') + 1));
    test::TempDir dir;
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    const auto planted = DefaultSecretFile(port);
    unsetenv("XDG_RUNTIME_DIR");
    std::string why;
    ASSERT_TRUE(WriteSecretFile(planted, "their-secret", true, why)) << why;
    chmod(planted.parent_path().c_str(), 0755);
    const auto out = dir.path() / "join.out";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        freopen(out.c_str(), "w", stdout);
        Exec({kProgram, "--join", std::to_string(port), "--content", test::SourceContentDir().string(), "--parent",
              std::to_string(getppid())});
    }
    EXPECT_EQ(WaitExit(pid), static_cast<int>(JoinOutcome::NotOurs));
    EXPECT_EQ(listener.connections(), 0) << "the join sent the planted secret";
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

// Starts `hl_webserver --join PORT` for a game on a content folder, with the secret the server
// on that port keeps beside `portFile`; it prints to `out`.
pid_t StartJoin(int port, const std::filesystem::path& content, pid_t game, const std::filesystem::path& portFile,
                const std::filesystem::path& out) {
    pid_t pid = fork();
    if (pid == 0) {
        freopen(out.c_str(), "w", stdout);
        Exec({kProgram, "--join", std::to_string(port), "--content", content.string(), "--parent", std::to_string(game),
              "--secret-file", SecretFile(portFile).string()});
    }
    return pid;
}

// What a join started so found, and the line it printed.
JoinOutcome FinishJoin(pid_t pid, const std::filesystem::path& out, std::string* printed) {
    const int status = WaitExit(pid);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    if (printed) *printed = line;
    return static_cast<JoinOutcome>(status);
}

// What `hl_webserver --join PORT` finds, and the line it prints.
JoinOutcome Join(int port, const std::filesystem::path& content, pid_t game, const std::filesystem::path& portFile,
                 std::string* printed = nullptr) {
    const auto out = portFile.parent_path() / "join.out";
    return FinishJoin(StartJoin(port, content, game, portFile, out), out, printed);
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

    // The same folder by another spelling joins; another folder's services are not these, and
    // the join says whose they are, so the one who asked can be told what holds the port.
    std::string printed;
    EXPECT_EQ(Join(port, test::SourceContentDir() / ".." / "content", second, portFile, &printed), JoinOutcome::Joined);
    EXPECT_EQ(printed, JoinWord(JoinOutcome::Joined));
    EXPECT_EQ(Join(port, dir.path(), second, portFile, &printed), JoinOutcome::AnotherFolder);
    EXPECT_EQ(printed, std::string(JoinWord(JoinOutcome::AnotherFolder)) + " " +
                           std::filesystem::weakly_canonical(test::SourceContentDir()).string());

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
    EXPECT_EQ(Join(port, test::SourceContentDir(), getpid(), portFile, &printed), JoinOutcome::NotOurs);
    EXPECT_EQ(printed, JoinWord(JoinOutcome::NotOurs));
}

// A join keeps the server for a game of its own user only: a kernel thread or another user's
// process (which kill(pid, 0) alone would take for a live game) is refused, and the server
// still ends with the last real game.
TEST(WebserverProgramTest, AJoinForAProcessThatIsNoGameOfItsUserIsRefused) {
    test::TempDir dir;
    auto portFile = dir.path() / "port";
    const pid_t first = StandInGame();
    ASSERT_GT(first, 0);
    std::vector<std::pair<std::string, pid_t>> noGames{{"the kernel's thread pid 2", 2}, {"no process", 4194304 + 1}};
    pid_t stranger = -1;
    if (geteuid() == 0) {
        stranger = fork();
        if (stranger == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
            pause();
            _exit(0);
        }
        noGames.emplace_back("another user's process", stranger);
    }
    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) Exec(Args(portFile, {"--parent", std::to_string(first)}));
    const int port = WaitPort(server, portFile);
    ASSERT_GT(port, 0);
    httplib::Client c("127.0.0.1", port);
    for (const auto& [what, pid] : noGames) {
        SCOPED_TRACE(what);
        auto join = c.Post("/__control/join", WithSecret(portFile),
                           httplib::Params{{"pid", std::to_string(pid)}, {"content", test::SourceContentDir().string()}});
        ASSERT_TRUE(join);
        EXPECT_EQ(join->status, 400);
    }
    kill(first, SIGTERM);
    WaitExit(first);
    EXPECT_EQ(WaitExit(server), 0);
    if (stranger > 0) {
        kill(stranger, SIGKILL);
        waitpid(stranger, nullptr, 0);
    } else {
        std::cout << "[  NOTE    ] not root: the case of another user's process was left out\n";
    }
}

// A listener on the port that holds the secret (or takes whatever it is sent) but answers as
// no server of ours does: slowly, without end, or with a folder that would write lines of its
// own into the script's message. The join ends in time, keeps no more than a page of the
// answer, and prints one clean line.
TEST(WebserverProgramTest, AJoinOutlastsNoHostileAnswer) {
    const std::string conflict = "HTTP/1.1 409 Conflict\r\nConnection: close\r\n";
    const auto length = [](uint64_t bytes) { return "Content-Length: " + std::to_string(bytes) + "\r\n\r\n"; };
    const std::string folder = "/their/\x1b[2Jfolder\r\nnot-ours\r\n\x07";
    struct Case {
        const char* what;
        test::DripAnswer answer;
        size_t perTick;
        std::chrono::milliseconds tick;
        JoinOutcome outcome;
        std::string printed;
    } cases[] = {
        {"a body dripped a byte a second", {conflict + length(100000), "x", 100000}, 1, std::chrono::seconds(1),
         JoinOutcome::NotOurs, JoinWord(JoinOutcome::NotOurs)},
        {"a head dripped a line a second", {conflict, "X-Drip: 1\r\n", 100000}, 11, std::chrono::seconds(1),
         JoinOutcome::NotOurs, JoinWord(JoinOutcome::NotOurs)},
        {"a body of 64 MiB", {conflict + length(64 << 20), std::string(1 << 20, '/'), 64}, 1 << 20,
         std::chrono::milliseconds(1), JoinOutcome::NotOurs, JoinWord(JoinOutcome::NotOurs)},
        {"a folder with lines and escapes of its own",
         {conflict + length(folder.size()), folder}, 64, std::chrono::milliseconds(10),
         JoinOutcome::AnotherFolder, std::string(JoinWord(JoinOutcome::AnotherFolder)) + " /their/[2Jfolder"},
    };
    // All at once: the slow ones each take the join's whole wait.
    std::vector<std::unique_ptr<test::DripServer>> listeners;
    std::vector<std::unique_ptr<test::TempDir>> dirs;
    std::vector<pid_t> joins;
    for (const Case& c : cases) {
        listeners.push_back(std::make_unique<test::DripServer>(c.answer, c.perTick, c.tick, std::chrono::seconds(300)));
        ASSERT_TRUE(listeners.back()->Start());
        const std::string url = listeners.back()->baseUrl();
        dirs.push_back(std::make_unique<test::TempDir>());
        const auto portFile = dirs.back()->path() / "port";
        std::string why;
        ASSERT_TRUE(WriteSecretFile(SecretFile(portFile), "a-secret", false, why)) << why;
        joins.push_back(StartJoin(std::stoi(url.substr(url.rfind(':') + 1)), test::SourceContentDir(), getpid(), portFile,
                                  dirs.back()->path() / "join.out"));
        ASSERT_GT(joins.back(), 0);
    }
    for (size_t i = 0; i < joins.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::string printed;
        EXPECT_EQ(FinishJoin(joins[i], dirs[i]->path() / "join.out", &printed), cases[i].outcome);
        EXPECT_EQ(printed, cases[i].printed);
        EXPECT_GT(listeners[i]->connections(), 0);
    }
}

TEST(WebserverProgramTest, RejectsBadOptions) {
    for (std::vector<std::string> extra : {std::vector<std::string>{"--fail", "time=sometimes"},
                                           std::vector<std::string>{"--port"}, std::vector<std::string>{"--bogus", "1"},
                                           std::vector<std::string>{"--time-offset", "soon"},
                                           std::vector<std::string>{"--parent", "1"},
                                           std::vector<std::string>{"--parent", "2"},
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
