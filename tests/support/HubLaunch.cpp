/*
 * Takes a running game into the story scene for a date, a spin-off or an album chapter. Each
 * launch finds its row in a story table, works out the script path and passes both to Enter, which
 * stores them in StoryData before it asks for the scene change. A missing row or a refused change
 * is recorded as a test failure and returns false. True means the change was accepted, not that
 * the scene has loaded.
 */
#include "tests/support/HubLaunch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ScriptData.h"

namespace hl::test {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eScriptType = CommonDefine::eScriptType;

// The name joins the pattern before formatting, so {0} is left for the language folder alone.
std::vector<StoryInfo> List(const std::string& name) {
    return XmlParser::Read<StoryInfo>(SaveText::Format("Datas/{0}/" + name, {GameLanguageFolder()}));
}

// The story data goes in first, so it is in place when the change is requested. The info type is
// the same for every launch; only `type` tells them apart.
bool Enter(eScriptType type, const std::string& path, const StoryInfo& row) {
    StoryData& story = *DataManager::Get().storyData;
    story.SetStoryResourceData(type, path, CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, row);
    const bool accepted = GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Story, true);
    EXPECT_TRUE(accepted) << path;
    return accepted;
}
}  // namespace

bool LaunchDateStory(eScriptType dateType, eCharacterType boy) {
    std::optional<StoryInfo> row;
    for (const StoryInfo& r : List("DateEpisodeStoryInfo"))
        if (r.StoryType == EnumName(dateType) && r.StoryKey == EnumName(boy)) {
            // Copied, because the list is a temporary that ends with the loop.
            row = r;
            break;
        }
    if (!row) {
        ADD_FAILURE() << "no date row for " << EnumName(dateType) << " " << EnumName(boy);
        return false;
    }
    StoryData& story = *DataManager::Get().storyData;
    const bool special = dateType == eScriptType::SpecialDate_1 || dateType == eScriptType::SpecialDate_2;
    // Saved only when no ticket is recorded for this row yet, so launching again leaves the record
    // alone.
    if (special && !story.IsAlreadyGetRewardItem(dateType, row->StoryKey, CommonDefine::eGoodsType::GotyaTicket))
        story.SaveScriptGotyaTicket(dateType, row->StoryKey, 1);
    story.SetStoryBoy(boy);
    const std::string branch = story.GetConnectingStory(dateType, row->StoryKey);
    // A branch is used only if it is a connecting path; otherwise the boy's ordinary date script
    // is played.
    const std::string path = !branch.empty() && StoryPaths::IsConnectingPath(branch)
                                 ? branch
                                 : SaveText::Format(StoryPaths::DATE, {SaveText::Name(dateType), SaveText::Name(boy), GameLanguageFolder()});
    return Enter(dateType, path, *row);
}

bool LaunchSpinOffStory(eCharacterType boy, int index) {
    const auto rows = List("SpinOffStory/SpinOffStoryInfo");
    // Rows lie in pairs by boy, so index is 0 or 1: boy value 3 with index 1 gives row 7. A
    // negative sum wraps to a huge number and fails the range check.
    const auto at = static_cast<size_t>(index + 2 * EnumValue(boy));
    if (at >= rows.size()) {
        ADD_FAILURE() << "no spin-off row " << at;
        return false;
    }
    DataManager::Get().storyData->SetStoryBoy(boy);
    const std::string path =
        SaveText::Format(StoryPaths::SPIN_OFF, {SaveText::Name(boy), std::to_string(index), GameLanguageFolder()});
    return Enter(eScriptType::SpinOffStory, path, rows[at]);
}

// The chapter is compared as text, so 1 matches "1" but not "01".
bool LaunchAlbumStory(eScriptType albumType, int chapter, eCharacterType boy) {
    for (const StoryInfo& row : List("AlbumChapterStoryInfoData"))
        if (row.StoryType == EnumName(albumType) && row.StoryNum == std::to_string(chapter) && row.StoryKey == EnumName(boy))
            return Enter(albumType,
                         SaveText::Format(StoryPaths::ALBUM, {SaveText::Name(albumType), std::to_string(chapter), SaveText::Name(boy),
                                                              GameLanguageFolder()}),
                         row);
    ADD_FAILURE() << "no album row for " << EnumName(albumType) << " " << chapter << " " << EnumName(boy);
    return false;
}

}  // namespace hl::test
