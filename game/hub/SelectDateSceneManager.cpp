// SelectDateSceneManager: the date-select scene's start, its boy row, date kinds and figures.
#include "game/hub/SelectDateSceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Workers.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/hub/DateTipBox.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/DateCoupleLook.h"
#include "game/looks/FigurePictures.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using CommonDefine::eCharacterType;
using CommonDefine::eDateType;

using CommonDefine::kBoys;

// ---- the scene

SelectDateSceneManager* SelectDateSceneManager::FindInstance() {
    // Looks the manager up afresh on each call and gives null when no engine is current, so
    // callers must test the result.
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<SelectDateSceneManager>() : nullptr;
}

// The base class goes first; the row is then asked to fill itself, which it may put off until its
// own Start.
void SelectDateSceneManager::SceneEnable() {
    RSceneController::SceneEnable();
    if (DateStoryInfoController* info = storyInfoCtrl.get()) info->InitWhenLive();
}

// ---- the boy row

DateCharacterInfo::DateCharacterInfo() { RegisterMethod("OnTap", &DateCharacterInfo::OnTap); }

void DateCharacterInfo::OnEnable() { EventManager::EVENT_SELECT_DATE_BOY.Subscribe(this, &DateCharacterInfo::EventSelectDateBoy); }
void DateCharacterInfo::OnDisable() {
    EventManager::EVENT_SELECT_DATE_BOY.Unsubscribe(this, &DateCharacterInfo::EventSelectDateBoy);
}

// boyType is what EventSelectDateBoy later compares against, so a button needs this call before
// the first choice is raised. Without character data the label falls back to the enum's own name.
void DateCharacterInfo::SetBoyInfo(eCharacterType boy) {
    boyType = boy;
    const CharacterData* looks = CharacterModel();
    const std::string name = looks ? looks->GetBoyName(boy) : std::string(EnumName(boy));
    for (const Ref<Label>& label : nameLabelArr)
        if (Label* l = label.get()) l->SetText(name);
}

// Both state objects are hidden before one is shown, so the two never stay on together. A boy_2
// button hearing boy_3 gets index 1, and hearing boy_2 gets index 0. If btnArr is too short for
// that index, nothing is shown.
void DateCharacterInfo::EventSelectDateBoy(eCharacterType boy) {
    for (const Ref<GameObject>& state : btnArr) SetShown(state.get(), false);
    const size_t shown = boy == boyType ? 0 : 1;
    if (shown < btnArr.size()) SetShown(btnArr[shown].get(), true);
}

void DateCharacterInfo::OnTap() {
    DateStoryInfoController* row = nullptr;
    // The button keeps no pointer to its row: it climbs from its parent to the nearest ancestor
    // carrying a DateStoryInfoController. Outside such a row the tap does nothing.
    for (GameObject* p = gameObject()->parent(); p && !row; p = p->parent()) row = p->GetComponent<DateStoryInfoController>();
    if (row) row->OnSelectBoyBtn(boyType);
}

void DateStoryInfoController::InitWhenLive() {
    if (m_Started) {
        InitObject();
        return;
    }
    m_InitPending = true;
}

// The scene switches its controller on before the pieces below it, which subscribe as they
// come alive; by the first Start all of them listen.
void DateStoryInfoController::Start() {
    // Set before the pending test, so that an InitWhenLive arriving after this point runs at once
    // even if none was waiting here.
    m_Started = true;
    if (!m_InitPending) return;
    m_InitPending = false;
    InitObject();
}

void DateStoryInfoController::InitObject() {
    const DateCharacterInfo* templ = boyBtnUnit.get();
    GameObject* root = btnRoot.get();
    // The empty-list test keeps the row from being built twice; a later InitObject only repeats
    // the selection below. A missing template or root skips the buttons but still selects a boy.
    if (templ && root && boyBtnList.empty()) {
        for (eCharacterType boy : kBoys) {
            GameObject* copy = PlaceCopy(*templ->gameObject(), root);
            copy->name = "Boy_" + std::string(EnumName(boy));
            copy->SetActive(true);
            auto* unit = copy->GetComponent<DateCharacterInfo>();
            // Must come before OnSelectBoyBtn below, whose event each button answers by comparing
            // it with its own boy.
            unit->SetBoyInfo(boy);
            boyBtnList.emplace_back(unit);
        }
        // Laid out once, after the last copy is in place.
        if (Grid* grid = btnGrid.get()) grid->Reposition();
    }
    const CharacterData* looks = CharacterModel();
    // Read before OnSelectBoyBtn, which writes the chosen boy back into the same data. Read
    // afterwards, a default choice would look like a preselected one, and the tip box would be
    // called for it too.
    const eCharacterType preselected = looks ? looks->selectDateBoy() : eCharacterType::Undefine;
    OnSelectBoyBtn(preselected == eCharacterType::Undefine ? defaultBoyType : preselected);
    // The tip box may have subscribed after the raise above.
    if (preselected != eCharacterType::Undefine)
        if (DateTipBoxController* tip = tipBoxCtrl.get()) tip->EventSelectDateBoy(preselected);
}

