// InviteBoy: the invited boy beside the heroine in the outside place, the invite popup (pick a
// boy or send him away) and the boy-ticket popup (a ticket unlocks one boy), each with one cell
// per boy.
//
// Rules:
// - A popup's choice lives in the display's selectBoyByInvitePop until the popup closes; the
//   close raises EVENT_INVITEBOY, which the display (while switched on) applies: it saves
//   "CurInviteBoy", redraws both figures and uploads the cloud save (not for a send-away).
// - A saved invited boy that is neither a boy nor "girl" reads as never invited, with a log
//   line, so no other figure template is ever copied.
// - The ticket popup is offered (at the start, by the invite button, after a purchase) only
//   while a ticket is held and some boy is still locked: it blocks the back key and closes only
//   by using the ticket. Outside the wait room its choice stays in the popup.
// - Fields are scene data (InviteBoyScreens.cpp). Handlers live while their object is on.
//   Main thread only.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class BoyObjectUnit;
class GirlObjectUnit;

class InviteBoyManager : public ComponentT<InviteBoyManager> {
public:
    using eCharacterType = CommonDefine::eCharacterType;

    Ref<GameObject> girlUnit;  // the heroine's figure template; empty: the character model's
    Ref<GameObject> m_GirlPrefabRoot;
    Ref<GameObject> m_BoyPrefabRoot;
    std::array<float, 2> girlPosX{0, 0};  // alone, beside a boy
    eCharacterType selectBoyByInvitePop = eCharacterType::Undefine;
    Ref<GirlObjectUnit> m_CurGirlUnit;
    Ref<BoyObjectUnit> m_CurInviteBoyUnit;

    // The wait room's display, or nullptr outside it.
    static InviteBoyManager* Find();
    // The saved invited boy: a boy, girl (sent away) or Undefine (never, or unreadable).
    static eCharacterType SavedBoy();
    static bool IsBoy(eCharacterType type);
    // Whether the boy was unlocked ("{boy}_isInvite").
    static bool IsUnlocked(eCharacterType boy);

    void EventInviteBoy();
    void EventResetInviteBoy();
    void ChangeInviteBoy();
    void CreateInviteBoy(eCharacterType type, bool isForceShow = false);
    void CreateGrilObj();
    void SetGirlPositionX();
    void EventChangeBoy(bool);
    void SetGirlEmotion(int emotion);
    void SetBoyEmotion(int emotion);
    void ShowBoyEffect(int from, int to);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawGirlAlone();
};

struct InviteBoyInfo {
    CommonDefine::eCharacterType boyType = CommonDefine::eCharacterType::Undefine;
    std::string spriteName;
};

// What both popups share: the cells made from m_InviteBoyInfo in rows of m_LineContentsCount.
class InviteBoyPopup : public ComponentT<InviteBoyPopup, RPopupController> {
public:
    std::vector<InviteBoyInfo> m_InviteBoyInfo;
    Ref<GameObject> m_CharacterRoot;
    Ref<GameObject> m_ContentsPrefab;
    Vec2 m_ContentsGrid{200, 250};  // x between columns, y between rows
    int m_LineContentsCount = 3;

protected:
    // Copies of the cell template, each filled by its SetBoyContents.
    template <class Cell>
    void MakeCells();
    // The place of cell i (the first at zero, rows going down).
    Vec2 CellPosition(int i) const;
};

// What a cell of either popup holds: the boy's picture, one button per state (indexed by
// the state's value; only the current state's shows), the boy and the state.
template <class State>
struct InviteCell {
    Ref<Sprite> m_CharacterSprite;
    std::vector<Ref<GameObject>> m_Btns;
    CommonDefine::eCharacterType m_BoyType = CommonDefine::eCharacterType::Undefine;
    State m_CurInviteType = State::Undefine;

    void SetInviteBtn(State state) {
        m_CurInviteType = state;
        for (size_t i = 0; i < m_Btns.size(); ++i)
            if (GameObject* b = m_Btns[i].get()) b->SetActive(static_cast<int>(i) == static_cast<int>(state));
    }

protected:
    void SetBoy(CommonDefine::eCharacterType boy, const std::string& sprite) {
        m_BoyType = boy;
        if (Sprite* picture = m_CharacterSprite.get()) picture->SetSpriteName(sprite);
    }
};

#define HL_ENUM_eInviteType(X) X(NowApply, 0) X(DontHave, 1) X(CanInvite, 2) X(Undefine, 3)
HL_DEFINE_ENUM(eInviteType, HL_ENUM_eInviteType)
#define HL_ENUM_eInviteTicketType(X) X(NowApply, 0) X(UseInviteTicket, 1) X(Select, 2) X(Undefine, 3)
HL_DEFINE_ENUM(eInviteTicketType, HL_ENUM_eInviteTicketType)

class InvitePopupContents : public ComponentT<InvitePopupContents>, public InviteCell<hl::eInviteType> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eInviteType = hl::eInviteType;
    static constexpr const char* kInviteSound = "effect_invite";

    InvitePopupContents();
    void SetBoyContents(eCharacterType boy, const std::string& sprite);
    void OnInviteBtn();
    void ActionSelectInviteBoy(eCharacterType boy);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class InvitePop_CharacterManager : public ComponentT<InvitePop_CharacterManager, InviteBoyPopup> {
public:
    InvitePop_CharacterManager();
    void OnClosePopup() override;
    void OnGoToGotyaPage();

protected:
    void OnEnable() override { MakeCells<InvitePopupContents>(); }
};

class InviteTicketPopupContents : public ComponentT<InviteTicketPopupContents>,
                                  public InviteCell<hl::eInviteTicketType> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eInviteTicketType = hl::eInviteTicketType;

    InviteTicketPopupContents();
    void SetBoyContents(eCharacterType boy, const std::string& sprite);
    void OnSelect();
    void ActionSelectInviteBoy(eCharacterType boy);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class InviteTicketPop_CharacterManager : public ComponentT<InviteTicketPop_CharacterManager, InviteBoyPopup> {
public:
    using eCharacterType = CommonDefine::eCharacterType;

    eCharacterType m_SelectCharType = eCharacterType::Undefine;

    InviteTicketPop_CharacterManager();
    // A ticket is held and some boy is still locked.
    static bool CanUseTicket();
    bool CheckMenuallyConditionCheck() override { return CanUseTicket(); }
    void OnUseInviteTiketOK();
    void ActionSelectInviteBoy(eCharacterType boy);
    void EventEscape();
    void OnAlertOK();
    void OnClosePopup() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAlert();
    bool m_Listening = false;
};

}  // namespace hl

namespace hl {
HL_ENUM_INFO(eInviteType, HL_ENUM_eInviteType)
HL_ENUM_INFO(eInviteTicketType, HL_ENUM_eInviteTicketType)
}  // namespace hl
