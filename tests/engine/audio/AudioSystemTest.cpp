// The sound service over the recording backend: the music channel's rules, cross-fades,
// category volumes, effects by id and the ids that name no sound.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Checks the sound service by calling it and then reading what a recording backend noted. Each
// test gets a temporary content folder with three small sound files, a game that runs on it and a
// service installed on that game's engine. Requests go through the audio pointer, and their effect
// is read through rec as voices, volumes, effects and vibrations. Fades move when a test advances
// the game's clock, so a test must call Advance before it looks at a fade's later state.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        std::filesystem::create_directories(content.path() / "Sounds");
        std::ofstream(content.path() / "settings.json") << "{}";
        // Four bytes of header are enough for an id to be found, as the recording backend notes
        // calls instead of decoding the file.
        for (const char* id : {"bgm_title", "bgm_room", "effect_popup"})
            std::ofstream(content.path() / "Sounds" / (std::string(id) + ".wav")) << "RIFF";
        test::TestGameOptions o;
        o.contentDir = content.path();
        game = std::make_unique<test::TestGame>(o);
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move below, which leaves the unique_ptr empty.
        rec = backend.get();
        audio = &AudioSystem::Install(game->engine(), std::move(backend));
    }
    // Voices are indexed in the order they started and stay in the list once stopped. A wrong
    // index throws from at() instead of reading past the end.
    const NullAudioBackend::MusicVoice& Voice(size_t i) const { return rec->music.at(i); }

    // Declared before the game so that it is destroyed after it: the folder outlasts the game that
    // uses it.
    test::TempDir content;
    std::unique_ptr<test::TestGame> game;
    NullAudioBackend* rec = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSystemTest, MusicStartsOncePerIdAndANewIdReplacesTheOld) {
    EXPECT_EQ(AudioSystem::Find(), audio);
    EXPECT_TRUE(audio->PlayMusic("bgm_title"));
    game->Advance(1);
    EXPECT_FALSE(audio->PlayMusic("bgm_title"));  // neither restarted nor interrupted
    EXPECT_FALSE(audio->PlayMusic(""));
    ASSERT_EQ(rec->music.size(), 1u);
    EXPECT_FALSE(Voice(0).stopped);
    EXPECT_FLOAT_EQ(Voice(0).volume, 1);

    EXPECT_TRUE(audio->PlayMusic("bgm_room"));
    EXPECT_EQ(audio->CurrentMusic(), "bgm_room");
    EXPECT_TRUE(Voice(0).stopped);
    ASSERT_EQ(rec->PlayingMusic().size(), 1u);
    EXPECT_EQ(rec->PlayingMusic()[0]->id, "bgm_room");

    // A piece that cannot play leaves the old one going.
    EXPECT_FALSE(audio->PlayMusic("bgm_missing"));
    // Asked for twice so that the count below proves the warning is logged once per id.
    EXPECT_FALSE(audio->PlayMusic("bgm_missing"));
    EXPECT_EQ(audio->CurrentMusic(), "bgm_room");
    EXPECT_EQ(game->log().Count("No sound for audio id bgm_missing"), 1);

    // Back to an earlier piece: a new voice from its beginning.
    EXPECT_TRUE(audio->PlayMusic("bgm_title"));
    // Title, room and title again make three voices; the repeated, empty and missing requests
    // started none.
    EXPECT_EQ(rec->music.size(), 3u);
    audio->StopMusic();
    EXPECT_TRUE(rec->PlayingMusic().empty());
    EXPECT_EQ(audio->CurrentMusic(), "");
    EXPECT_FALSE(audio->IsMusicPlaying());

    // The log tells what plays, for a machine without a sound card.
    std::vector<std::string> music;
    for (const auto& [level, line] : game->log().lines())
        if (line.starts_with("Music ")) music.push_back(line);
    // The old piece's stop is logged before the new one's start, and refused requests leave no
    // line.
    EXPECT_EQ(music, (std::vector<std::string>{"Music plays: bgm_title", "Music stops: bgm_title",
                                               "Music plays: bgm_room", "Music stops: bgm_room",
                                               "Music plays: bgm_title", "Music stops: bgm_title"}));
}

