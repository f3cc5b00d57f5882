// TestPopup: the tester's panel on the root object: it moves the main episode one row forward
// or back (resetting that episode's resume page) and adds or takes gold and gacha tickets.
//
// Rules: everything acts only in test mode (the root object shows the panel only then, and
// every handler checks again, so a handler bound elsewhere cannot cheat in a normal game).
// The buttons are bound by name in the scene data. Reads the store through the root's models.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class PlayerProgress;

class TestPopup : public ComponentT<TestPopup> {
public:
    std::vector<StoryInfo> storyInfoList;
    Ref<Label> episodeInfoLabel;
    Ref<Label> goldInfoLabel;
    Ref<Label> gotyaInfoLabel;
    Ref<GameObject> testPop;
    Ref<GameObject> testBtn;

    TestPopup();

    void InitData();
    void LoadEpiStory();
    void SetEpisodeInfoLabel(int index);
    void SetGoldInfoLabel();
    void SetGotyaInfoLabel();
    void GoNextStory();
    void GoPrevStory();
    void OnShowTestPop();
    void OnExitBtn();
    void OnAddGoldBtn() { ChangeGoods(true, "500"); }
    void OnSubGoldBtn() { ChangeGoods(true, "-500"); }
    void OnAddGotyaBtn() { ChangeGoods(false, "10"); }
    void OnSubGotyaBtn() { ChangeGoods(false, "-10"); }

protected:
    void OnEnable() override;

private:
    // Stores the episode index and resets the new episode's resume page.
    void MoveStory(int index);
    void ChangeGoods(bool gold, const char* value);
    static PlayerProgress* Story();
    static PlayerProgress* Goods();
};

}  // namespace hl
