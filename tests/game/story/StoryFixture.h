// StoryFixture: the booted game on a copy of the sample content, with scripts the test writes
// itself, launched into the story scene as the wait room launches an episode.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/looks/LookTemplates.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StorySelectionManager.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

// Boots the game on a temporary content copy, brings it to the wait room, and gives tests the
// steps of a player: launch a script, close its cover, turn pages, pick a line. Scripts have to be
// written before they are launched, and the helpers that reach the player need the story scene
// running. Helpers that can fail return a bool, so a test can stop at the failed step. Progress is
// read back from the player's stage and cursor or from the saved data.
class StoryFixture : public ::testing::Test {
protected:
    using eScriptType = CommonDefine::eScriptType;

    void SetUp() override {
        booted = BootOnContentCopy(content);
        ASSERT_TRUE(booted->RunUntilScene("Scene_BrandCover"));
        // The change is asked for once the brand cover is up. A failed assert here is fatal, so
        // the test body does not run on a half-started game.
        ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
        ASSERT_TRUE(booted->RunUntilScene("Scene_WaitRoom"));
    }

    // One <ScriptData .../> element per entry, written as content "Datas/EN/<rel>".
    void WriteScript(const std::string& rel, const std::vector<std::string>& pages) {
        // rel carries no extension: "Episode/Hint" becomes Datas/EN/Episode/Hint.xml.
        const auto file = content.path() / "Datas" / "EN" / (rel + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ScriptDataList>\n";
        // Each entry is pasted in as raw attributes without escaping, so the caller must write
        // valid XML.
        for (const auto& p : pages) out << "  <ScriptData " << p << "/>\n";
        out << "</ScriptDataList>\n";
    }
    static StoryInfo Row(const std::string& type, const std::string& num, const std::string& key) {
        StoryInfo row;
        row.StoryType = type;
        row.StoryNum = num;
        row.StoryKey = key;
        row.Title = "Test";
        return row;
    }
    // Launches the file and waits on the cover (or the first page when the type shows none).
    [[nodiscard]] bool Launch(eScriptType type, const std::string& path, const StoryInfo& row) {
        return PassedSteps([&] {
            // The script is chosen before the scene change, so that the story scene finds it when
            // it starts.
            Story().SetStoryResourceData(type, path, CommonDefine::eStoryInfoType::EpisodeStoryInfo, row);
            ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_Story, true));
            ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
            Run(2);
        });
    }
    [[nodiscard]] bool LaunchEpisode(const std::string& name, const std::string& key = "Test_1") {
        return PassedSteps([&] {
            // The name is the one given to WriteScript after "Episode/", again without the
            // extension.
            ASSERT_TRUE(Launch(eScriptType::Episode, "Datas/EN/Episode/" + name, Row("Episode", "1", key)));
        });
    }
    void CloseCover() {
        // Some script types show no cover, so closing is skipped when none is up.
        if (Player().isOnCoverPage) Player().coverMng->OnClose();
        Run(2);
    }
    void Next() {
        Player().OnNextEpisodePageBtn(false, -1);
        Run(1);
    }
    [[nodiscard]] bool Pick(int line) {
        return PassedSteps([&] {
            auto& lines = Player().selectionMng->m_SelectionObjList;
            // A negative line turns into a huge unsigned value and fails this check too, so the
            // access below stays in range.
            ASSERT_LT(static_cast<size_t>(line), lines.size());
            lines[static_cast<size_t>(line)]->OnSelectSelection();
            Run(1);
        });
    }
    void Run(int frames) { booted->game().RunFrames(frames); }
    bool BackInWaitRoom() { return booted->RunUntilScene("Scene_WaitRoom", 5); }

    StoryData& Story() { return *DataManager::Get().storyData; }
    // Dereferenced unchecked: use this, and the cursor, page and stage helpers built on it, only
    // while the story scene exists.
    StorySceneManager& Player() { return *StorySceneManager::FindInstance(); }
    StoryDataManager& Cursor() { return *Player().storyDataMng; }
    int Page() { return Cursor().curPageIndex(); }
    const StageModel& Stage() { return Player().stage; }
    // A key that was never saved reads as "absent", which lets tests tell it from an empty value.
    std::string Stored(const std::string& key) { return DataManager::Get().GetData(key, "absent"); }
    RGoodsManager& Goods() { return *booted->root()->goodsManager; }

    // Declared before the game because members are destroyed in reverse order: the game goes
    // first, then the folder it runs on.
    TempDir content;
    std::unique_ptr<BootedGame> booted;
};

}  // namespace hl::test
