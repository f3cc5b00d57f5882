#include "engine/storage/SafeFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hl {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code Sync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system that keeps nothing to flush (a pipe, some special folders) says so.
        if (errno == EINVAL || errno == EROFS) return {};
        return LastError();
    }
    return {};
}

std::error_code WriteNewFile(const std::filesystem::path& temp, const void* data, size_t size, Keep keep) {
    // What a crash or someone else left there goes first; unlink takes a link, not its target.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return LastError();
    const int fd = OpenNoFollow(temp, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return LastError();
    std::error_code error;
    const char* at = static_cast<const char*>(data);
    for (size_t left = size; left > 0 && !error;) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno != EINTR) error = LastError();
            continue;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    // On the disk before the rename makes it the file: else a power cut may leave the name
    // pointing at an empty file.
    if (!error && keep == Keep::ThroughPowerCut) error = Sync(fd);
    // A full disk may show only when the file is closed.
    if (::close(fd) != 0 && !error && errno != EINTR) error = LastError();
    if (error) ::unlink(temp.c_str());
    return error;
}

}  // namespace

int OpenNoFollow(const std::filesystem::path& file, int flags, unsigned mode) {
    int fd;
    do {
        fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::error_code WriteNewFile(const std::filesystem::path& temp, const void* data, size_t size) {
    return WriteNewFile(temp, data, size, Keep::ThroughCrash);
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error = Sync(fd);
    ::close(fd);
    return error;
}

std::error_code ReplaceFile(const std::filesystem::path& file, const std::filesystem::path& temp, const void* data,
                            size_t size, Keep keep) {
    if (std::error_code error = WriteNewFile(temp, data, size, keep)) return error;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::error_code error = LastError();
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself is on the disk only once the folder is.
    if (keep == Keep::ThroughPowerCut) return SyncFolder(file.parent_path());
    return {};
}

std::error_code ReplaceFile(const std::filesystem::path& file, const void* data, size_t size, Keep keep) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return ReplaceFile(file, temp, data, size, keep);
}

WriteFault WriteFaultOf(const std::error_code& error) {
    if (!error) return WriteFault::None;
    if (error.category() != std::generic_category() && error.category() != std::system_category()) return WriteFault::Other;
    switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return WriteFault::NoRoom;
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteFault::NotWritable;
        default:
            return WriteFault::Other;
    }
}

}  // namespace hl
