// InviteBoy: the invited boy's display and the two invite popups with their cells.
#include "game/hub/InviteBoy.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RBackManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/story/ObjectManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;

// Null while there is no data manager or no character data; the callers test the result before
// using it.
CharacterData* Looks() {
    DataManager* data = DataManager::Find();
    return data ? data->characterData.get() : nullptr;
}
GameBase* Root() { return GameBase::FindInstance(); }
void PlaySound(const char* id) {
    if (GameBase* root = Root(); root && root->soundManager) root->soundManager->PlaySFX(id);
}
RBackManager* Back() {
    GameBase* root = Root();
    return root ? root->backManager.get() : nullptr;
}
void SetBackBlocked(bool blocked) {
    if (RBackManager* back = Back()) back->isDontUseESC = blocked;
}
// Sets an absolute amount, not a difference: the ticket popup writes "1" when it opens and "0"
// when the ticket is spent.
void SetTickets(const char* count) {
    if (GameBase* root = Root(); root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::BoyTicket, count);
}
using CommonDefine::kBoys;

}  // namespace

// ---- the display

InviteBoyManager* InviteBoyManager::Find() {
    WaitRoomSceneManager* room = WaitRoomSceneManager::FindInstance();
    return room ? room->inviteBoyMng.get() : nullptr;
}

// Relies on boy_1 to boy_6 having consecutive enum values; both ends count as boys.
bool InviteBoyManager::IsBoy(eCharacterType type) {
    return EnumValue(type) >= EnumValue(eCharacterType::boy_1) && EnumValue(type) <= EnumValue(eCharacterType::boy_6);
}

// Read from the character data at each call, so a result is current only if the save was written
// first; the methods below depend on that order.
eCharacterType InviteBoyManager::SavedBoy() {
    CharacterData* looks = Looks();
    const eCharacterType saved = looks ? looks->GetCurInviteBoyType() : eCharacterType::Undefine;
    if (saved == eCharacterType::Undefine || saved == eCharacterType::girl || IsBoy(saved)) return saved;
    Log::Error("InviteBoyManager: the saved invited boy " + std::string(EnumName(saved)) + " is no boy; the heroine stands alone");
    return eCharacterType::Undefine;
}

// Without a data manager each boy counts as locked.
bool InviteBoyManager::IsUnlocked(eCharacterType boy) {
    const DataManager* data = DataManager::Find();
    return data && data->Read(CharacterKeys::kIsInvite.With({EnumName(boy)}));
}

void InviteBoyManager::OnEnable() {
    EventManager::EVENT_INVITEBOY.Subscribe(this, &InviteBoyManager::EventInviteBoy);
    EventManager::EVENT_CHANGE_INVITEBOY.Subscribe(this, &InviteBoyManager::EventChangeBoy);
    // The heroine is made before the boy, because CreateInviteBoy raises the event that sets her
    // pose to match his.
    CreateGrilObj();
    // Starting the choice at the saved boy means that closing a popup without picking leaves both
    // equal, and EventInviteBoy then redraws neither figure.
    selectBoyByInvitePop = SavedBoy();
    CreateInviteBoy(SavedBoy());
}

void InviteBoyManager::OnDisable() {
    EventManager::EVENT_INVITEBOY.Unsubscribe(this, &InviteBoyManager::EventInviteBoy);
    EventManager::EVENT_CHANGE_INVITEBOY.Unsubscribe(this, &InviteBoyManager::EventChangeBoy);
}

// Resets her pose and emotion only; her place still follows the saved boy, so she can stand in the
// "beside a boy" position until the save changes.
void InviteBoyManager::DrawGirlAlone() {
    if (GirlObjectUnit* girl = m_CurGirlUnit.get()) {
        girl->SetChangeGirlPose(eGirlLookType::NowLook, eCouplePoseType::Normal, CommonDefine::eOldType::Default);
        girl->SetEmotion(0);
    }
    SetGirlPositionX();
}

