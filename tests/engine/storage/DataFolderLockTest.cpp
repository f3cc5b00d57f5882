// The data folder's lock: whatever stands under "prefs.lock", either one game holds the
// folder and a second is kept out, or the lock says it cannot be had (and the game refuses).
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <memory>

#include "tests/support/FolderMount.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, WhatStandsUnderItsNameEitherLocksTheFolderOrIsNoLock) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // puts something at "prefs.lock"
        bool lockable;
    };
    std::unique_ptr<test::FolderMount> readOnly;  // the read-only file's mount, while its case runs
    const Case cases[] = {
        {"nothing yet", [](const fs::path&) {}, true},
        {"a file left by an earlier run", [](const fs::path& p) { std::ofstream(p) << ""; }, true},
        // Root opens a file of any mode for writing: there the file stands on a read-only mount.
        {"a read-only file",
         [&](const fs::path& p) {
             std::ofstream(p) << "";
             fs::permissions(p, fs::perms::owner_read);
             if (::geteuid() != 0) return;
             std::string why;
             if (test::FolderMount::Enter(&why)) readOnly = test::FolderMount::ReadOnly(p.parent_path());
             if (!readOnly) std::printf("the read-only file is writable for root here and proves nothing (%s)\n", why.c_str());
         },
         true},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, true},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
        {"a link into a folder that is not there",
         [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "prefs.lock", p); }, false},
        // A link is never followed: the lock would be made, or taken, wherever it points.
        {"a link to a file not there yet",
         [](const fs::path& p) {
             fs::create_directory(p.parent_path() / "elsewhere");
             fs::create_symlink(p.parent_path() / "elsewhere" / "made", p);
         },
         false},
        {"a link to a file elsewhere",
         [](const fs::path& p) {
             fs::create_directory(p.parent_path() / "elsewhere");
             std::ofstream(p.parent_path() / "elsewhere" / "made") << "";
             fs::create_symlink(p.parent_path() / "elsewhere" / "made", p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir data;
        c.make(data.path() / DataFolderLock::kFileName);
        const fs::path elsewhere = data.path() / "elsewhere" / "made";
        const bool wasElsewhere = fs::exists(elsewhere);
        const DataFolderLock first(data.path());
        const DataFolderLock second(data.path());
        if (c.lockable) {
            EXPECT_EQ(first.state(), State::Held);
            EXPECT_EQ(second.state(), State::InUse);
        } else {
            EXPECT_EQ(first.state(), State::Unavailable);
            EXPECT_EQ(second.state(), State::Unavailable);
        }
        // Nothing was made, nor locked, where a link points.
        EXPECT_EQ(fs::exists(elsewhere), wasElsewhere);
        if (wasElsewhere) {
            const int fd = ::open(elsewhere.c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            ::close(fd);
        }
        if (readOnly) {
            // The file really could not be opened for writing.
            EXPECT_LT(::open((data.path() / DataFolderLock::kFileName).c_str(), O_RDWR | O_CLOEXEC), 0);
            readOnly.reset();
        }
    }
}

}  // namespace
}  // namespace hl
