// FigureTestPage: figures and look events for the tester.
#include "game/looks/FigureTestPage.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/CharacterData.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eBoyLookType = CommonDefine::eBoyLookType;
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using S = CommonDefine::eGirlNormalLookType;
using P = CommonDefine::eNormalLookParts;

// Builds a page of four reduced figures and eight buttons for trying look changes by hand.
// BuildFigureTestPage copies each figure from its template through MakeFigure and wires each
// button to a handler by the name the constructor registered. Most handlers save a look, raise a
// look event or do both, and leave the redraw to whoever hears the event. Redraw instead calls the
// figures directly, once at Start and again after each change of face.
constexpr float kTestPageFigureScale = 0.36f;

// The result is null when no template is found or when the copy carries no Unit, so callers must
// check it before use.
template <class Unit>
Unit* Figure(eCharacterType who, GameObject* parent, Vec2 at) {
    GameObject* o = MakeFigure(who, parent);
    if (!o) return nullptr;
    o->localPosition = at;
    // MakeFigure hands the copy back at scale one, so place and size have to be set here, after
    // the copy is made.
    o->localScale = {kTestPageFigureScale, kTestPageFigureScale};
    return o->GetComponent<Unit>();
}

// The page is both the parent and the receiver of the click, so method must be one of the names
// registered in the FigureTestPage constructor.
void AddButton(GameObject* page, const char* name, Vec2 at, const char* caption, const char* method) {
    art::Btn(page, name, at, {280, 54}, art::kPink, page, method, caption, 24);
}
}  // namespace

// Returns null after logging when the character has no template, and also when there is no
// CharacterData to ask.
GameObject* MakeFigure(eCharacterType character, GameObject* parent) {
    CharacterData* looks = CharacterObjectController::Looks();
    const GameObject* figure = looks ? looks->FigureTemplate(character) : nullptr;
    if (!figure) {
        Log::Error("No figure template for " + std::string(EnumName(character)));
        return nullptr;
    }
    GameObject* copy = Instantiate(*figure, parent);
    copy->localPosition = {0, 0};
    copy->localScale = {1, 1};
    return copy;
}

FigureTestPage::FigureTestPage() {
    using Self = FigureTestPage;
    // These strings must match the ones BuildFigureTestPage passes to AddButton, letter for
    // letter, since the button knows its handler only by name.
    RegisterMethod("OnGirlSpringSet", &Self::OnGirlSpringSet);
    RegisterMethod("OnGirlPremiumTop", &Self::OnGirlPremiumTop);
    RegisterMethod("OnGirlSpecialLook", &Self::OnGirlSpecialLook);
    RegisterMethod("OnCoupleLook", &Self::OnCoupleLook);
    RegisterMethod("OnBoySpinOffLook", &Self::OnBoySpinOffLook);
    RegisterMethod("OnBoySpecialLook", &Self::OnBoySpecialLook);
    RegisterMethod("OnBoySpinOffAcc", &Self::OnBoySpinOffAcc);
    RegisterMethod("OnNextEmotion", &Self::OnNextEmotion);
}

void FigureTestPage::Redraw() {
    if (girl) {
        // NowLook makes the heroine read her saved kind of look instead of saving a new one, and
        // NowPose keeps the pose she already has.
        girl->SetChangeGirlPose(eGirlLookType::NowLook, eCouplePoseType::NowPose, CommonDefine::eOldType::Default);
        girl->SetEmotion(emotion);
    }
    for (BoyObjectUnit* boy : {boyA.get(), boyB.get()}) {
        // A figure whose template was not found leaves its reference null, and the others are
        // still drawn.
        if (!boy) continue;
        boy->SetPose(boy->m_CurPoseType(), false);
        boy->SetEmotion(emotion);
    }
    if (npc) npc->SetNPC(emotion, CommonDefine::eOldType::Default);
}

void FigureTestPage::OnGirlSpringSet() {
    if (IsTestMode()) EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Spring, P::Set, true);
}

void FigureTestPage::OnGirlPremiumTop() {
    if (IsTestMode()) EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Premium, P::Top, true);
}