// Each boy is a tap away, and decoding his figure in that tap's frame kept its first change
// past two frames. Not in the frame that builds the chosen boy, whose own decodes they would
// slow; after his date pictures (Later), which his next tap may show. The read-ahead's budget
// holds his neighbours, so each boy chosen reads his own neighbours ahead.
Step DateStoryInfoController::ReadBoysAhead(eCharacterType chosen) {
    co_await NextFrame{};
    // If another boy was tapped during the waited frame, that tap started its own step, so this
    // one ends. Tapping the same boy again lets both steps go on.
    if (chosen != m_CurSelectBoyType) co_return;
    GameBase* root = GameBase::FindInstance();
    if (!root || !root->bundleManager) co_return;
    const std::ptrdiff_t count = std::ssize(kBoys);
    const std::ptrdiff_t at = std::find(std::begin(kBoys), std::end(kBoys), m_CurSelectBoyType) - std::begin(kBoys);
    // A boy outside kBoys, such as Undefine, has no place in the row and so no neighbours to read.
    if (at == count) co_return;
    std::vector<BundlePictureName> pictures;
    // Works outward from the chosen boy, right before left. For boy_3 at index 2 of six, the steps
    // give indexes 3, 1, 4, 0, 5; the places past either end are skipped. The largest step, count
    // - 1, is what reaches the far end when the first or last boy is chosen.
    for (std::ptrdiff_t step = 1; step < count; ++step)
        for (std::ptrdiff_t i : {at + step, at - step}) {
            if (i < 0 || i >= count) continue;
            const eCharacterType boy = kBoys[i];
            for (BundlePictureName& picture : DateShowCharacterController::FigurePicturesOf(boy)) pictures.push_back(std::move(picture));
            pictures.push_back(DateTipBoxController::TipBGPicture(boy));
        }
    root->bundleManager->ReadAhead(pictures, WorkOrder::Later);
}

// The order matters. The choice is stored before the raise, so handlers running inside it already
// find the new boy. The couple looks are filled after it, when CreateInviteBoy may have changed
// the look he wears. ReadBoysAhead compares its argument with m_CurSelectBoyType, so that field
// must be set before the step starts.
void DateStoryInfoController::OnSelectBoyBtn(eCharacterType boy) {
    if (CharacterData* looks = CharacterModel()) looks->selectDateBoy(boy);
    m_CurSelectBoyType = boy;
    EventManager::EVENT_SELECT_DATE_BOY.Raise(boy);
    if (DateCoupleLookController* couple = coupleLookCtrl.get()) couple->SelectDateBoy(boy);
    StartStep(ReadBoysAhead(boy));
}

// ---- the date kinds

DateSelectController::DateSelectController() {
    RegisterMethod("OnSelectDateNumber", &DateSelectController::OnSelectDateNumber);
}

void DateSelectController::OnEnable() {
    EventManager::EVENT_SELECT_DATE_BOY.Subscribe(this, &DateSelectController::EventSelectDateBoy);
    EventManager::EVENT_SELECT_DATE_TYPE.Subscribe(this, &DateSelectController::EventSelectDateType);
    // Raised only after subscribing, so this controller's own handler clears its kind along with
    // the units that already listen.
    EventManager::EVENT_SELECT_DATE_TYPE.Raise(eDateType::Undefine);
}

void DateSelectController::OnDisable() {
    EventManager::EVENT_SELECT_DATE_BOY.Unsubscribe(this, &DateSelectController::EventSelectDateBoy);
    EventManager::EVENT_SELECT_DATE_TYPE.Unsubscribe(this, &DateSelectController::EventSelectDateType);
}

void DateSelectController::InitObject() { EventManager::EVENT_SELECT_DATE_TYPE.Raise(eDateType::Undefine); }

void DateSelectController::OnSelectDateBtn(eDateType kind) {
    // The field is not written here: the raise comes back through EventSelectDateType, which
    // stores the kind. A second tap on that kind then stops at this test.
    if (kind != m_SelectDateType) EventManager::EVENT_SELECT_DATE_TYPE.Raise(kind);
}

