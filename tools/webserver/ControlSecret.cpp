// ControlSecret: making, keeping and reading the control routes' secret.
#include "tools/webserver/ControlSecret.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/webserver/Random.h"

namespace hl {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd entry{}, *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultSecretFile(int port) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path base;
    if (runtime && runtime[0] == '/') base = runtime;
    else if (auto home = HomeFolder(); !home.empty()) base = home / ".cache";
    else return {};  // no folder of the user's own: WriteSecretFile then says so
    return base / ("heartline-" + std::to_string(geteuid())) / ("services-" + std::to_string(port) + ".secret");
}

std::string MakeControlSecret() { return RandomHex(32); }

std::string ControlAuthorization(const std::string& secret) { return "Bearer " + secret; }

namespace {

// The user's own, a real folder (not a link) that no one else may enter: in /tmp another
// user could have made it first, and put a secret of their own in it.
bool OwnFolder(const std::filesystem::path& dir) {
    struct stat st{};
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// The folder is made when missing; one already there must be the user's own.
bool PrivateFolder(const std::filesystem::path& dir, std::string& why) {
    if (dir.empty()) {
        why = "no runtime folder (XDG_RUNTIME_DIR) and no home folder to keep it in";
        return false;
    }
    // The home's cache folder may not be there yet; the one above it is the user's own.
    std::error_code ec;
    if (!std::filesystem::exists(dir.parent_path(), ec)) {
        std::filesystem::create_directories(dir.parent_path(), ec);
        chmod(dir.parent_path().c_str(), 0700);
    }
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = dir.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!OwnFolder(dir)) {
        why = dir.string() + " is not a folder of this user's alone";
        return false;
    }
    return true;
}

}  // namespace

bool WriteSecretFile(const std::filesystem::path& file, const std::string& secret, bool privateFolder, std::string& why) {
    if (privateFolder && !PrivateFolder(file.parent_path(), why)) return false;
    const std::string tmp = file.string() + ".tmp" + std::to_string(getpid());
    unlink(tmp.c_str());  // a left-over of a killed run with the same process id
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = tmp + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = secret + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written || rename(tmp.c_str(), file.c_str()) != 0) {
        why = file.string() + ": " + std::strerror(errno);
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> ReadSecretFile(const std::filesystem::path& file, bool privateFolder) {
    if (privateFolder && !OwnFolder(file.parent_path())) return std::nullopt;
    // Without blocking: a pipe planted under the name would hold the reader.
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Only a file this user wrote for themselves: another user's would send their secret to
    // their own listener, which the game would then take for its services.
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        close(fd);
        return std::nullopt;
    }
    char buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    close(fd);
    if (n <= 0) return std::nullopt;
    std::string secret(buf, static_cast<size_t>(n));
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    if (secret.empty()) return std::nullopt;
    return secret;
}

void RemoveSecretFile(const std::filesystem::path& file, const std::string& secret) {
    if (ReadSecretFile(file, false) == secret) unlink(file.c_str());
}

}  // namespace hl