// The first call copies her figure and draws her in the normal pose, even with a boy saved; the
// couple pose then comes from CreateInviteBoy. Later calls keep the same figure and only refresh
// pose, emotion and place.
void InviteBoyManager::CreateGrilObj() {
    if (!m_CurGirlUnit) {
        GameObject* root = m_GirlPrefabRoot.get();
        const GameObject* templ = girlUnit ? girlUnit.get() : nullptr;
        // The scene's own template wins; the character data's figure is the fallback when none is
        // set.
        if (!templ)
            if (CharacterData* looks = Looks()) templ = looks->FigureTemplate(eCharacterType::girl);
        if (!root || !templ) {
            Log::Error("InviteBoyManager: no heroine figure to show");
            return;
        }
        m_CurGirlUnit = PlaceCopy(*templ, root)->GetComponent<GirlObjectUnit>();
        DrawGirlAlone();
        return;
    }
    const eCharacterType saved = SavedBoy();
    if (!IsBoy(saved)) {
        DrawGirlAlone();
        return;
    }
    CharacterData* looks = Looks();
    // The pose is taken from the character data's figure of the boy, not from the copy on display,
    // so it works before that copy exists. Without a figure she falls back to the normal pose.
    const BoyObjectUnit* boy = looks ? looks->GetBoyObjectUnit(saved) : nullptr;
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::NowLook, boy ? boy->couplePoseType : eCouplePoseType::Normal);
    m_CurGirlUnit->SetEmotion(0);
    SetGirlPositionX();
}

void InviteBoyManager::CreateInviteBoy(eCharacterType type, bool) {
    GameObject* root = m_BoyPrefabRoot.get();
    // Clearing comes before the type check, so calling this with girl or Undefine is how the boy
    // is taken off the stage.
    if (root) DestroyChildren(root);
    m_CurInviteBoyUnit = nullptr;
    if (!IsBoy(type) || !root) return;
    CharacterData* looks = Looks();
    const GameObject* templ = looks ? looks->FigureTemplate(type) : nullptr;
    if (!templ) {
        Log::Error("InviteBoyManager: no figure template for " + std::string(EnumName(type)));
        return;
    }
    auto* boy = PlaceCopy(*templ, root)->GetComponent<BoyObjectUnit>();
    m_CurInviteBoyUnit = boy;
    if (!boy) return;
    boy->SetPose(CommonDefine::eBoyPoseType::Pose_Couple, true);
    boy->SetEmotion(0);
    // Raised only after SetPose has put him in the couple pose, so she takes the couplePoseType he
    // holds at that point.
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::NowLook, boy->couplePoseType);
}

void InviteBoyManager::SetGirlPositionX() {
    GameObject* girl = m_GirlPrefabRoot.get();
    if (!girl) return;
    // Index 1 is used only for a saved boy; girl (sent away) and Undefine (never invited) both
    // give index 0, the place for standing alone.
    girl->localPosition.x = girlPosX[IsBoy(SavedBoy()) ? 1 : 0];
}

// Applies the popup's choice against the save. With nobody ever invited, boy_4 is saved and shown
// without an effect. With boy_2 saved, or girl after a send-away, choosing boy_4 plays the
// particle, saves him and goes through ChangeInviteBoy, which also tells the other listeners.
void InviteBoyManager::EventInviteBoy() {
    CharacterData* looks = Looks();
    if (!looks) return;
    const eCharacterType cur = SavedBoy();
    const eCharacterType sel = selectBoyByInvitePop;
    if (sel == eCharacterType::girl) {
        EventResetInviteBoy();
        return;
    }
    if (!IsBoy(sel)) {  // nothing chosen, nothing to keep
        SetGirlPositionX();
        return;
    }
    if (cur == eCharacterType::Undefine) {
        looks->SaveCurInviteBoyType(sel);
        CreateInviteBoy(sel);
    } else if (cur != sel) {
        if (GameBase* root = Root(); root && root->commonParticleManager)
            root->commonParticleManager->PlaySystemParticle(CommonParticleManager::eCommonParticle::InviteBoy);
        looks->SaveCurInviteBoyType(sel);
        ChangeInviteBoy();
    }
    // Must follow the save, since the position is looked up through SavedBoy. This line and the
    // upload also run when the choice equals the saved boy.
    SetGirlPositionX();
    if (DataManager* data = DataManager::Find()) data->SaveCloud();
}

// The save is set to girl before she is redrawn, because DrawGirlAlone places her by the saved
// value. ChangeInviteBoy then announces the change, and its CreateInviteBoy call finds no boy to
// place.
void InviteBoyManager::EventResetInviteBoy() {
    if (GameObject* root = m_BoyPrefabRoot.get()) DestroyChildren(root);
    m_CurInviteBoyUnit = nullptr;
    if (CharacterData* looks = Looks()) looks->SaveCurInviteBoyType(eCharacterType::girl);
    DrawGirlAlone();
    ChangeInviteBoy();
}

