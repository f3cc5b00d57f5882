// DateTipBoxController: the tip box of the date-select scene: the boy's tip background, the
// date kind's caption, the date's illustration and title, and for the kinds listed in
// showBtnTypeList the buttons that play the date and show its preview after a video.
//
// Rules: the title keeps its text while no date kind is chosen. A special date plays only
// while the heroine wears the boy's matching couple look (else its start button is grey and a
// tap alerts with the look's name, nothing changes), and
// records its gacha ticket until the story's end pays it once. A date without its row in
// "DateEpisodeStoryInfo" is logged and not launched. The preview needs one completed video per
// opening; the two video handlers are attached at most once, so however many offers never
// showed, one completion opens the preview once, one frame later. Main thread only.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class DatePreviewController;

class DateTipBoxController : public ComponentT<DateTipBoxController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eDateType = CommonDefine::eDateType;

    static constexpr const char* TIP_BG_NAME_HEADER = "tipbox_p19_{0}";
    static constexpr const char* DATE_TYPE_SPRITE_NAME_HEADER = "txt_p19_{0}";
    static constexpr const char* DATE_ILLUST_FOLDER_NAME_HEADER = "illust_{0}";
    static constexpr const char* DATE_TITLE_FILEPATH = "JsonDatas/{0}/DateStoryTitledata";
    static constexpr const char* REWARD_GOTYA_TICKET_VALUE = "1";
    static constexpr const char* DATE_LIST_PATH = "Datas/{0}/DateEpisodeStoryInfo";
    static constexpr const char* ILLUST_STATE = "IllustAni";

    DateTipBoxController();

    Ref<Sprite> tipBGSprite;
    Ref<Sprite> illustSprite;
    Ref<Sprite> dateTypeSprite;
    Ref<Label> dateTitle;
    Ref<GameObject> dateTitleBand;  // scene data: the band the title stands on, shown with a date
    Ref<GameObject> previewRoot;
    Ref<Animator> previewAni;
    eCharacterType m_CurBoyType = eCharacterType::boy_1;
    eDateType m_CurDateType = eDateType::Undefine;
    Ref<GameObject> dateBtnGroup;
    Ref<Grid> dateBtnGrid;
    std::vector<eDateType> showBtnTypeList;
    std::array<std::string, 4> illustFileNameHeaderArr;  // by eDateType, {0}: the boy's number
    nlohmann::json m_StoryTitleJson = nlohmann::json::object();
    Ref<DatePreviewController> m_DatePreviewCtrl;
    std::function<void()> ActionMovAdComplete;
    std::function<void()> ActionMovAdCancel;

    void InitObject();
    void EventSelectDateBoy(eCharacterType boy);
    void EventSelectDateType(eDateType kind);
    void LoadAndSetStoryTitle();
    void SetStoryTitle();
    void SetTipBGSprite(eCharacterType boy);
    // The tip background a boy's choice shows.
    static BundlePictureName TipBGPicture(eCharacterType boy);
    void SetDateIllustSprite(eCharacterType boy, eDateType kind);
    Step ReadDatePicturesAhead(eCharacterType boy);
    void PlayPrevieEffect();
    void CheckDateBtn();

    void OnGoDateBtn();
    void GoStoryPage();
    static int GetCoupleLookIndex(eDateType kind);
    bool IsHaveCurSelectSpecialDateLook() const;
    bool IsWearCurSelectSpecialCoupleLook() const;
    std::optional<StoryInfo> GetCurDateStoryInfo() const;
    // A special date without its couple look bought and worn: its start only says what it needs.
    bool IsLockedDate() const;
    // The play button's face: its own colour while the date can start, grey while it is locked
    // (it still answers, with what the date needs).
    Ref<Sprite> goDateBtnFace;
    std::array<Color, 2> goDateBtnColor;  // open, locked
    void SetGoDateBtnLook();

    void OnShowPreviewBtn();
    void EventMovAdComplete();
    void EventMovAdCancel();
    Step GetReward();

protected:
    void OnEnable() override;
    void OnDisable() override;

    void LateUpdate() override;

private:
    // The couple list on the same screen buys and puts looks on and off; the figures save what
    // she wears as they hear of it, so the start is looked at once the frame's handlers ran.
    void EventLookChanged(eCharacterType, CommonDefine::eBoyLookType, int) { m_LookChanged = true; }
    void EventGirlPoseChanged(CommonDefine::eGirlLookType, CommonDefine::eCouplePoseType) { m_LookChanged = true; }
    bool m_LookChanged = false;
};

}  // namespace hl
