#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/SafeFiles.h"

namespace hl {

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / kFileName;
    // A link at that name is not followed: it would make the lock file wherever it points.
    m_Fd = OpenNoFollow(file, O_RDWR | O_CREAT, 0644);
    // A lock needs no writing: a read-only file or a folder of that name locks as well, and
    // every game that meets it finds the same thing to lock. Non-blocking, so a pipe of that
    // name holds up no start.
    if (m_Fd < 0) m_Fd = OpenNoFollow(file, O_RDONLY | O_NONBLOCK);
    if (m_Fd < 0) {
        Log::Error("The data folder's lock file cannot be made: " + file.string() + ": " + std::strerror(errno));
        return;
    }
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) == 0) {
        m_State = State::Held;
        return;
    }
    m_State = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
    if (m_State == State::Unavailable) Log::Error("The data folder cannot be locked: " + file.string() + ": " + std::strerror(errno));
    ::close(m_Fd);
    m_Fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace hl
