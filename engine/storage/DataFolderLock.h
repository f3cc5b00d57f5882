// DataFolderLock: one running game per data folder. Two games on one folder would each keep
// their own copy of the save and the last to write would win, so the folder's lock file
// ("prefs.lock") is locked (flock, exclusive) before anything is written there, and held
// until the process ends. When "prefs.lock" cannot be made, what stands under that name (a
// read-only file, a folder) is locked instead; a link under that name is never followed, so it
// is no lock. The system lets go of the lock when its process ends however it ends, so the
// lock of a process that died never blocks the next start.
#pragma once
#include <filesystem>

namespace hl {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "prefs.lock";
    enum class State { Held, InUse, Unavailable };

    // Makes the folder when it is missing, then tries the lock once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // InUse: another process holds it. Unavailable: nothing of that name can be opened or
    // locked, so nothing keeps a second game out: the game does not start on it.
    State state() const { return m_State; }

private:
    int m_Fd = -1;
    State m_State = State::Unavailable;
};

}  // namespace hl
