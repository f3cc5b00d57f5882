// Tests of the sound front: music without restarts, saved volumes and the vibration switch.
#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "game/framework/furniture/SoundManager.h"
#include "tests/game/framework/PopupTestSupport.h"

namespace hl {
namespace {

// Drives the sound front in a booted game and checks it from three sides: what the recording
// backend in g.audio received, the category volumes of AudioSystem, and the texts in the
// preference store. Preferences written before Boot() act as an earlier session's save, because
// the volumes are applied during start-up.
class SoundTest : public ::testing::Test {
protected:
    SoundManager& sound() { return *g.root().soundManager; }
    AudioSystem& audio() { return *AudioSystem::Find(); }
    PreferenceStore& prefs() { return g.engine().preferences(); }
    test::PopupGame g;
};

TEST_F(SoundTest, MusicIsNotRestartedAndAnEmptyIdKeepsIt) {
    ASSERT_TRUE(g.Boot());
    sound().PlayBGM("bgm_a");
    sound().PlayBGM("bgm_a");
    sound().PlayBGM("");
    // Three calls leave one started piece: the second id equals the current one and the third is
    // empty.
    EXPECT_EQ(g.audio->music.size(), 1u);
    EXPECT_EQ(sound().curBGM(), "bgm_a");
    sound().PlayBGM("bgm_b");
    // The music list counts the pieces started, this one those still playing, so bgm_a must have
    // stopped when bgm_b began.
    ASSERT_EQ(g.audio->PlayingMusic().size(), 1u);
    EXPECT_EQ(g.audio->PlayingMusic()[0]->id, "bgm_b");
    EXPECT_FLOAT_EQ(g.audio->PlayingMusic()[0]->volume, 1.f);
    // A piece that cannot play leaves the old one on.
    sound().PlayBGM("bgm_missing");
    EXPECT_EQ(sound().curBGM(), "bgm_b");
    sound().PlaySFX("effect_custom");
    EXPECT_EQ(g.audio->EffectIds().back(), "effect_custom");
}

TEST_F(SoundTest, AFreshSaveHasFullVolumesAndVibration) {
    ASSERT_TRUE(g.Boot());
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume(AudioSystem::kMusic), 1.f);
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume(AudioSystem::kSfx), 1.f);
    sound().DoVibrate();
    EXPECT_EQ(g.audio->vibrations, 1);
}

TEST_F(SoundTest, VolumesAreSavedAsTextAndAppliedAtStart) {
    prefs().SetString("BgmVolume", "0.25");
    prefs().SetString("SfxVolume", "0.5");
    ASSERT_TRUE(g.Boot());
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume(AudioSystem::kMusic), 0.25f);
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume(AudioSystem::kSfx), 0.5f);
    sound().PlayBGM("bgm_a");
    // The piece is already playing at 0.25, so the new volume has to reach it as well as the
    // category and the save.
    sound().SetBGMVolume(0);
    EXPECT_EQ(prefs().GetString("BgmVolume"), "0");
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume(AudioSystem::kMusic), 0.f);
    EXPECT_FLOAT_EQ(g.audio->PlayingMusic()[0]->volume, 0.f);
    sound().SetSFXVolume(0.75f);
    EXPECT_EQ(prefs().GetString("SfxVolume"), "0.75");
    EXPECT_FLOAT_EQ(g.audio->effectsVolume, 0.75f);
}

TEST_F(SoundTest, VibrationFollowsTheSavedSwitch) {
    ASSERT_TRUE(g.Boot());
    sound().SetVibrate(false);
    // The switch is saved as the text "False", capital included.
    EXPECT_EQ(prefs().GetString("VibrateState"), "False");
    sound().DoVibrate();
    EXPECT_EQ(g.audio->vibrations, 0);
    sound().SetVibrate(true);
    sound().DoVibrate();
    EXPECT_EQ(g.audio->vibrations, 1);
}

}  // namespace
}  // namespace hl