// Takes no boy as a parameter: the new one must already be saved. Listeners are told first, among
// them EventChangeBoy here, which resets the heroine's emotion; then the boy's figure is rebuilt.
void InviteBoyManager::ChangeInviteBoy() {
    EventManager::EVENT_CHANGE_INVITEBOY.Raise(true);
    CreateInviteBoy(SavedBoy());
}

void InviteBoyManager::EventChangeBoy(bool) {
    if (GirlObjectUnit* girl = m_CurGirlUnit.get()) girl->SetEmotion(0);
}

// Creates the heroine on demand, so an emotion can be set before she was first shown; if that
// fails, the request is dropped.
void InviteBoyManager::SetGirlEmotion(int emotion) {
    if (!m_CurGirlUnit) CreateGrilObj();
    if (GirlObjectUnit* girl = m_CurGirlUnit.get()) girl->SetEmotion(emotion);
}

void InviteBoyManager::SetBoyEmotion(int emotion) {
    if (BoyObjectUnit* boy = m_CurInviteBoyUnit.get()) boy->SetEmotion(emotion);
}

// Ignores both arguments and rebuilds the figure from the save.
void InviteBoyManager::ShowBoyEffect(int, int) { CreateInviteBoy(SavedBoy()); }

// ---- the cells' grid

Vec2 InviteBoyPopup::CellPosition(int i) const {
    // Walks from cell 0 to cell i, one column right per step and back to x 0 one row down at each
    // multiple of the line count. With the default 200 by 250 grid and 3 per line, cell 2 is at
    // (400, 0), cell 3 at (0, -250) and cell 4 at (200, -250). A count of zero or less skips the
    // remainder and gives one endless row.
    Vec2 at{0, 0};
    for (int k = 1; k <= i; ++k) {
        if (m_LineContentsCount > 0 && k % m_LineContentsCount == 0) {
            at.x = 0;
            at.y -= m_ContentsGrid.y;
        } else {
            at.x += m_ContentsGrid.x;
        }
    }
    return at;
}

// Cell is the component expected on the template. A copy without it is still placed, but stays
// unfilled. Old cells are destroyed first, so each opening shows the current unlock and invite
// state.
template <class Cell>
void InviteBoyPopup::MakeCells() {
    GameObject* root = m_CharacterRoot.get();
    GameObject* templ = m_ContentsPrefab.get();
    if (!root || !templ) return;
    DestroyChildren(root);
    for (size_t i = 0; i < m_InviteBoyInfo.size(); ++i) {
        const InviteBoyInfo& info = m_InviteBoyInfo[i];
        GameObject* cell = PlaceCopy(*templ, root);
        cell->name = "Cell_" + std::string(EnumName(info.boyType));
        cell->localPosition = CellPosition(static_cast<int>(i));
        if (Cell* contents = cell->GetComponent<Cell>()) contents->SetBoyContents(info.boyType, info.spriteName);
    }
}

// ---- the invite popup

InvitePopupContents::InvitePopupContents() { RegisterMethod("OnInviteBtn", &InvitePopupContents::OnInviteBtn); }

void InvitePopupContents::OnEnable() {
    EventManager::ACTION_SELECT_INVITEBOY.Subscribe(this, &InvitePopupContents::ActionSelectInviteBoy);
}
void InvitePopupContents::OnDisable() {
    EventManager::ACTION_SELECT_INVITEBOY.Unsubscribe(this, &InvitePopupContents::ActionSelectInviteBoy);
}

// The lock is tested first, so a locked boy shows DontHave even if he is the saved one.
void InvitePopupContents::SetBoyContents(eCharacterType boy, const std::string& sprite) {
    SetBoy(boy, sprite);
    if (!InviteBoyManager::IsUnlocked(boy))
        SetInviteBtn(eInviteType::DontHave);
    else
        SetInviteBtn(boy == InviteBoyManager::SavedBoy() ? eInviteType::NowApply : eInviteType::CanInvite);
}

void InvitePopupContents::OnInviteBtn() {
    switch (m_CurInviteType) {
    case eInviteType::NowApply:
        PlaySound(kInviteSound);
        // Choosing girl means sending the boy away. The handler leaves a cell's button alone for
        // girl, so this cell sets its own button back on the next line.
        EventManager::ACTION_SELECT_INVITEBOY.Raise(eCharacterType::girl);
        SetInviteBtn(eInviteType::CanInvite);
        break;
    case eInviteType::CanInvite:
        // No SetInviteBtn is needed here: the event comes back to this cell's handler, which
        // switches it to NowApply.
        EventManager::ACTION_SELECT_INVITEBOY.Raise(m_BoyType);
        PlaySound(kInviteSound);
        break;
    default: break;
    }
    Log::Info("===================inviteBoyType : " + std::string(EnumName(InviteBoyManager::SavedBoy())));
}

