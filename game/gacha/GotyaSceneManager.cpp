// GotyaSceneManager: the draw flow of the gacha scene.
#include "game/gacha/GotyaSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/GotyaAlbumKeyManager.h"
#include "game/gacha/GotyaDailyBonusController.h"
#include "game/gacha/GotyaDecoInteriorManager.h"
#include "game/gacha/GotyaDecoItemManager.h"
#include "game/gacha/GotyaInviteTicketManager.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaSpecialClothManager.h"
#include "game/gacha/TurtlActionController.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"

namespace hl {

namespace {

// The message is a localization key translated here, while the title and button go to the popup as
// keys. Without a root or popup manager the alert is dropped silently.
void Alert(const char* message) {
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->popupManager) return;
    root->popupManager->CreateCommonPopup(nullptr, "", "", "COMMON_ALERT", LocalizeText(message), "COMMON_OK", "");
}

}  // namespace

GotyaSceneManager::GotyaSceneManager() {
    // These strings are how a method is reached by name: CheckGotyaCount hands "OnGotyaAlertOK"
    // and "OnGotyaAlertClose" to the shortage offer as text. Renaming a method means changing its
    // string here and wherever that string is passed.
    RegisterMethod("OnGotyaOnceBtn", &GotyaSceneManager::OnGotyaOnceBtn);
    RegisterMethod("OnGotyaMultipleBtn", &GotyaSceneManager::OnGotyaMultipleBtn);
    RegisterMethod("OnGotyaAlertOK", &GotyaSceneManager::OnGotyaAlertOK);
    RegisterMethod("OnGotyaAlertClose", &GotyaSceneManager::OnGotyaAlertClose);
    RegisterMethod("OnGotyaAlertPopOK", &GotyaSceneManager::OnGotyaAlertPopOK);
    RegisterMethod("OnGotyaAlertPopCancel", &GotyaSceneManager::OnGotyaAlertPopCancel);
}

void GotyaSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    if (bonusCtrl) {
        bonusCtrl->SaveAndCheckDailyTicket();
        bonusCtrl->CheckTimer();
        bonusCtrl->SetStateUI();
    }
    // The test weights and their panel are the tester's only.
    isTestMode = IsTestMode();
    // The loading object belongs to StartGotya, which shows it only while GotyaStart runs, so the
    // scene begins with it hidden.
    if (gotyaLoadingObj) gotyaLoadingObj->SetActive(false);
    if (testRateObj) testRateObj->SetActive(isTestMode);
}

// The block is a single flag and not a count: one call with false undoes any number of calls with
// true, so the last caller decides.
void GotyaSceneManager::SetBackBlocked(bool _isBlocked) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->backManager) root->backManager->isDontUseESC = _isBlocked;
}

// A missing Device service counts as no network.
bool GotyaSceneManager::IsConnectNetwork() {
    const Device* device = Engine::Current().GetService<Device>();
    return device && device->IsNetworkReachable();
}

void GotyaSceneManager::OnGotyaOnceBtn() {
    // The flag is the lock on drawing: a second press does nothing until DoShowResultEffect,
    // OnGotyaAlertClose or EventMovCancel sets it again.
    if (!m_IsUseGotYaBtn) return;
    UseBtnEnable(false);
    curGotyaCount = GOTYA_ONCE;
    // Block before calling CheckGotyaCount: when tickets are short that call lifts the block for
    // its question, and blocking afterwards would lock the back key while the player is asked.
    SetBackBlocked(true);
    CheckGotyaCount(GOTYA_ONCE, false);
}

void GotyaSceneManager::OnGotyaMultipleBtn() {
    if (!m_IsUseGotYaBtn) return;
    curGotyaCount = GOTYA_MULTIPLE;
    UseBtnEnable(false);
    SetBackBlocked(true);
    CheckGotyaCount(GOTYA_MULTIPLE, false);
}

void GotyaSceneManager::OnGotyaOnceFreeBtn() {
    if (!m_IsUseGotYaBtn) return;
    UseBtnEnable(false);
    // A free draw never takes the shortage branch, so the block set on the next line is not
    // competing with a release inside this call.
    CheckGotyaCount(GOTYA_ONCE, true);
    SetBackBlocked(true);
}

