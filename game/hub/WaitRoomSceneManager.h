// WaitRoomSceneManager: the controller of the wait room, the hub. On every entry it shows the
// mid ad a finished story asked for and the ending toast after a finished ending; its popup
// list offers the start popups in slot order; its buttons launch the next episode or the
// ending and open the hub's popups; other parts of the game reach the hub's pieces through it.
//
// Rules: the fields are scene data (WaitRoomScene.cpp). Each slot of the popup list is the
// template registered at kSlotTemplatePrefix + the slot's name (slots 1 and 7: the story's
// affection check and ending warning); a slot nobody registered holds an empty closable
// popup without the start flag. A launch that cannot find its row, or whose StoryType is no
// script type, is logged and changes nothing. Main thread only.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/screens/RSceneController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryEnding.h"

namespace hl {

class InviteBoyManager;
class OutSideContents;
class RPopupController;
class ScenePopupManager;
class WaitPlaceController;
class WaitPlaceManager;
class WaitRoomEndingAlertToastPop;

class WaitRoomSceneManager : public Singleton<WaitRoomSceneManager, RSceneController> {
public:
    // clang-format off
#define HL_ENUM_WaitRoomPopSlot(X) X(InvitePop, 0) X(AttractionPop, 1) X(BuyHintPop, 2) X(SpecialAttendPop, 3) \
    X(SepecialAttendPrizePop, 4) X(HisRoomPop, 5) X(SpecialRewardPop, 6) X(StoryEndingDissuadePop, 7) \
    X(DailyAttendancePop, 8) X(PackagePop, 9) X(OneWeekEventPop, 10) X(EverydayPKPop, 11) \
    X(InviteTicketUsePop, 12) X(Undefine, 13)
    // clang-format on
    HL_DEFINE_ENUM(eWaitRoomPopType, HL_ENUM_WaitRoomPopSlot)
    using eScriptType = CommonDefine::eScriptType;
    using eEndingType = CommonDefine::eEndingType;

    // The story's own patterns: the launches go through the story's launch helpers.
    static constexpr const char* EPISODE_FILE_PATH = StoryPaths::EPISODE;
    static constexpr const char* STORY_FILE_PATH = StoryEndingSelectUnit::STORY_FILE_PATH;
    static constexpr const char* HAPPY_ENDING_FILE = StoryEndingSelectUnit::HAPPY_ENDING_FILE;
    static constexpr const char* NORMAL_ENDING_FILE = StoryEndingSelectUnit::NORMAL_ENDING_FILE;
    // A slot's template is registered at this prefix followed by the slot's member name.
    static constexpr const char* kSlotTemplatePrefix = "Prefab/Popup/WaitRoom/";
    static constexpr int kSlotCount = static_cast<int>(eWaitRoomPopType::Undefine);

    WaitRoomSceneManager();

    Ref<ScenePopupManager> scenePopMng;
    Ref<InviteBoyManager> inviteBoyMng;  // the invited boy's display (the outside's)
    Ref<WaitPlaceManager> waitRoomManager;
    Ref<OutSideContents> outSideContents;
    Ref<WaitPlaceController> myRoomContents;  // the heroine's room; a bare place here
    Ref<RPopupController> packagePop;
    Ref<WaitRoomEndingAlertToastPop> endingAlertToast;

    bool isShowAD() const { return m_IsShowAD; }
    void isShowAD(bool show) { m_IsShowAD = show; }

    void SceneEnable() override;

    // The episode counter has reached the number of episode rows.
    bool IsCompleteEpisode() const;
    void OnStartEpisodeBtn();
    // Row `index` of the episode table (read anew); nothing when there is no such row.
    std::optional<StoryInfo> GetCurDateStoryInfo(int index) const;
    void SetEpisodeStory();
    void OnShowEnding();
    void ShowSelectEnding(eEndingType endingType);

    void OnStartDateBtn();
    void OnHisRoomBtn();
    void OnInviteBtn();
    void OnInviteTicket();
    void OnPackageBtn();
    // A copy of packagePop straight under the popup root (outside the popup list) on the tab.
    void OpenPackagePop(int tab);
    void OnRewardBtn();
    void OnAttractionBtn();
    void OnOpenBuyHintPop();
    void OnOpenOneWeekPop();
    // The clothing cabinet opens through ACTION_OPEN_CLOTH; these buttons do nothing.
    void OnDressRoomBtn() {}
    void OnOpenClothBox() {}

    // The template of a slot, or nullptr.
    RPopupController* SlotTemplate(eWaitRoomPopType slot) const;
    // The registry path of a slot's template.
    static std::string SlotTemplatePath(eWaitRoomPopType slot);
    // The episode counter as a number; a stored text that is no decimal number reads as 0.
    static int CurEpisodeNum();

private:
    // A forced opening of the slot's template (outside the wait queue, no particle camera).
    void OpenSlot(eWaitRoomPopType slot);

    bool m_IsShowAD = false;
};

}  // namespace hl

namespace hl {
HL_ENUM_INFO(WaitRoomSceneManager::eWaitRoomPopType, HL_ENUM_WaitRoomPopSlot)
}  // namespace hl
