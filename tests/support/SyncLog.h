// SyncLog: what the program flushed to the disk and renamed, in order, while a test records:
// "sync PATH" for each fsync (the path its descriptor names) and "rename FROM TO". A power cut
// cannot be staged in a test, so a test checks the order of these instead: a file synced
// before it is renamed into place, and its folder synced after.
#pragma once
#include <string>
#include <vector>

namespace hl::test {

class SyncLog {
public:
    SyncLog();  // starts recording (one log at a time)
    ~SyncLog();
    SyncLog(const SyncLog&) = delete;
    SyncLog& operator=(const SyncLog&) = delete;
    std::vector<std::string> Lines() const;
};

}  // namespace hl::test
