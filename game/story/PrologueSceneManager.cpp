// PrologueSceneManager: the prologue's launch.
#include "game/story/PrologueSceneManager.h"

#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ScriptData.h"
#include "game/story/StorySceneManager.h"

namespace hl {

// Not the common start: the prologue scene is only a way into the story scene.
void PrologueSceneManager::SceneEnable() { GoStoryPage(); }

// Only StoryType is filled in; the other fields of the row keep the defaults of StoryInfo.
StoryInfo PrologueSceneManager::GetCurStoryInfo() {
    StoryInfo row;
    row.StoryType = "Prologue";
    return row;
}

void PrologueSceneManager::GoStoryPage() {
    // The pattern has the single slot {0}, the language folder, which here comes from Global_Base.
    const std::string path = SaveText::Format(StoryPaths::PROLOGUE, {Global_Base::GetLanguageFileString_B()});
    // Without the store or its story model no script is set, yet the scene change below still
    // starts.
    if (DataManager* data = DataManager::Find(); data && data->storyData)
        data->storyData->SetStoryResourceData(CommonDefine::eScriptType::Prologue, path,
                                              CommonDefine::eStoryInfoType::SpecialEpisodeStoryInfo, GetCurStoryInfo());
    // Started last, so the script and its row are in place before the story scene can open.
    StartStep(ChangeToStory());
}

Step PrologueSceneManager::ChangeToStory() {
    co_await WaitUntil{SceneSwitcherSettled};
    // Looked up only after the wait, because the root may have gone in the meantime; then no
    // change is requested.
    if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(eScene::Scene_Story, true);
}

}  // namespace hl
