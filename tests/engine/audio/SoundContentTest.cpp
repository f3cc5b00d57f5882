// The shipped sounds: every listed audio id has its file, the SDL_mixer backend plays them on
// a device-less driver, and the files are what the generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Compares the sounds in the source content folder with the list that names them, the game code
// that plays them, the generator and a real mixer backend. ListedIds supplies the ids to the first
// two comparisons: it takes the first word of each line and passes over blank lines and those
// starting with #. A list that cannot be opened gives no ids instead of an error, so a caller has
// to check for an empty result.
std::vector<std::string> ListedIds() {
    std::ifstream in(test::SourceContentDir() / "Sounds" / "SoundList.txt");
    std::vector<std::string> ids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        std::string id;
        ss >> id;
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

TEST(SoundContentTest, EveryListedIdNamesAWaveFile) {
    auto ids = ListedIds();
    // Without this an unreadable list would pass, as the loop would have nothing to check.
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "effect_popup"), ids.end());
    test::LogCapture log;
    AudioSystem audio(nullptr, test::SourceContentDir());
    for (const auto& id : ids) {
        auto file = audio.ResolveSound(id);
        ASSERT_TRUE(file) << id;
        std::ifstream in(*file, std::ios::binary);
        // A RIFF file has its form type at bytes 8 to 11, after the four byte size. The zeros make
        // a file that is too short fail the comparison instead of comparing stray memory.
        char head[12] = {};
        in.read(head, sizeof head);
        EXPECT_EQ(std::string(head, 4), "RIFF") << id;
        EXPECT_EQ(std::string(head + 8, 4), "WAVE") << id;
    }
}

// Ids the game's code plays by name, not from a table, must be shipped too, or the log warns
// of a missing sound every time one plays.
TEST(SoundContentTest, EveryIdTheCodeNamesIsListed) {
    auto listed = ListedIds();
    std::set<std::string> have(listed.begin(), listed.end());
    // PlayMusic("bgm_title") gives bgm_title as the second group. Only an id written as a literal
    // right after the bracket matches; one held in a variable is not seen.
    const std::regex play(R"re(Play(SFX|BGM|Music|Effect)\("([A-Za-z0-9_]+)")re");
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HL_SOURCE_DIR "/game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator it(text.begin(), text.end(), play), end; it != end; ++it, ++named)
            EXPECT_TRUE(have.count((*it)[2])) << (*it)[2] << " in " << entry.path().filename();
    }
    // Guards against a pattern or folder that no longer matches anything, which would let the loop
    // pass unused.
    EXPECT_GT(named, 0);
}

TEST(SoundContentTest, ShippedFilesAreWhatTheGeneratorWrites) {
    std::filesystem::path tool = std::filesystem::path(HL_BINARY_DIR) / "tools" / "soundgen" / "soundgen";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "soundgen is not built";
    auto dir = test::SourceContentDir() / "Sounds";
    // The single quotes keep a path with spaces as one argument for the shell.
    std::string cmd = "'" + tool.string() + "' --check '" + (dir / "SoundList.txt").string() + "' '" + dir.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(SdlMixerBackendTest, PlaysWithoutADeviceAndNeverFails) {
    // Must come before Open, since SDL chooses its driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device in tests
    test::LogCapture log;
    auto backend = SdlMixerAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "SDL audio cannot open here";
    auto file = test::SourceContentDir() / "Sounds" / "effect_popup.wav";
    backend->PlayEffect("effect_popup", file, 1);
    backend->SetEffectsVolume(0.5f);
    int a = backend->StartMusic("effect_popup", file, 1);
    // The same file started twice must get a handle and a channel of its own, so that two pieces
    // can sound together.
    int b = backend->StartMusic("effect_popup", file, 0.5f);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_NE(backend->ChannelOf(a), backend->ChannelOf(b));
    backend->SetMusicVolume(a, 0.2f);
    backend->StopMusic(a);
    EXPECT_EQ(backend->ChannelOf(a), -1);
    backend->StopMusic(a);  // twice is harmless
    // 0 is the handle for music that could not start, which is why real handles are checked to be
    // above it.
    EXPECT_EQ(backend->StartMusic("nope", "/nonexistent/nope.wav", 1), 0);
    EXPECT_TRUE(log.Contains("cannot be played"));
}

}  // namespace
}  // namespace hl