TEST_F(AudioSystemTest, CrossFadeMovesWithTheFrameClock) {
    audio->SetCategoryVolume(AudioSystem::kMusic, 0.5f);
    audio->PlayMusic("bgm_title");
    audio->PlayMusic("bgm_room", 1.0f);
    EXPECT_EQ(audio->CurrentMusic(), "bgm_room");
    EXPECT_FLOAT_EQ(Voice(1).volume, 0);
    game->Advance(0.5);
    // Halfway through a one second fade each piece is at half of the 0.5 category volume, so 0.25.
    // The tolerance allows for the clock moving in whole frames.
    EXPECT_NEAR(Voice(0).volume, 0.25f, 0.01f);
    EXPECT_NEAR(Voice(1).volume, 0.25f, 0.01f);
    EXPECT_FALSE(Voice(0).stopped);
    // 1.1 seconds in all, past the end of the fade: the old voice is stopped and the new one has
    // the full category volume.
    game->Advance(0.6);
    EXPECT_TRUE(Voice(0).stopped);
    EXPECT_FLOAT_EQ(Voice(1).volume, 0.5f);

    // A cut during a fade leaves only the new piece.
    audio->PlayMusic("bgm_title", 2.0f);
    game->Advance(0.5);
    // With no fade time given, both the outgoing bgm_room and the half risen bgm_title must stop
    // at once.
    audio->PlayMusic("effect_popup");
    ASSERT_EQ(rec->PlayingMusic().size(), 1u);
    EXPECT_EQ(rec->PlayingMusic()[0]->id, "effect_popup");
}

TEST_F(AudioSystemTest, CategoryVolumesAreClampedAndReachWhatPlays) {
    audio->PlayMusic("bgm_title");
    struct Case {
        const char* category;
        float set, expected;
    };
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through; it must come out as 0. The last Music row leaves that volume at 0, which the end of
    // the test relies on.
    const Case cases[] = {{"Music", 0.3f, 0.3f}, {"Music", -1, 0},   {"Music", 2, 1},    {"Music", NAN, 0},
                          {"SFX", 0.6f, 0.6f},   {"SFX", 1.5f, 1.f}, {"SFX", 0.f, 0.f}};
    for (const auto& c : cases) {
        audio->SetCategoryVolume(c.category, c.set);
        EXPECT_FLOAT_EQ(audio->GetCategoryVolume(c.category), c.expected) << c.category << " " << c.set;
        if (std::string(c.category) == "Music") EXPECT_FLOAT_EQ(Voice(0).volume, c.expected);
        else EXPECT_FLOAT_EQ(rec->effectsVolume, c.expected);
    }
    // An unknown category is logged and leaves the others as they were.
    audio->SetCategoryVolume("Voice", 0.5f);
    EXPECT_TRUE(game->log().Contains("No audio category Voice"));
    EXPECT_FLOAT_EQ(audio->GetCategoryVolume("Music"), 0);
}

TEST_F(AudioSystemTest, EffectsPlayByIdAndBadIdsPlayNothing) {
    audio->SetCategoryVolume(AudioSystem::kSfx, 0.5f);
    audio->PlaySound("effect_popup");
    audio->PlaySound("effect_popup", 0.25f);
    audio->PlaySound("");
    audio->PlaySound("effect_none");
    audio->PlaySound("effect_none");
    audio->PlaySound("../settings");
    audio->PlaySound("/etc/passwd");
    ASSERT_EQ(rec->EffectIds(), (std::vector<std::string>{"effect_popup", "effect_popup"}));
    EXPECT_FLOAT_EQ(rec->effects[0].effectsVolume, 0.5f);
    // The effect's own volume is passed on unscaled, 0.25 and not 0.125, because the category
    // volume travels separately.
    EXPECT_FLOAT_EQ(rec->effects[1].volume, 0.25f);
    EXPECT_EQ(game->log().Count("No sound for audio id effect_none"), 1);
    EXPECT_TRUE(game->log().Contains("No sound for audio id ../settings"));
    audio->Vibrate();
    EXPECT_EQ(rec->vibrations, 1);
}

TEST(AudioBackendChoiceTest, HeadlessRunsGetTheRecordingBackend) {
    Settings s;
    s.Set("app.headless", "true");
    EXPECT_STREQ(AudioSystem::CreateBackend(s)->name(), "null");
}

}  // namespace
}  // namespace hl
