// StoryScenarioGame: the served game with the steps the story scenarios share: launching a
// story the way the wait room does (the launch descriptor, then the story scene), tapping the
// page, and tapping through the end panels.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/image/Image.h"
#include "engine/ui/UISystem.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/StorySceneManager.h"
#include "tests/support/ServedGame.h"

namespace hl::test {

class StoryScenarioGame : public ServedGame {
protected:
    using eScene = CommonDefine::eScene;
    using eScriptType = CommonDefine::eScriptType;

    StoryData& Story() { return *DataManager::Get().storyData; }
    // The wait room with the bundles loaded, past the start-up screens.
    [[nodiscard]] bool ReachWaitRoom() {
        return PassedSteps([&] {
            ASSERT_TRUE(ReachScene("Scene_Permission"));
            ASSERT_TRUE(LoadBundles());
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(ReachScene("Scene_WaitRoom"));
        });
    }
    StorySceneManager& Player() { return *StorySceneManager::FindInstance(); }
    // The wait room's start button for a row of the episode list: its saved branch or main file.
    [[nodiscard]] bool LaunchRow(size_t index) {
        return PassedSteps([&] {
            const auto rows = XmlParser::Read<StoryInfo>("Datas/" + GameLanguageFolder() + "/EpisodeStoryInfo");
            ASSERT_LT(index, rows.size());
            const StoryInfo& row = rows[index];
            const eScriptType type = ParseEnumOr(row.StoryType, eScriptType::Episode);
            ASSERT_TRUE(Launch(type, StoryPaths::LaunchPath(type, row), CommonDefine::eStoryInfoType::EpisodeStoryInfo, row));
        });
    }
    // The row at the episode counter.
    void LaunchEpisode() { ASSERT_TRUE(LaunchRow(static_cast<size_t>(std::stoi(Story().GetCurEpisodeNum())))); }
    [[nodiscard]] bool Launch(eScriptType type, const std::string& path, CommonDefine::eStoryInfoType infoType, const StoryInfo& row) {
        return PassedSteps([&] {
            Story().SetStoryResourceData(type, path, infoType, row);
            ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(eScene::Scene_Story, true));
            ASSERT_TRUE(ReachScene("Scene_Story"));
            game->RunFrames(2);
        });
    }
    int Page() { return Player().storyDataMng->curPageIndex(); }
    [[nodiscard]] bool TapPage() {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap("Scene_Story/NextBtn"));
        });
    }
    [[nodiscard]] bool TapUntilPage(int page) {
        return PassedSteps([&] {
            for (int guard = 0; Page() < page && guard < 40; ++guard) ASSERT_TRUE(TapPage());
            ASSERT_EQ(Page(), page);
        });
    }
};

// A story scenario played in each shipped language: its screenshots carry the language's
// suffix, and the rendered screen is read for what stands where.
struct ScenarioLanguage {
    const char* device;
    const char* suffix;
};
class LanguageScenario : public StoryScenarioGame, public ::testing::WithParamInterface<ScenarioLanguage> {
protected:
    std::string Named(const std::string& name) { return name + "_" + GetParam().suffix + ".png"; }
    Image Screen() {
        auto img = game->engine().GetService<UISystem>()->RenderScreen();
        EXPECT_TRUE(img.has_value());
        return img ? std::move(*img) : Image{};
    }
};
inline auto ShippedLanguages() {
    return ::testing::Values(ScenarioLanguage{"en", "en"}, ScenarioLanguage{"zh-TW", "tw"});
}
inline std::string LanguageName(const ::testing::TestParamInfo<ScenarioLanguage>& i) { return i.param.suffix; }

}  // namespace hl::test