// Raises the date-kind event from inside the boy event, so highlights are cleared before the boy
// event's raise returns. The boy himself is not looked at, which is why choosing the same one
// again also clears the kind.
void DateSelectController::EventSelectDateBoy(eCharacterType) { InitObject(); }
void DateSelectController::EventSelectDateType(eDateType kind) { m_SelectDateType = kind; }

void DateSelectUnit::OnEnable() { EventManager::EVENT_SELECT_DATE_TYPE.Subscribe(this, &DateSelectUnit::EventSelectDateType); }
void DateSelectUnit::OnDisable() {
    EventManager::EVENT_SELECT_DATE_TYPE.Unsubscribe(this, &DateSelectUnit::EventSelectDateType);
}

// Each unit decides alone whether the kind is its own. Undefine matches no unit that has a real
// kind, and so switches their highlights off. Without a highlight object the flag stays as it was.
void DateSelectUnit::EventSelectDateType(eDateType kind) {
    GameObject* highlight = selectObject.get();
    if (!highlight) return;
    if (kind != thisDateType) {
        highlight->SetActive(false);
        m_IsSelectBtn = false;
        return;
    }
    // Already highlighted: a repeated event must not start the tween over.
    if (m_IsSelectBtn) return;
    highlight->SetActive(true);
    RestartTween(selectTweenAni.get());
    m_IsSelectBtn = true;
}

// ---- the figures

void DateShowCharacterController::OnEnable() {
    EventManager::EVENT_SELECT_DATE_BOY.Subscribe(this, &DateShowCharacterController::EventSelectDateBoy);
}
void DateShowCharacterController::OnDisable() {
    EventManager::EVENT_SELECT_DATE_BOY.Unsubscribe(this, &DateShowCharacterController::EventSelectDateBoy);
}

// For Undefine the figures stay as they are, yet the tween still restarts.
void DateShowCharacterController::EventSelectDateBoy(eCharacterType boy) {
    CreateInviteBoy(boy, false);
    RestartTween(changeTweener.get());
}

// Pose and emotion here must stay equal to those CreateInviteBoy sets; if they drift apart,
// ReadBoysAhead fetches pictures the figure does not show.
std::vector<BundlePictureName> DateShowCharacterController::FigurePicturesOf(eCharacterType boy) {
    FigureAsked asked;
    asked.character = boy;
    asked.pose = CommonDefine::eBoyPoseType::Pose_0;
    asked.emotion = 0;
    return FigurePictures(asked);
}

void DateShowCharacterController::CreateInviteBoy(eCharacterType boy, bool) {
    if (boy == eCharacterType::Undefine) return;
    GameObject* root = boyRoot.get();
    CharacterData* looks = CharacterModel();
    if (root) {
        // Clears everything under boyRoot, so nothing else should be parented there. m_BoyUnit is
        // emptied before the new figure is made and stays null if that fails.
        DestroyChildren(root);
        m_BoyUnit = nullptr;
        GameObject* copy = MakeFigure(boy, root);
        if (auto* figure = copy ? copy->GetComponent<BoyObjectUnit>() : nullptr) {
            m_BoyUnit = figure;
            figure->SetPose(CommonDefine::eBoyPoseType::Pose_0, false);
            figure->SetEmotion(0);
        }
    }
    // A boy is shown in a couple look only beside the heroine who wears it with him.
    if (looks && looks->GetCoupleLookBoy() != boy) looks->SetBoyPrevLook(boy, true);
    // Tested on each choice, but once the heroine's figure exists it is kept. If her root or
    // template is missing now, the next boy choice tries again.
    if (!m_GirlUnit) {
        GameObject* parent = girlRoot.get();
        // The template set on the scene wins; otherwise CharacterData supplies one, and without
        // either no figure is made.
        const GameObject* templ = girlUnit ? girlUnit.get() : (looks ? looks->FigureTemplate(eCharacterType::girl) : nullptr);
        if (parent && templ) {
            GameObject* copy = PlaceCopy(*templ, parent);
            copy->SetActive(true);
            m_GirlUnit = copy->GetComponent<GirlObjectUnit>();
        }
    }
    // Applies to a kept figure as well as a new one, so each boy choice puts her back in the
    // normal pose, current look and emotion 0.
    if (GirlObjectUnit* girl = m_GirlUnit.get()) {
        girl->SetChangeGirlPose(CommonDefine::eGirlLookType::NowLook, CommonDefine::eCouplePoseType::Normal,
                                CommonDefine::eOldType::Default);
        girl->SetEmotion(0);
    }
}

}  // namespace hl