// Runs in each cell that is switched on. If boy_3 is picked, his cell becomes NowApply and stores
// the choice, while the other unlocked cells go back to CanInvite; locked cells keep their button.
// Nothing is saved until the popup closes.
void InvitePopupContents::ActionSelectInviteBoy(eCharacterType boy) {
    if (m_CurInviteType == eInviteType::DontHave) return;
    InviteBoyManager* display = InviteBoyManager::Find();
    if (boy == m_BoyType) {
        SetInviteBtn(eInviteType::NowApply);
        if (display) display->selectBoyByInvitePop = boy;
    } else if (boy == eCharacterType::girl) {
        if (display) display->selectBoyByInvitePop = boy;
    } else {
        SetInviteBtn(eInviteType::CanInvite);
    }
}

InvitePop_CharacterManager::InvitePop_CharacterManager() {
    RegisterMethod("OnClosePopup", &InvitePop_CharacterManager::OnClosePopup);
    RegisterMethod("OnGoToGotyaPage", &InvitePop_CharacterManager::OnGoToGotyaPage);
}

void InvitePop_CharacterManager::OnClosePopup() {
    // The base class closes the popup first; the event then makes the display apply whatever
    // choice was stored while it was open.
    RPopupController::OnClosePopup();
    EventManager::EVENT_INVITEBOY.Raise();
}

