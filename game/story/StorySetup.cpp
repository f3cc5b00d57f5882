// StorySetup: the story scenes; the prologue and the mini-stories keep their back entry.
#include "game/story/StorySetup.h"

#include "game/GameCatalog.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/PrologueSceneManager.h"
#include "game/story/StorySceneManager.h"

namespace hl {

using CommonDefine::eScene;

void InstallStory(GameCatalog& catalog) {
    catalog.AddControllerScene<PrologueSceneManager>({eScene::Scene_Prologue, true, false, eScene::Scene_WaitRoom});
    catalog.AddControllerScene<StorySceneManager>({eScene::Scene_Story, false, false});
    catalog.AddControllerScene<MiniStorySceneManager>({eScene::Scene_MiniStory, true, false});
}

}  // namespace hl
