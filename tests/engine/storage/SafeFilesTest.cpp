// Files the game writes under a temporary name and then renames: a link planted at that name
// (to a file outside the data folder, or to one not there yet) is replaced, never written
// through, by every writer that uses one.
#include "engine/storage/SafeFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/bundles/BundleCacheIndex.h"
#include "engine/platform/ServiceResultQueue.h"
#include "engine/platform/StandInCloudSave.h"
#include "engine/platform/StandInSupport.h"
#include "tests/support/SyncLog.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// Cloud saves it is signed in to, written through the stand-in as the game writes them.
bool SaveToCloud(const fs::path& folder, const std::string& name) {
    test::TestGame game;
    StandInCloudSave cloud(ServiceResultQueue::For(game.engine()), folder);
    cloud.SignIn(nullptr);
    game.RunFrames(1);
    bool saved = false;
    cloud.Save(name, {'n', 'e', 'w'}, "d", {'p'}, [&](bool ok, const std::string&) { saved = ok; });
    game.RunFrames(1);
    return saved;
}

std::string TextOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SafeFiles, ALinkAtATemporaryNameIsReplacedNeverWrittenThrough) {
    struct Writer {
        const char* name;
        fs::path temp, file;  // in the data folder
        std::function<void(const fs::path& data)> write;
    };
    const Writer writers[] = {
        {"the helper itself", "notes.txt.tmp", "notes.txt",
         [](const fs::path& data) {
             const std::string text = "new";
             EXPECT_FALSE(ReplaceFile(data / "notes.txt", data / "notes.txt.tmp", text.data(), text.size()));
         }},
        {"the bundle cache's index", "index.json.tmp", "index.json",
         [](const fs::path& data) {
             BundleCacheIndex index(data / "index.json");
             index.Put({"http://127.0.0.1/AOS/bg", 3, 7, 9, true});
             EXPECT_TRUE(index.Save());
         }},
        {"a stand-in's file", "outbox/post.txt.tmp", "outbox/post.txt",
         [](const fs::path& data) { EXPECT_TRUE(local::WriteFileAtomically(data / "outbox/post.txt", "new", 3)); }},
        {"the cloud folder", "cloud/Save1.data.tmp", "cloud/Save1.data",
         [](const fs::path& data) { EXPECT_TRUE(SaveToCloud(data / "cloud", "Save1")); }},
    };
    struct Plant {
        const char* name;
        bool targetThere;
    };
    const Plant plants[] = {{"a link to a file outside", true}, {"a link to a file not there yet", false}};
    for (const Writer& w : writers) {
        for (const Plant& p : plants) {
            SCOPED_TRACE(std::string(w.name) + ", " + p.name);
            test::TempDir data, outside;
            const fs::path victim = outside.path() / "victim.png";
            if (p.targetThere) std::ofstream(victim, std::ios::binary) << "keep";
            fs::create_directories((data.path() / w.temp).parent_path());
            fs::create_symlink(victim, data.path() / w.temp);

            w.write(data.path());

            if (p.targetThere)
                EXPECT_EQ(TextOf(victim), "keep");
            else
                EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(data.path() / w.temp)));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.path() / w.file)));
            EXPECT_FALSE(TextOf(data.path() / w.file).empty());
        }
    }
}

// What the player owns or a start needs is on the disk before it takes the old file's name,
// and the name is on the disk after: else a power cut right after the rename may leave the name
// on an empty file, or on the old one after the game went on from the new.
TEST(SafeFiles, FilesKeptThroughAPowerCutAreSyncedAroundTheirRename) {
    struct Writer {
        const char* name;
        std::vector<fs::path> files;  // in the data folder, each replaced
        std::function<void(const fs::path& data)> write;
    };
    const Writer writers[] = {
        {"the helper itself", {"notes.txt"},
         [](const fs::path& data) {
             EXPECT_FALSE(ReplaceFile(data / "notes.txt", "new", 3, Keep::ThroughPowerCut));
         }},
        {"the bundle cache's index", {"index.json"},
         [](const fs::path& data) {
             BundleCacheIndex index(data / "index.json");
             index.Put({"http://127.0.0.1/AOS/bg", 3, 7, 9, true});
             EXPECT_TRUE(index.Save());
         }},
        {"the cloud snapshot", {"cloud/Save1.data", "cloud/Save1.cover.png", "cloud/Save1.json"},
         [](const fs::path& data) { EXPECT_TRUE(SaveToCloud(data / "cloud", "Save1")); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        test::TempDir dir;
        const fs::path data = fs::canonical(dir.path());
        fs::create_directories(data / "cloud");
        std::vector<std::string> lines;
        {
            test::SyncLog log;
            w.write(data);
            lines = log.Lines();
        }
        for (const fs::path& name : w.files) {
            SCOPED_TRACE(name.string());
            const fs::path file = data / name;
            const std::string temp = file.string() + ".tmp";
            auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
            const auto synced = at("sync " + temp), renamed = at("rename " + temp + " " + file.string());
            ASSERT_LT(renamed, std::ssize(lines)) << testing::PrintToString(lines);
            EXPECT_LT(synced, renamed) << "the new file was not synced before the rename";
            const auto folderSynced = std::find(lines.begin() + renamed, lines.end(), "sync " + file.parent_path().string());
            EXPECT_NE(folderSynced, lines.end()) << "the folder was not synced after the rename";
        }
    }
}

// A write that cannot be made whole leaves nothing at the temporary name.
TEST(SafeFiles, AWriteThatFailsLeavesNothingBehind) {
    test::TempDir data;
    // A folder where the file should go: it is not taken away, so nothing is written.
    fs::create_directory(data.path() / "stuck.tmp");
    fs::create_directory(data.path() / "stuck.tmp" / "inside");
    EXPECT_TRUE(ReplaceFile(data.path() / "stuck", data.path() / "stuck.tmp", "x", 1));
    EXPECT_FALSE(fs::exists(data.path() / "stuck"));

    // The rename fails (a folder with something in it stands at the target): the temporary file goes.
    fs::create_directories(data.path() / "full" / "inside");
    EXPECT_TRUE(ReplaceFile(data.path() / "full", data.path() / "full.tmp", "x", 1));
    EXPECT_FALSE(fs::exists(data.path() / "full.tmp"));

}

}  // namespace
}  // namespace hl