void InvitePop_CharacterManager::OnGoToGotyaPage() {
    if (GameBase* root = Root(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Gotya, true);
    // Leaving for the other scene still goes through the normal close, so a choice made before is
    // raised for the display as well.
    OnClosePopup();
}

// ---- the ticket popup

InviteTicketPopupContents::InviteTicketPopupContents() { RegisterMethod("OnSelect", &InviteTicketPopupContents::OnSelect); }

void InviteTicketPopupContents::OnEnable() {
    EventManager::ACTION_SELECT_TICKET_INVITEBOY.Subscribe(this, &InviteTicketPopupContents::ActionSelectInviteBoy);
}
void InviteTicketPopupContents::OnDisable() {
    EventManager::ACTION_SELECT_TICKET_INVITEBOY.Unsubscribe(this, &InviteTicketPopupContents::ActionSelectInviteBoy);
}

void InviteTicketPopupContents::SetBoyContents(eCharacterType boy, const std::string& sprite) {
    SetBoy(boy, sprite);
    // NowApply here means already unlocked, not currently invited as in the other popup; such a
    // cell reacts to no press.
    SetInviteBtn(InviteBoyManager::IsUnlocked(boy) ? eInviteTicketType::NowApply : eInviteTicketType::UseInviteTicket);
}

void InviteTicketPopupContents::OnSelect() {
    switch (m_CurInviteType) {
    case eInviteTicketType::UseInviteTicket:
        // The event resets the previously selected cell, because each locked boy's cell compares
        // the chosen boy with its own. A ticket is not spent yet; that waits for
        // OnUseInviteTiketOK.
        EventManager::ACTION_SELECT_TICKET_INVITEBOY.Raise(m_BoyType);
        SetInviteBtn(eInviteTicketType::Select);
        PlaySound(InvitePopupContents::kInviteSound);
        break;
    case eInviteTicketType::Select: PlaySound(InvitePopupContents::kInviteSound); break;
    default: break;
    }
}

// Keeps at most one cell on Select: the chosen boy's, with the other locked boys back on
// UseInviteTicket.
void InviteTicketPopupContents::ActionSelectInviteBoy(eCharacterType boy) {
    if (m_CurInviteType == eInviteTicketType::NowApply) return;
    SetInviteBtn(boy == m_BoyType ? eInviteTicketType::Select : eInviteTicketType::UseInviteTicket);
}

InviteTicketPop_CharacterManager::InviteTicketPop_CharacterManager() {
    using Self = InviteTicketPop_CharacterManager;
    RegisterMethod("OnUseInviteTiketOK", &Self::OnUseInviteTiketOK);
    RegisterMethod("OnAlertOK", &Self::OnAlertOK);
    RegisterMethod("OnClosePopup", &Self::OnClosePopup);
}

// One locked boy is enough, so the loop stops at the first. No goods manager, or a ticket count of
// zero or less, means no.
bool InviteTicketPop_CharacterManager::CanUseTicket() {
    GameBase* root = Root();
    if (!root || !root->goodsManager || SaveText::ToInt(root->goodsManager->boyTicketValue()) <= 0) return false;
    for (eCharacterType boy : kBoys)
        if (!InviteBoyManager::IsUnlocked(boy)) return true;
    return false;
}

void InviteTicketPop_CharacterManager::OnEnable() {
    MakeCells<InviteTicketPopupContents>();
    SetTickets("1");
    SetBackBlocked(true);
    EventManager::EVENT_ESCAPE.Subscribe(this, &InviteTicketPop_CharacterManager::EventEscape);
    // m_Listening mirrors the EVENT_ESCAPE subscription, which is dropped and renewed while the
    // popup is open; each place that changes one must change the other.
    m_Listening = true;
    EventManager::ACTION_SELECT_TICKET_INVITEBOY.Subscribe(this, &InviteTicketPop_CharacterManager::ActionSelectInviteBoy);
}

void InviteTicketPop_CharacterManager::OnDisable() {
    // The exchange clears the flag and tells whether the subscription was still live, so it is not
    // removed twice after EventEscape or a close already did so.
    if (std::exchange(m_Listening, false))
        EventManager::EVENT_ESCAPE.Unsubscribe(this, &InviteTicketPop_CharacterManager::EventEscape);
    EventManager::ACTION_SELECT_TICKET_INVITEBOY.Unsubscribe(this, &InviteTicketPop_CharacterManager::ActionSelectInviteBoy);
}

// The popup remembers the choice in any scene, since the unlock needs it; only in the wait room is
// it also passed to the display, to be invited on closing.
void InviteTicketPop_CharacterManager::ActionSelectInviteBoy(eCharacterType boy) {
    m_SelectCharType = boy;
    GameBase* root = Root();
    RSceneManager* scenes = root ? root->sceneManager.get() : nullptr;
    if (!scenes || scenes->curSceneType() != CommonDefine::eScene::Scene_WaitRoom) return;
    if (InviteBoyManager* display = InviteBoyManager::Find()) display->selectBoyByInvitePop = boy;
}

void InviteTicketPop_CharacterManager::ShowAlert() {
    GameBase* root = Root();
    if (!root || !root->popupManager) return;
    // The alert calls back by name, so "OnAlertOK" must match the name registered in the
    // constructor.
    root->popupManager->CreateCommonPopup(gameObject(), "OnAlertOK", "", LocalizeText("COMMON_ALERT"),
                                          LocalizeText("INVITE_ALERT"), LocalizeText("COMMON_OK"), "");
}

void InviteTicketPop_CharacterManager::EventEscape() {
    // Listening stops while the alert is up, so pressing escape again does not stack a second
    // alert; OnAlertOK starts it again.
    if (std::exchange(m_Listening, false))
        EventManager::EVENT_ESCAPE.Unsubscribe(this, &InviteTicketPop_CharacterManager::EventEscape);
    SetBackBlocked(true);
    ShowAlert();
}

void InviteTicketPop_CharacterManager::OnAlertOK() {
    // The alert also opens from OnUseInviteTiketOK, where listening never stopped; the check
    // prevents a second subscription in that case.
    if (!m_Listening) {
        EventManager::EVENT_ESCAPE.Subscribe(this, &InviteTicketPop_CharacterManager::EventEscape);
        m_Listening = true;
    }
    SetBackBlocked(false);
}

void InviteTicketPop_CharacterManager::OnUseInviteTiketOK() {
    // With no boy picked, the alert is shown and the popup stays open with the ticket unspent.
    if (m_SelectCharType == eCharacterType::Undefine) {
        ShowAlert();
        return;
    }
    // The ticket is spent and the unlock written before the upload, so one cloud save carries
    // both. Closing comes last, because it raises the event that invites the chosen boy.
    SetTickets("0");
    if (DataManager* data = DataManager::Find()) {
        data->Write(CharacterKeys::kIsInvite.With({EnumName(m_SelectCharType)}), true);
        data->SaveCloud();
    }
    OnClosePopup();
}

void InviteTicketPop_CharacterManager::OnClosePopup() {
    RPopupController::OnClosePopup();
    SetBackBlocked(false);
    if (std::exchange(m_Listening, false))
        EventManager::EVENT_ESCAPE.Unsubscribe(this, &InviteTicketPop_CharacterManager::EventEscape);
    // Raised only if someone listens; outside the wait room there may be no display to apply the
    // choice, and the unlock alone remains.
    if (EventManager::EVENT_INVITEBOY.Count() > 0) EventManager::EVENT_INVITEBOY.Raise();
}

}  // namespace hl
