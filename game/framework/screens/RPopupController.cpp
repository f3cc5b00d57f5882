// RPopupController: opening, closing, depth and the open animation shared by every popup.
#include "game/framework/screens/RPopupController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenScale.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RPopupManager.h"

namespace hl {

namespace {
// Takes a popup copy from opening to destruction. RPopupManager calls OnOpenPopup on the fresh
// copy; Start adds the sound and the open animation. OnClosePopup names the copy to the manager,
// raises the close event, in which the next waiting popup may open, and only then destroys the
// object. The manager is looked up anew at each use, and a missing one just skips that part.
RPopupManager* Manager() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->popupManager.get() : nullptr;
}
}  // namespace

void RPopupController::OnOpenPopup() {
    GameBase* root = GameBase::FindInstance();
    if (root && root->conditionManager)
        for (const Conditions& c : m_PopupConditions) root->conditionManager->UpdateCondition(c.conditionType, m_PrefKey);
    if (root && root->pageEffectManager) root->pageEffectManager->SetParticleCamEnable(isUseParticleCam);
    if (isMenuallyPop) {
        if (RPopupManager* m = Manager()) m->InsertForceMenuallyPopup(this);
    }
}

void RPopupController::OnClosePopup() {
    // A second close of the same copy (two buttons in one frame) must not take another
    // popup off the list.
    if (m_Closed) return;
    // Set before the raise, so a handler that closes this copy again during the event returns at
    // once.
    m_Closed = true;
    // Must come before the raise: the manager's handler removes the popup named here, which need
    // not be the front one.
    if (RPopupManager* m = Manager()) m->SetClosingPopup(this);
    EventManager::EVENT_CLOSE_CURPOP.Raise();
    if (RPopupManager* m = Manager()) m->SetClosingPopup(nullptr);
    Destroy(gameObject());
}

void RPopupController::SetPanelDepth(int depth) {
    if (popupPanel) popupPanel->depth = depth;
    // An empty entry still uses up its number: at depth 1011, entries 0 and 2 get 1012 and 1014
    // even when entry 1 is null.
    for (size_t i = 0; i < childPanel.size(); ++i)
        if (childPanel[i]) childPanel[i]->depth = depth + static_cast<int>(i) + 1;
}

void RPopupController::PopupConditionCheck() {
    if (!CheckMenuallyConditionCheck()) return;
    if (RPopupManager* m = Manager()) m->AddPopup(this, false);
}

void RPopupController::Start() {
    if (AudioSystem* audio = AudioSystem::Find())
        audio->PlaySound(openSoundName.empty() ? kDefaultOpenSound : openSoundName);
    PlayOpenTween();
    DoStart();
}

void RPopupController::PlayOpenTween() {
    GameObject* group = popTweenGroup.get();
    if (!group) return;
    auto* panel = group->GetComponent<Panel>();
    if (!panel) panel = group->AddComponent<Panel>();
    // Read once, when Start runs; a later SetPanelDepth moves this panel only if it is also listed
    // in childPanel.
    panel->depth = (popupPanel ? popupPanel->depth : 0) + 1;
    RPopupManager* m = Manager();
    auto* scale = group->AddComponent<TweenScale>();
    auto* alpha = group->AddComponent<TweenAlpha>();
    if (m && m->tweenScale) {
        scale->CopyTimingFrom(*m->tweenScale);
        scale->from = m->tweenScale->from;
        scale->to = m->tweenScale->to;
    }
    if (m && m->TweenAlpha) {
        alpha->CopyTimingFrom(*m->TweenAlpha);
        alpha->from = m->TweenAlpha->from;
        alpha->to = m->TweenAlpha->to;
    }
    // Only the open animation plays once; the copy keeps its settings afterwards.
    scale->style = alpha->style = TweenStyle::Once;
    // Started only after timing, range and style are in place, so neither tween begins with its
    // default settings.
    for (Tweener* t : {static_cast<Tweener*>(scale), static_cast<Tweener*>(alpha)}) {
        t->SetEnabled(true);
        t->ResetToBeginning();
        t->PlayForward();
    }
}

}  // namespace hl
