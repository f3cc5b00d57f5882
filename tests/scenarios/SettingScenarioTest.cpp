// The settings from the title, in-process against the local web services and by taps only:
// volumes, vibration and the name are changed, kept when the popup is opened again, and
// still there after a restart.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Collider.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/hub/SettingPopup.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/ServedGame.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

// Ends in a slash, so a widget's path below the window can be added directly.
constexpr const char* kWindow = "GameBase/PopupRoot/SettingPopup/Window/";

// The server and the data folder live as long as the test, while the game is rebuilt by each
// BootToTitle. What a second boot still shows must therefore have been kept outside the first game
// object.
class SettingScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        // The guest is written into the data folder before any game is booted on it.
        ASSERT_TRUE(SeedAdFreeGuest(data.path()));
    }

    [[nodiscard]] bool BootToTitle() {
        return PassedSteps([&] {
            // The old game is destroyed before the new one is built. Assigning alone would build
            // the second while the first was still alive on the same data folder.
            game.reset();
            game = BootServedGame(server, data.path());
            // With the null backend no sound device is needed, yet the category volumes can still
            // be read back in ExpectKept.
            AudioSystem::Install(game->engine(), std::make_unique<NullAudioBackend>());
            ASSERT_TRUE(ReachServedScene(*game, "Scene_Intro"));
            ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
            ASSERT_TRUE(ReachServedScene(*game, "Scene_Main"));
        });
    }
    SettingPopup* OpenSettings() {
        EXPECT_TRUE(game->Tap("Main/SettingBtn"));
        game->RunFrames(60);  // the open animation is over
        // Null when nothing, or a popup of another type, is in front, so callers check the result
        // before using it.
        return dynamic_cast<SettingPopup*>(GameBase::FindInstance()->popupManager->CurPopup());
    }
    // A press and a release at a share of a slider's track.
    [[nodiscard]] bool TapAlong(const std::string& path, float share) {
        return PassedSteps([&] {
            GameObject* slider = game->Find(path);
            ASSERT_TRUE(slider);
            Rect r = slider->GetComponent<Collider>()->WorldRect();
            // The share runs from the left edge at half height: on a track that starts at 100 and
            // is 400 wide, 0.75 presses at 400.
            Vec2 at{r.x + share * r.w, r.y + r.h / 2};
            for (auto type : {PointerEvent::Type::Down, PointerEvent::Type::Up}) {
                game->engine().input().PushPointer({type, at});
                // A frame runs after each event, so the press is handled before the release
                // arrives.
                game->RunFrames(1);
            }
        });
    }
    [[nodiscard]] bool TapIn(const std::string& rest) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap(kWindow + rest)) << rest;
        });
    }
    [[nodiscard]] bool AnswerPopup(const char* method) { return AnswerFrontPopup(*game, method); }
    // What the popup and the sound show of the changed settings.
    void ExpectKept(SettingPopup& pop) {
        // Entry 0 is the music slider and entry 1 the effects slider, matching the shares tapped
        // in the test.
        EXPECT_FLOAT_EQ(pop.volumeSlider[0]->value(), 0.f);
        EXPECT_FLOAT_EQ(pop.volumeSlider[1]->value(), 0.75f);
        EXPECT_EQ(pop.BGMThumb->spriteName(), SettingPopup::ZERO_THUMB);
        EXPECT_EQ(pop.SFXThumb->spriteName(), SettingPopup::NORMAL_THUMB);
        // The switch is a pair of units, and both are checked: the first must be off and the
        // second on.
        EXPECT_FALSE(pop.viberateToggle->toggleUnitArr[0]->GetToggleValue());
        EXPECT_TRUE(pop.viberateToggle->toggleUnitArr[1]->GetToggleValue());
        auto* form = pop.m_ChangeName_En->GetComponent<SettingNameChanger>();
        EXPECT_EQ(form->famNameDefalutLabel->text(), "Kim");
        EXPECT_EQ(form->lastNameDefaultLabel->text(), "Yuna");
        AudioSystem& audio = *AudioSystem::Find();
        EXPECT_FLOAT_EQ(audio.GetCategoryVolume(AudioSystem::kMusic), 0.f);
        EXPECT_FLOAT_EQ(audio.GetCategoryVolume(AudioSystem::kSfx), 0.75f);
    }

    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir()}};
    TempDir data;
    std::unique_ptr<TestGame> game;
};

TEST_F(SettingScenario, ChangedSettingsAreKeptOnReopeningAndAfterARestart) {
    ASSERT_TRUE(BootToTitle());
    SettingPopup* pop = OpenSettings();
    ASSERT_TRUE(pop);
    // Share 0 lands on the very edge of the track and has to give a volume of exactly 0, which
    // also changes the thumb's picture.
    ASSERT_TRUE(TapAlong(kWindow + std::string("BGMSlider"), 0));
    ASSERT_TRUE(TapAlong(kWindow + std::string("SFXSlider"), 0.75f));
    ASSERT_TRUE(TapIn("VibrateSwitch"));
    ASSERT_TRUE(TapIn("ChangeName_En/NameInput"));
    game->TypeText("Yuna");
    ASSERT_TRUE(TapIn("ChangeName_En/FamNameInput"));
    game->TypeText("Kim");
    ASSERT_TRUE(TapIn("ChangeName_En/OkBtn"));
    ASSERT_TRUE(AnswerPopup("OnOK"));  // the confirmation
    ASSERT_TRUE(AnswerPopup("OnOK"));  // the name was changed
    ASSERT_TRUE(TapIn("CloseBtn"));
    game->RunFrames(2);
    // The popup must really be gone; otherwise the next look could be at the same open popup and
    // prove nothing about reopening.
    ASSERT_EQ(GameBase::FindInstance()->popupManager->CurPopup(), nullptr);

    pop = OpenSettings();
    ASSERT_TRUE(pop);
    ExpectKept(*pop);
    ASSERT_TRUE(TapIn("CloseBtn"));

    // This boot destroys the game that owned the popup, so the old pointer must not be used again
    // until OpenSettings has given a new one.
    ASSERT_TRUE(BootToTitle());
    // The names are read straight from the store first, which tells a name that was not saved from
    // one that was saved but not shown.
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_FAM_NAME, ""), "Kim");
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_LAST_NAME, ""), "Yuna");
    pop = OpenSettings();
    ASSERT_TRUE(pop);
    ExpectKept(*pop);
}

}  // namespace
}  // namespace hl::test
