// StorySetup: the story scenes; the prologue and the mini-stories keep their back entry (the
// prologue's launcher never takes it), the story scene is left through the back history to the
// screen that launched it.
#include "game/story/StorySetup.h"

#include "game/framework/root/GameCatalog.h"
#include "game/story/BuyHintUnit.h"
#include "game/story/LikePointCheckPopup.h"
#include "game/framework/testtools/TestPages.h"
#include "game/story/MiniStoryList.h"
#include "game/story/MiniStoryScene.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/PrologueSceneManager.h"
#include "game/story/StoryEnding.h"
#include "game/story/StoryScene.h"
#include "game/story/StorySceneManager.h"

namespace hl {

using CommonDefine::eScene;

void InstallStory(GameCatalog& catalog) {
    catalog.AddControllerScene<PrologueSceneManager>({eScene::Scene_Prologue, true, false, eScene::Scene_WaitRoom});
    catalog.AddControllerScene<StorySceneManager>({eScene::Scene_Story, false, false}, BuildStoryScene);
    catalog.AddControllerScene<MiniStorySceneManager>({eScene::Scene_MiniStory, true, false}, BuildMiniStoryScene);
    // The hub opens the warning; the story scene opens the choice after the ending chain.
    catalog.templates().Register(StoryEndingDissuadePop::kTemplatePath, BuildStoryEndingDissuadePop);
    catalog.templates().Register(StoryEndingSelectPop::kTemplatePath, BuildStoryEndingSelectPop);
    catalog.templates().Register(LikePointCheckPopup::kTemplatePath, BuildLikePointCheckPopup);
    // The wait room places the small figures; the attendance offers the way to the mini stories.
    catalog.templates().Register(MiniStoryCharacterUnit::kTemplatePath, BuildMiniStoryCharacterUnit);
    catalog.templates().Register(MiniStoryAttendCompletePop::kTemplatePath, BuildMiniStoryAttendCompletePop);
    TestPages::Of(catalog.engine()).Add("Mini stories", BuildMiniStoryTestPage);
    // The wait room's hint shop places one row per boy.
    catalog.templates().Register(BuyHintUnit::kTemplatePath, BuildBuyHintUnit);
}

}  // namespace hl