// Decides between drawing and offering the shop. Tickets are only compared here; StartGotya spends
// them once the batch has produced something. Free batches skip the comparison.
void GotyaSceneManager::CheckGotyaCount(int _count, bool _isFree) {
    // Remembered until DoShowResultEffect, which passes it to the result panel: a paid batch may
    // offer the video redraw, a free one, the redraw included, may not.
    isShowMovAdBtn = !_isFree;
    m_CurGotyaCount = std::to_string(_count);
    GameBase* root = GameBase::FindInstance();
    const int tickets = root && root->goodsManager ? SaveText::ToInt(root->goodsManager->canGotyaValue()) : 0;
    // One draw costs 1 ticket and six cost 5, so a player with 4 tickets can draw singly but gets
    // the shop offer for the six-draw.
    const int price = _count < 2 ? 1 : MULTIPLE_TICKET_COUNT;
    if (_isFree || tickets >= price) {
        StartStep(StartGotya(_count, _isFree));
        return;
    }
    // Its first button opens the shop, and says so; the second, or the back key (free while it
    // asks), says no: a player short of tickets is never made to go shopping.
    SetBackBlocked(false);
    if (root && root->goodsManager)
        root->goodsManager->OfferShopForShortage(gameObject(), "OnGotyaAlertOK", "OnGotyaAlertClose",
                                                 "GOTYA_TICKET_ALERT", "GOTYA_TICKET_TO_SHOP", "COMMON_CLOSE");
}

void GotyaSceneManager::OnGotyaAlertOK() {
    // Closing first frees the buttons and the back key, so neither is still locked when the shop
    // opens.
    OnGotyaAlertClose();
    GameBase* root = GameBase::FindInstance();
    if (root && root->goodsManager) root->goodsManager->OpenChargeGoods(CommonDefine::eChargeType::gotya);
}

void GotyaSceneManager::OnGotyaAlertClose() {
    UseBtnEnable(true);
    SetBackBlocked(false);
}

void GotyaSceneManager::OnGotyaAlertPopOK() { OnGotyaAlertOK(); }

// Builds a batch without GotyaStart: with m_CurGotyaCount at "6" the list gets six entries of the
// default kind, and at its initial "0" it stays empty and no animation starts. This method itself
// spends no ticket and raises no save event.
void GotyaSceneManager::OnGotyaAlertPopCancel() {
    curGotyaItemTypeList.clear();
    const int count = SaveText::ToInt(m_CurGotyaCount);
    for (int i = 0; i < count; ++i) {
        curGotyaItemTypeList.push_back(defaultGotyaItemType);
        const GotyaItemInfo* info = albumKeyMngr ? albumKeyMngr->DoAlbumKeyGotya() : nullptr;
        // Each prize gets its row, so the result the animation leads to shows what was won.
        if (gotyaResultCtrl) gotyaResultCtrl->SetResultObj(defaultGotyaItemType, info);
    }
    // No draw asked for yet: nothing to show.
    if (turtleActionCtrl && !curGotyaItemTypeList.empty()) turtleActionCtrl->DoResultAction(curGotyaItemTypeList);
}

bool GotyaSceneManager::IsCanMultipleGotya() const {
    DataManager* data = DataManager::Find();
    // Without a data manager the key's own fallback, true, is the answer.
    return data ? data->Read(kCanMultiple) : kCanMultiple.fallback;
}

Step GotyaSceneManager::StartGotya(int _count, bool _isFree) {
    if (!IsConnectNetwork()) {
        Alert("NETWORK_CHECK_ALERT");
        co_await NextFrame{};
    }
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlaySFX(GOTYA_SOUND);
    if (gotyaLoadingObj) gotyaLoadingObj->SetActive(true);
    // Waits for the whole batch, which spreads over at least as many frames as there are draws.
    // Afterwards curGotyaItemTypeList holds the kinds won.
    co_await GotyaStart(_count);
    if (gotyaLoadingObj) gotyaLoadingObj->SetActive(false);

    if (curGotyaItemTypeList.empty()) {
        // Nothing left to win: nothing is written, spent or counted, and the buttons stay off.
        Alert("GOTYA_HAVE_ALL_ITEM_ALERT");
        SetBackBlocked(false);
        co_return;
    }
    // Raised once, after the last draw. Until then a pool may hold its prizes only in memory, as
    // the special-look pool does with its m_Comp lists.
    EventManager::EVENT_DO_SAVE_GOTYA_RESULT.Raise();
    // The end of the mascot's result animation shows the result.
    if (turtleActionCtrl) turtleActionCtrl->DoResultAction(curGotyaItemTypeList);
    // Looked up again because the step has been suspended for several frames, and a pointer taken
    // before the wait may no longer be valid.
    root = GameBase::FindInstance();
    // The amounts repeat the prices of CheckGotyaCount as text: "-1" for one draw, "-5" for six.
    // Change them together with MULTIPLE_TICKET_COUNT.
    if (!_isFree && root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::GotyaTicket, _count < 2 ? "-1" : "-5");
    DataManager* data = DataManager::Find();
    if (data && data->characterData)
        data->characterData->SaveSpecialRewardMissionCount(CommonDefine::eSpecialRewardType::Gotya, _count);
    // Last, so that the upload is asked for after the prizes, the tickets and the mission count
    // have been changed.
    if (data) data->SaveCloud();
}

