// Files the game writes under a temporary name and then renames: a link planted at that name
// (to a file outside the data folder, or to one not there yet) is replaced, never written
// through, by every writer that uses one.
#include "engine/storage/SafeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/bundles/BundleCacheIndex.h"
#include "engine/platform/ServiceResultQueue.h"
#include "engine/platform/StandInCloudSave.h"
#include "engine/platform/StandInSupport.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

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
         [](const fs::path& data) {
             test::TestGame game;
             StandInCloudSave cloud(ServiceResultQueue::For(game.engine()), data / "cloud");
             cloud.SignIn(nullptr);
             game.RunFrames(1);
             bool saved = false;
             cloud.Save("Save1", {'n', 'e', 'w'}, "d", {}, [&](bool ok, const std::string&) { saved = ok; });
             game.RunFrames(1);
             EXPECT_TRUE(saved);
         }},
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
