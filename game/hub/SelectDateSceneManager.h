// SelectDateSceneManager and the choice on the date-select scene: the row of boy buttons, the
// date-kind buttons, the figures of the chosen boy and the heroine.
//
// Rules: the boy row is built at scene start, boy_1 to boy_6; the boy chosen first is
// CharacterData.selectDateBoy (set by whoever sent the player here), else defaultBoyType.
// A boy choice always repeats every step (the same boy too): it clears the date kind, rebuilds
// his figure and refills the couple looks. A date kind tapped again changes nothing. A boy in
// a couple look that the heroine does not wear with him is shown in his last other look, which
// is saved as worn. The heroine's figure is made once per scene. Once the scene has started,
// every other boy's figure and tip background are read ahead, the chosen boy's neighbours
// first, so a boy's tap decodes nothing. Main thread only; the two events run their handlers
// inside the raise.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class DateCoupleLookController;
class DateTipBoxController;
class GirlObjectUnit;
class BoyObjectUnit;

class DateStoryInfoController;

class SelectDateSceneManager : public ComponentT<SelectDateSceneManager, RSceneController> {
public:
    Ref<DateStoryInfoController> storyInfoCtrl;

    void SceneEnable() override;

    static SelectDateSceneManager* FindInstance();
};

// One boy button.
class DateCharacterInfo : public ComponentT<DateCharacterInfo> {
public:
    DateCharacterInfo();

    std::vector<Ref<GameObject>> btnArr;  // 0: shown while this boy is chosen, 1: while another is
    std::vector<Ref<Label>> nameLabelArr;
    CommonDefine::eCharacterType boyType = CommonDefine::eCharacterType::Undefine;

    void SetBoyInfo(CommonDefine::eCharacterType boy);
    void EventSelectDateBoy(CommonDefine::eCharacterType boy);
    // The button's tap: its boy to the row.
    void OnTap();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class DateStoryInfoController : public ComponentT<DateStoryInfoController> {
public:
    Ref<DateCharacterInfo> boyBtnUnit;
    Ref<GameObject> btnRoot;
    Ref<Grid> btnGrid;
    CommonDefine::eCharacterType defaultBoyType = CommonDefine::eCharacterType::boy_1;
    CommonDefine::eCharacterType m_CurSelectBoyType = CommonDefine::eCharacterType::Undefine;
    Ref<DateTipBoxController> tipBoxCtrl;
    Ref<DateCoupleLookController> coupleLookCtrl;
    std::vector<Ref<DateCharacterInfo>> boyBtnList;

    void InitObject();
    // The scene's start: InitObject once every piece of the scene listens (at once when the
    // row is already running, else at its Start).
    void InitWhenLive();
    void OnSelectBoyBtn(CommonDefine::eCharacterType boy);

protected:
    void Start() override;

private:
    // Every other boy's figure and tip background, the chosen one's neighbours in the row first.
    Step ReadBoysAhead(CommonDefine::eCharacterType chosen);

    bool m_Started = false;
    bool m_InitPending = false;
};

class DateSelectController : public ComponentT<DateSelectController> {
public:
    DateSelectController();

    CommonDefine::eDateType m_SelectDateType = CommonDefine::eDateType::Undefine;

    void InitObject();
    void OnSelectDateBtn(CommonDefine::eDateType kind);
    // The date-kind buttons bind by number.
    void OnSelectDateNumber(int kind) { OnSelectDateBtn(static_cast<CommonDefine::eDateType>(kind)); }
    void EventSelectDateBoy(CommonDefine::eCharacterType boy);
    void EventSelectDateType(CommonDefine::eDateType kind);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// One date-kind button.
class DateSelectUnit : public ComponentT<DateSelectUnit> {
public:
    CommonDefine::eDateType thisDateType = CommonDefine::eDateType::NormalDate_1;
    Ref<GameObject> selectObject;
    Ref<Tweener> selectTweenAni;
    bool m_IsSelectBtn = false;

    void EventSelectDateType(CommonDefine::eDateType kind);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class DateShowCharacterController : public ComponentT<DateShowCharacterController> {
public:
    Ref<GameObject> boyRoot;
    Ref<GameObject> girlRoot;
    Ref<GameObject> girlUnit;  // the heroine's template; the figure template by path when empty
    Ref<GirlObjectUnit> m_GirlUnit;
    Ref<BoyObjectUnit> m_BoyUnit;
    Ref<Tweener> changeTweener;

    void EventSelectDateBoy(CommonDefine::eCharacterType boy);
    void CreateInviteBoy(CommonDefine::eCharacterType boy, bool unused);
    // What the boy's figure wears as CreateInviteBoy shows him.
    static std::vector<BundlePictureName> FigurePicturesOf(CommonDefine::eCharacterType boy);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The scene's main panel.
class DateSelectRoom : public ComponentT<DateSelectRoom, RLayerController> {};

}  // namespace hl