void FigureTestPage::OnGirlSpecialLook() {
    CharacterData* looks = CharacterObjectController::Looks();
    if (!IsTestMode() || !looks) return;
    // The look she has now is kept before the special look replaces it. The special look is then
    // saved before the event, because her figure reads its number from the store while handling
    // the pose change.
    looks->SaveGirlPrevLookData();
    looks->SaveGirlSpecialLook(CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_1);
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::SpecialLook, eCouplePoseType::Normal);
}

void FigureTestPage::OnCoupleLook() {
    CharacterData* looks = CharacterObjectController::Looks();
    if (!IsTestMode() || !looks || !boyA) return;
    const eCharacterType boy = boyA->thisCharacterType;
    // The boy is chosen and dressed first. Her own couple look has to be saved before the last
    // event, since DrawSetLook fetches the outfit row by that saved value.
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(boy);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(boy, eBoyLookType::CoupleLook, 1);
    // For boy_1 the name becomes "boy_1_1"; a name that matches no couple look gives Undefine.
    const std::string couple = std::string(EnumName(boy)) + "_1";
    looks->SaveGirlCoupleLook(ParseEnumOr(couple, CommonDefine::eGirlCoupleLookType::Undefine));
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::CoupleLook, eCouplePoseType::ShoulderCouple);
}

void FigureTestPage::OnBoySpinOffLook() {
    if (IsTestMode() && boyB) EventManager::EVENT_SELECT_BOY_LOOK.Raise(boyB->thisCharacterType, eBoyLookType::SpinOffLook, 1);
}

void FigureTestPage::OnBoySpecialLook() {
    if (IsTestMode() && boyA) EventManager::EVENT_SELECT_BOY_LOOK.Raise(boyA->thisCharacterType, eBoyLookType::SpecialLook, 0);
}

void FigureTestPage::OnBoySpinOffAcc() {
    CharacterData* looks = CharacterObjectController::Looks();
    if (!IsTestMode() || !looks || !boyB) return;
    const eCharacterType boy = boyB->thisCharacterType;
    // Raises the opposite of the saved state, so repeated clicks put the accessory on and take it
    // off in turn.
    EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, !looks->IsWearSpinOffAcc(boy));
}

void FigureTestPage::OnNextEmotion() {
    if (!IsTestMode()) return;
    // Runs through 0, 1, 2, 3 and back to 0, as (3 + 1) % 4 is 0. The number lives only on this
    // page, so it takes the Redraw below to reach the figures.
    emotion = (emotion + 1) % 4;
    Redraw();
}

GameObject* BuildFigureTestPage(GameObject* parent) {
    GameObject* page = parent->CreateChild("FigurePage");
    auto* unit = page->AddComponent<FigureTestPage>();
    art::RegisterArt();
    art::Box(art::Node(page, "Backdrop"), "white", {720, 1280}, 0xfdf6ee);
    GameObject* figures = page->CreateChild("Figures");
    unit->girl = Figure<GirlObjectUnit>(eCharacterType::girl, figures, {-235, 180});
    unit->boyA = Figure<BoyObjectUnit>(eCharacterType::boy_1, figures, {0, 180});
    unit->boyB = Figure<BoyObjectUnit>(eCharacterType::boy_2, figures, {235, 180});
    unit->npc = Figure<NPCObjectUnit>(eCharacterType::npc_3, figures, {-300, -400});
    // Replaces the 0.36 that Figure set, rather than multiplying it, so the side character stands
    // at a quarter size.
    if (unit->npc) unit->npc->gameObject()->localScale = {0.25f, 0.25f};
    AddButton(page, "GirlSpringSet", {-95, -300}, "her Spring set", "OnGirlSpringSet");
    AddButton(page, "GirlPremiumTop", {205, -300}, "her Premium top", "OnGirlPremiumTop");
    AddButton(page, "GirlSpecialLook", {-95, -370}, "her special look", "OnGirlSpecialLook");
    AddButton(page, "CoupleLook", {205, -370}, "couple with boy_1", "OnCoupleLook");
    AddButton(page, "BoySpinOffLook", {-95, -440}, "boy_2 spin-off", "OnBoySpinOffLook");
    AddButton(page, "BoySpecialLook", {205, -440}, "boy_1 special", "OnBoySpecialLook");
    AddButton(page, "BoySpinOffAcc", {-95, -510}, "boy_2 accessory", "OnBoySpinOffAcc");
    AddButton(page, "NextEmotion", {205, -510}, "next face", "OnNextEmotion");
    return page;
}

}  // namespace hl
