// StoryEndObjectManager and the end panels: what a story read to its end shows before it
// ends (like points, gold, gacha tickets, a spin-off opened, a date offered), one panel at a
// time, each panel's OK opening the next; the last one hands over to the bookkeeping.
//
// Rules: the queue holds the names of the Create... methods, reached with SendMessage on the
// manager's object. Panels are copies of the endObjArr templates under endObjRoot. While a
// panel is up the back key is blocked (leaving would drop what the reading collected); the
// block goes with the last panel, however it closes.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// The base of every end panel: its OK opens the next one. A box to the taps: one that comes up
// under a burst takes none of it.
class StoryEndObjectController : public ComponentT<StoryEndObjectController>, public ITapBox {
public:
    StoryEndObjectController() { RegisterMethod("OnOkBtn", &StoryEndObjectController::OnOkBtn); }
    void OnOkBtn();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class StoryEndGetGoldPop : public ComponentT<StoryEndGetGoldPop, StoryEndObjectController> {
public:
    // The coin the reward popups show for gold.
    static constexpr const char* GOLD_ICON = "image_gold_2";
    Ref<Label> goldCountLabel, goldDescLabel;
    Ref<Sprite> goldIconSprite;
    void SetGetGold(const std::string& gold);

protected:
    void OnEnable() override;
};

class StoryEndGotyaTicketPop : public ComponentT<StoryEndGotyaTicketPop, StoryEndObjectController> {
public:
    StoryEndGotyaTicketPop() { RegisterMethod("OnGoToGotyaPage", &StoryEndGotyaTicketPop::OnGoToGotyaPage); }
    // The ticket the reward popups show for Gotya tickets.
    static constexpr const char* TICKET_ICON = "ticket_0";
    Ref<Label> ticketCountLabel, ticketInfoLabel;
    Ref<Sprite> ticketIconSprite;
    std::vector<CommonDefine::eScriptType> notUseSceneBtnScriptType;  // scene data
    Ref<Grid> btnGrid;
    Ref<GameObject> changeSceneBtn;
    void SetTicketPop(const std::string& count, CommonDefine::eScriptType scriptType);
    bool isUseChangeSceneBtn(CommonDefine::eScriptType scriptType) const;
    void OnGoToGotyaPage();

protected:
    void Start() override;
};

class StorySpinOffObject : public ComponentT<StorySpinOffObject, StoryEndObjectController> {
public:
    StorySpinOffObject() { RegisterMethod("OnGoSpinOffPage", &StorySpinOffObject::OnGoSpinOffPage); }
    std::vector<Ref<Label>> labelArr, labelArr_En;
    Ref<Label> m_TitleLabel;
    Ref<GameObject> boyRoot;
    CommonDefine::eCharacterType m_CurDateBoyType = CommonDefine::eCharacterType::Undefine;
    void SetSpinOffObj(CommonDefine::eCharacterType boy, CommonDefine::eScriptType scriptType);
    void OpenBoySpinOff(CommonDefine::eCharacterType boy, int index);
    void AllBoySpinOffStory(int index);
    void DoRewardSpinOffCloth(CommonDefine::eCharacterType boy);
    void CreateBoy(CommonDefine::eCharacterType boy);
    void OnGoSpinOffPage();
};

class StoryDateObject : public ComponentT<StoryDateObject, StoryEndObjectController> {
public:
    enum class eLabel { dateMent = 0, Name = 1 };
    StoryDateObject() { RegisterMethod("OnGoDatePage", &StoryDateObject::OnGoDatePage); }
    std::vector<Ref<Label>> labelArr;  // by eLabel
    Ref<GameObject> boyRoot;
    Ref<Label> m_NameLabel_En;
    CommonDefine::eCharacterType m_CurDateBoyType = CommonDefine::eCharacterType::Undefine;
    void SetDateObj(CommonDefine::eCharacterType boy);
    void CreateBoy(CommonDefine::eCharacterType boy);
    void OnGoDatePage();
};

// One boy's like points won in the story.
class LikePointUpUnit : public ComponentT<LikePointUpUnit> {
public:
    static constexpr const char* PROFILE_SPRITE_HEADER = "profile_p15_{0}";
    Ref<Sprite> boySprite;
    Ref<Label> pointLabel;
    void SetUnit(CommonDefine::eCharacterType boyType, int pointValue);
};

// The like-point panel: one unit per gain; a tap closes it once colliderFalseSec has passed.
class LikePointUpObject : public ComponentT<LikePointUpObject, StoryEndObjectController> {
public:
    LikePointUpObject() { RegisterMethod("OnClosePointUpObj", &LikePointUpObject::OnClosePointUpObj); }
    Ref<GameObject> activeRoot;
    Ref<LikePointUpUnit> pointUpUnit;
    Ref<GameObject> unitRoot;
    Ref<Grid> unitGrid;
    std::string soundEffectName;
    Ref<Collider> nextCollider;
    float colliderFalseSec = 1.3f;
    bool isColliderEnable = false;
    void InitObj();
    void ResetUnitRoot();
    Step ColliderTimerCheck();
    void OnClosePointUpObj();
    // The number shown for a gain: a normal date shows at most 30, or 20 once granted before.
    static int ShownPoint(CommonDefine::eScriptType scriptType, bool isGrantedBefore, int gain);

protected:
    void OnEnable() override;
};

class StoryEndObjectManager : public ComponentT<StoryEndObjectManager> {
public:
    using eScriptType = CommonDefine::eScriptType;
    using eCharacterType = CommonDefine::eCharacterType;
    enum class eEndObj { spinOff = 0, date = 1, likePointObj = 2, getGotyaTicket = 3, getGoldObj = 4 };
    static constexpr int COUPLE_LOOK_COUNT = 2;

    StoryEndObjectManager();

    std::vector<Ref<StoryEndObjectController>> endObjArr;  // by eEndObj
    Ref<GameObject> endObjRoot;
    std::deque<std::string> m_EndObjCallFuncList;

    void CheckAndCreateLastObject();
    void OpenEndObjByList();
    void EventCloseEndObject(CommonDefine::eScene changeScene);
    void CreateLikePointObj();
    void CreateGoldObj();
    void CreateGotyaObj();
    void CreateSpinOffObj();
    void CreateDateobj();
    StoryEndObjectController* GetCreateStoryEndObj(eEndObj type);
    void ResetRoot();
    static eCharacterType StringToCharacterType(const std::string& text);
    static bool IsHaveAllCoupleLook(eCharacterType boy);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
