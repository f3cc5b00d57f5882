// The ending of a cycle: the happy-ending rule, the warning before the ending (which builds
// the ending chain of the happy boys and the heroine), and the choice of one boy's ending
// after the chain.
//
// Rules: the rule compares in single precision and equality counts; a boy without a positive
// MaxLikeValue never reaches it. The choice offers the happy boys only; with none, it offers
// the normal ending, so the popup always has an answer.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

// A row of "Datas/{0}/StoryData/EndingInfoData": a boy whose ending may join the chain, or girl.
struct EndingInfo {
    std::string StoryCharacterType;
    static const RowMembers<EndingInfo>& RecordMembers() {
        static const auto type = RowMembers<EndingInfo>("EndingInfo").Field("StoryCharacterType", &EndingInfo::StoryCharacterType);
        return type;
    }
};

// The two launches of an ending, shared by the hub and the ending popups. Each fills the
// launch descriptor and changes to the story scene; with the row missing (or naming no
// script type) it logs, changes nothing and answers false / nothing.
// The ending chain from its first file ("EndingData/Ending_boy_2"), with row 0 of
// "Datas/{0}/StoryData/EndingStoryInfo", as type Ending.
bool LaunchEndingChain(const std::string& chainFile);
// A chosen ending's file (NormalEnding or HappyEnding_boy_N) with its row of
// "Datas/{0}/StoryData/SelectEndingStoryInfo" (row number = the ending's value); the row.
std::optional<StoryInfo> LaunchChosenEnding(CommonDefine::eEndingType endingType);

// (affection + the heroine's attraction) / MaxLikeValue; 0 without a positive maximum.
float GetLikeValueRate(CommonDefine::eCharacterType boy);
// The boy's maximum is at most his affection plus the heroine's attraction.
bool IsHappyEnding(CommonDefine::eCharacterType boy);

class StoryEndingDissuadePop : public ComponentT<StoryEndingDissuadePop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/StoryEndingDissuadePop";
    StoryEndingDissuadePop() {
        RegisterMethod("OnCheckAttractionBtn", &StoryEndingDissuadePop::OnCheckAttractionBtn);
        RegisterMethod("OnGoNextStoryBtn", &StoryEndingDissuadePop::OnGoNextStoryBtn);
        RegisterMethod("OnClosePopup", &StoryEndingDissuadePop::OnClosePopup);
    }
    void OnCheckAttractionBtn();
    void OnGoNextStoryBtn();
    void SetNextStory();
};

class StoryEndingSelectPop;

class StoryEndingSelectUnit : public ComponentT<StoryEndingSelectUnit> {
public:
    static constexpr const char* STORY_FILE_PATH = "Datas/{1}/ConnectingStoryData/EndingData/{0}";
    static constexpr const char* HAPPY_ENDING_FILE = "HappyEnding_{0}";
    static constexpr const char* NORMAL_ENDING_FILE = "NormalEnding";
    static constexpr const char* HAPPY_ENDING_HEADER = "btn_p22_s{0}";
    static constexpr const char* NORMAL_ENDING_HEADER = "btn_p22_f{0}";
    static constexpr const char* REWARD_GOTYA_TICKET_VALUE = "1";

    StoryEndingSelectUnit() {
        RegisterMethod("OnSelectUnit", &StoryEndingSelectUnit::OnSelectUnit);
        RegisterMethod("OnSelectUnitOK", &StoryEndingSelectUnit::OnSelectUnitOK);
    }
    Ref<Sprite> boyIconSprite;
    bool m_IsHappyEnding = false;
    CommonDefine::eCharacterType m_BoyType = CommonDefine::eCharacterType::Undefine;
    CommonDefine::eEndingType m_EndingType = CommonDefine::eEndingType::Undefine;
    Ref<StoryEndingSelectPop> m_Parent;

    void SetSelectUnit(bool isHappyEnding, CommonDefine::eCharacterType boy, CommonDefine::eEndingType endingType,
                       StoryEndingSelectPop* parent);
    void OnSelectUnit();
    void OnSelectUnitOK();
};

class StoryEndingSelectPop : public ComponentT<StoryEndingSelectPop, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/StoryEndingSelectPop";
    Ref<StoryEndingSelectUnit> endingSelectUnit;
    Ref<GameObject> unitRoot;
    Ref<Grid> unitGrid;
    void OnOpenPopup() override;

private:
    StoryEndingSelectUnit* AddUnit();
};

// The popups' templates, registered by their paths.
std::unique_ptr<GameObject> BuildStoryEndingDissuadePop();
std::unique_ptr<GameObject> BuildStoryEndingSelectPop();

}  // namespace hl