// Fills curGotyaItemTypeList with the kinds drawn. A draw that yields Undefine adds nothing, so
// the list can be shorter than _count, and StartGotya treats only an empty one as nothing left to
// win.
Step GotyaSceneManager::GotyaStart(int _count) {
    curGotyaItemTypeList.clear();
    for (int i = 0; i < _count; ++i) {
        const eGotyaItemType type = gotyaResultCtrl ? gotyaResultCtrl->GetEnableGotya() : eGotyaItemType::Undefine;
        if (type != eGotyaItemType::Undefine) {
            curGotyaItemTypeList.push_back(type);
            // The prize is picked before the next kind is drawn, so a pool already counts it as
            // won: the special-look pool, for one, leaves it out of its next pick.
            SaveGotyaResult(type);
        }
        co_await EndOfFrame{};
    }
}

// Asks the pool of the given kind for a prize and passes it on as a result row. Two pools report
// success and leave the prize in m_GotyaItemInfo; the other three return a pointer. A pool that
// gives nothing still leads to SetResultObj, with a null info.
void GotyaSceneManager::SaveGotyaResult(eGotyaItemType _type) {
    const GotyaItemInfo* info = nullptr;
    switch (_type) {
    case eGotyaItemType::DecoInterior:
        if (interiorMngr && interiorMngr->SaveAndSetDecoInteriorGotya()) info = &interiorMngr->m_GotyaItemInfo;
        break;
    case eGotyaItemType::DecoItem:
        if (decoItemMngr && decoItemMngr->SaveAndSetDecoItemGotya()) info = &decoItemMngr->m_GotyaItemInfo;
        break;
    case eGotyaItemType::AlbumKey:
        if (albumKeyMngr) info = albumKeyMngr->DoAlbumKeyGotya();
        break;
    case eGotyaItemType::SpecialCloth:
        if (specialClothMngr) info = specialClothMngr->DoSpecialClothGotya();
        break;
    case eGotyaItemType::InviteTicket:
        if (inviteTicketMngr) info = inviteTicketMngr->DoInviteTicketGotya();
        break;
    default:
        return;
    }
    // The info points into the pool's own record, at least for special looks, where the next win
    // of that kind overwrites it. Its content therefore belongs to this draw only during this
    // call.
    if (gotyaResultCtrl) gotyaResultCtrl->SetResultObj(_type, info);
}

void GotyaSceneManager::DoShowResultEffect() {
    // Only the draw buttons are freed here; the back key stays blocked until GotyaEnd or a
    // cancelled video.
    UseBtnEnable(true);
    if (gotyaResultCtrl) gotyaResultCtrl->ShowResultEffect(curGotyaItemTypeList, isShowMovAdBtn);
}

void GotyaSceneManager::GotyaEnd() { SetBackBlocked(false); }

void GotyaSceneManager::OnGotyaByMov() {
    // A video that never shows ends the batch as a cancelled one does.
    using Self = GotyaSceneManager;
    ShowVideoThroughFields(this, &Self::eventMovComplete, &Self::EventMovComplete, &Self::eventMovCancel,
                           &Self::EventMovCancel);
}

void GotyaSceneManager::EventMovComplete() {
    // Both outcomes clear both fields, so no callback of this video stays behind.
    eventMovComplete = nullptr;
    eventMovCancel = nullptr;
    UseBtnEnable(false);
    StartStep(GetReward());
}

Step GotyaSceneManager::GetReward() {
    co_await NextFrame{};
    // The old prizes go back before the new draw starts. The other way round, the pools would
    // still hold the first batch while picking the second, and the removal could take new prizes
    // too.
    EventManager::EVENT_GOTYA_RMOVE_PREV_RESULT.Raise();
    // The redraw: free, the same size, no second video; the first batch's tickets and
    // mission count stay.
    CheckGotyaCount(curGotyaCount, true);
    SetBackBlocked(true);
}

void GotyaSceneManager::EventMovCancel() {
    UseBtnEnable(true);
    SetBackBlocked(false);
    eventMovComplete = nullptr;
    eventMovCancel = nullptr;
    // Raised last, when the buttons, the back key and the callback fields are already back in
    // their resting state.
    EventManager::EVENT_GOTYA_RESULT_END.Raise();
}

}  // namespace hl
