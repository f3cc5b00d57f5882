// RecordSceneManager and the boy side of the record scene: the scene's controller with its two
// layers (the episode layer and the boy page), the six boy tabs, the boy's portrait and
// whole-body figure, the boy page with his profile and illustrations, and the replays.
//
// Rules: the tabs are built once, at the tab row's first switch-on; the tab shown is
// UIData.selectRecordTapBoy, or defaultShowBoyType when none was chosen. Choosing a tab always
// closes the episode layer first; the tab already shown changes nothing else. Everything shown
// is read from the save at a tab change. A replay fills the launch descriptor, sets the story
// boy and only then the forced flag (filling the descriptor clears it), so the replay skips its
// end panels and bookkeeping while the next launch plays unforced. A replay without its row of
// "Datas/{0}/StoryData/SelectEndingStoryInfo" logs and launches nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class RecordDateBoyAlbumManager;
class RecordDateManager;
class RecordEpisodeManager;

class RecordSceneManager : public ComponentT<RecordSceneManager, RSceneController> {
public:
    enum class eRecordSceneObj { episode = 0, date = 1 };
    static constexpr const char* STORY_FILE_PATH = "Datas/{0}/ConnectingStoryData/EndingData/NormalEnding";

    RecordSceneManager();

    std::vector<Ref<RLayerController>> layerObjArr;  // by eRecordSceneObj
    eRecordSceneObj defaultObjType = eRecordSceneObj::date;
    Ref<RecordEpisodeManager> episodeMng;
    Ref<RecordDateManager> recordMng;

    void SceneEnable() override;
    void SceneDisable() override;
    void SetDefaultObj();

    void OnEpisode();
    // The normal ending once an ending was reached, else the alert.
    void OnShowNormalEnding();
    void ShowPrologue();

    static RecordSceneManager* FindInstance();
};

// The forced replay of an ending, for a boy's happy ending or (Undefine) the normal ending.
bool LaunchEndingReplay(CommonDefine::eCharacterType boy);

class RecordCharacterManager : public ComponentT<RecordCharacterManager> {
public:
    static constexpr const char* SD_HEADER = "SD_{0}";

    RecordCharacterManager();

    Ref<Sprite> sdCharacter;
    Ref<Tweener> sdTweener;
    Ref<GameObject> characterRoot;
    CommonDefine::eCharacterType m_CurSelectBoyType = CommonDefine::eCharacterType::Undefine;

    void CreateSD(CommonDefine::eCharacterType boy);
    void CreateWholeBodyBoy(CommonDefine::eCharacterType boy);
    void OnSDTweener();
};

class RecordDateBoyBtnUnit : public ComponentT<RecordDateBoyBtnUnit> {
public:
    RecordDateBoyBtnUnit();

    CommonDefine::eCharacterType curBoyType = CommonDefine::eCharacterType::Undefine;
    Ref<GameObject> btnOnObj;
    std::vector<Ref<Label>> boyNameLabel;

    void SetUnit(CommonDefine::eCharacterType boy);
    void SelectBoy(CommonDefine::eCharacterType boy);
    // The tab's tap: its boy to the tab row.
    void OnTap();
};

class RecordSelectBoyManager : public ComponentT<RecordSelectBoyManager> {
public:
    Ref<RecordDateBoyBtnUnit> boyBtnUnit;
    Ref<GameObject> unitRoot;
    Ref<Grid> unitGrid;
    std::vector<Ref<RecordDateBoyBtnUnit>> boyBtnList;
    CommonDefine::eCharacterType defaultShowBoyType = CommonDefine::eCharacterType::boy_1;
    CommonDefine::eCharacterType m_CurSelectBoy = CommonDefine::eCharacterType::Undefine;
    Ref<RecordCharacterManager> selectBoyMng;
    Ref<RecordEpisodeManager> episodeMng;
    Ref<RecordDateManager> dateMng;

    void OnSelectBoy(CommonDefine::eCharacterType boy);

protected:
    void OnEnable() override;
};

class RecordDateBoyProfile : public ComponentT<RecordDateBoyProfile> {
public:
    static constexpr const char* PROFILE_HEADER = "PROFILE_{0}";

    Ref<Label> boyNameLabel;
    Ref<Label> boyAgeLabel;
    Ref<Label> boyIntroduceLabel;

    void SetBoyProfile(CommonDefine::eCharacterType boy);
};

// The boy page: the ground layer of the scene (it never joins the layer list).
class RecordDateManager : public ComponentT<RecordDateManager, RLayerController> {
public:
    static constexpr const char* HAPPY_ENDING_FILE = "HappyEnding_{0}";
    static constexpr const char* STORY_FILE_PATH = "Datas/{1}/ConnectingStoryData/EndingData/{0}";

    RecordDateManager();

    Ref<RecordDateBoyProfile> dateAlbumCtrl;
    Ref<RecordDateBoyAlbumManager> albumMng;
    CommonDefine::eCharacterType m_CurBoyType = CommonDefine::eCharacterType::Undefine;

    void SetDateBoy(CommonDefine::eCharacterType boy);
    void OnShowHappyEndingBtn();
};

// The episode layer: the minicuts and the whole game's replays. Its back step shows the boy page.
class RecordEpisodeManager : public ComponentT<RecordEpisodeManager, RLayerController> {
public:
    RecordEpisodeManager();

    Ref<GameObject> activeUIObj;

    void DoEnable() override;
    void DoDisable() override;
    void SelectDateBoy();
};

}  // namespace hl
