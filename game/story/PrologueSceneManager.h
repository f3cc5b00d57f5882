// PrologueSceneManager: the controller of the prologue scene, which only launches the prologue
// script in the story scene.
//
// Rules: switching on skips the common scene start (no current scene, no back entry, no fade,
// no music, no top bar), so the scene never shows in the back history. The launch descriptor is
// set at once; the change to the story scene waits until the change that brought this scene in
// has finished, since the switcher takes no request before that.
#pragma once
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class PrologueSceneManager : public Singleton<PrologueSceneManager, RSceneController> {
public:
    void SceneEnable() override;
    void GoStoryPage();
    static StoryInfo GetCurStoryInfo();

private:
    Step ChangeToStory();
};

}  // namespace hl
