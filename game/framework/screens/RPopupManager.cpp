// RPopupManager: copies, the shown list, the wait queue and the depth counter.
#include "game/framework/screens/RPopupManager.h"

#include <algorithm>

#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/PermissionPop.h"
#include "game/framework/furniture/RPageEffectManager.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

// Makes live copies of popup templates and tracks which are shown and which still wait.
// OpenPopupForce puts a copy in front at once; AddPopup and AddForcePopup do so only when nothing
// is shown or waiting, and otherwise queue the template. When a copy closes, its event reaches
// OnClosePopup, which takes it off the list and lets CheckOpenPop open the next. Prune runs before
// the shown list is tested for being empty, so dead entries do not hold up the queue.
RPopupController* RPopupManager::MakeCopy(RPopupController& popup) {
    GameObject* source = popup.gameObject();
    if (!source) return nullptr;
    // The controller of the copy sits where the template's does on its object.
    const auto& comps = source->components();
    size_t index = 0;
    while (index < comps.size() && comps[index].get() != &popup) ++index;

    std::unique_ptr<GameObject> clone = source->CloneTree();
    auto* copy = dynamic_cast<RPopupController*>(clone->components()[index].get());
    copy->isOpenPopup = true;
    clone->localScale = {1, 1};
    clone->localPosition = {0, 0};
    clone->SetActive(true);  // templates are kept switched off
    GameObject* parent = popupRoot ? popupRoot.get() : gameObject();
    parent->AddChild(std::move(clone));
    // Runs once the copy is active and under its parent, but before the caller lists it; the shown
    // list holds it during this call only if the popup inserts itself.
    copy->OnOpenPopup();
    return copy;
}

RPopupController* RPopupManager::OpenPopupForce(RPopupController* popup, bool useParticleCam) {
    if (!popup) return nullptr;
    Prune();
    // Closing one popup does not lower the counter; it returns to 0 in OnClosePopup once nothing
    // is shown.
    popupDepth += 1;
    RPopupController* copy = MakeCopy(*popup);
    if (!copy) return nullptr;
    m_ShowPopupList.insert(m_ShowPopupList.begin(), copy);
    // The first popup gets 1 + 10 + 1000 = 1011 and a second above it 2 + 20 + 1000 = 1022, which
    // leaves 1012 to 1021 for ten child panels of the first. If the second closes and a third
    // opens, the counter is 3 and the depth 1032.
    copy->SetPanelDepth(static_cast<int>(m_ShowPopupList.size()) + popupDepth * 10 + 1000);
    // Its OnOpenPopup has already switched the particle camera with the template's value.
    copy->isUseParticleCam = useParticleCam;
    return copy;
}

void RPopupManager::QueuePopup(RPopupController* popup, bool useParticleCam, bool atFront) {
    if (!popup) return;
    if (IsNullList()) {
        OpenPopupForce(popup, useParticleCam);
        return;
    }
    // Only the template is queued, not useParticleCam: the later copy goes by the template's own
    // isUseParticleCam.
    m_WaitPopupList.insert(atFront ? m_WaitPopupList.begin() : m_WaitPopupList.end(), popup);
    // Opens a popup right away if the shown list is empty while others wait, as after a shown copy
    // was destroyed without closing.
    CheckOpenPop();
}

void RPopupManager::AddPopup(RPopupController* popup, bool useParticleCam) { QueuePopup(popup, useParticleCam, false); }

void RPopupManager::AddForcePopup(RPopupController* popup, bool useParticleCam) {
    QueuePopup(popup, useParticleCam, true);
}

void RPopupManager::InsertForceMenuallyPopup(RPopupController* popup) {
    if (!popup) return;
    // Erasing first makes this a move to the front for a popup that is already listed.
    std::erase(m_ShowPopupList, Ref<RPopupController>(popup));
    m_ShowPopupList.insert(m_ShowPopupList.begin(), popup);
}

void RPopupManager::CheckOpenPop() {
    Prune();
    // Each pass removes the head, so the loop ends, and it stops at the first copy made: with a
    // vanished template, A and B waiting, A opens and B stays.
    while (m_ShowPopupList.empty() && !m_WaitPopupList.empty()) {
        Ref<RPopupController> next = m_WaitPopupList.front();
        m_WaitPopupList.erase(m_WaitPopupList.begin());
        // A queued popup keeps its template's depth; the depth counter is not moved.
        if (RPopupController* copy = next ? MakeCopy(*next) : nullptr) {
            m_ShowPopupList.push_back(copy);
            return;
        }
    }
    // Reached when a popup is still shown or nothing could be opened; a new copy returns earlier
    // and keeps the camera as its OnOpenPopup set it.
    SetParticleCamEnable(true);
}

bool RPopupManager::IsNullList() {
    Prune();
    return m_ShowPopupList.empty() && m_WaitPopupList.empty();
}

void RPopupManager::RemoveForceCurPop() {
    Prune();
    if (!m_ShowPopupList.empty()) m_ShowPopupList.front()->OnClosePopupForce();
    // The base close has already done this through its event. The call matters when nothing was
    // shown but popups wait: the back key then opens the next one.
    CheckOpenPop();
}

int RPopupManager::GetCurPopupCount() const {
    GameBase* root = GameBase::FindInstance();
    GameObject* counted = root ? root->popupRoot.get() : nullptr;
    return counted ? static_cast<int>(counted->childCount()) : 0;
}

CommonPop* RPopupManager::CreateCommonPopup(GameObject* target, const std::string& okMethod,
                                            const std::string& cancelMethod, const std::optional<std::string>& title,
                                            const std::optional<std::string>& message, const std::string& okCaption,
                                            const std::string& cancelCaption, bool useClose, bool customColour) {
    // Recorded before the template check, so a request is listed even when no popup can open. A
    // nullopt title or message is stored as an empty string.
    commonPopups.push_back({target, okMethod, cancelMethod, title.value_or(""), message.value_or(""), okCaption,
                            cancelCaption, useClose, customColour});
    if (!commonPopupObj) return nullptr;
    // The one template is refilled for each request, so this has to come before the copy is made.
    commonPopupObj->Create(target, okMethod, cancelMethod, title, message, okCaption, cancelCaption, useClose,
                           customColour);
    return dynamic_cast<CommonPop*>(OpenPopupForce(commonPopupObj.get(), false));
}

PermissionPop* RPopupManager::CreatePermissionPopup(GameObject* target, const std::string& okMethod,
                                                    const std::optional<std::string>& message) {
    if (!permissionPopupObj) return nullptr;
    permissionPopupObj->Create(target, okMethod, message);
    return dynamic_cast<PermissionPop*>(OpenPopupForce(permissionPopupObj.get(), false));
}

RPopupController* RPopupManager::CurPopup() {
    Prune();
    return m_ShowPopupList.empty() ? nullptr : m_ShowPopupList.front().get();
}

void RPopupManager::OnClosePopup() {
    // Usually the front entry; not when the closing popup's callback has just opened another.
    if (m_Closing) std::erase(m_ShowPopupList, m_Closing);
    // Counted by the shown list, not by the popup root's children: the closing copy is still
    // a child until the end of the frame, so that count would never let the depth restart.
    Prune();
    // Tested before CheckOpenPop, which may list the next popup at once; the list would then no
    // longer be empty and the counter would keep climbing.
    if (m_ShowPopupList.empty()) popupDepth = 0;
    CheckOpenPop();
}

void RPopupManager::SetClosingPopup(RPopupController* popup) { m_Closing = popup; }

RPopupController* RPopupManager::closingPopup() const { return m_Closing.get(); }

void RPopupManager::Prune() {
    // A destroyed object stays alive until the end of the frame, so a null test alone would still
    // count it as shown.
    std::erase_if(m_ShowPopupList, [](const Ref<RPopupController>& p) {
        return !p || p->gameObject()->IsPendingDestroy();
    });
}

void RPopupManager::SetParticleCamEnable(bool enable) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->pageEffectManager) root->pageEffectManager->SetParticleCamEnable(enable);
}

void RPopupManager::OnEnable() { EventManager::EVENT_CLOSE_CURPOP.Subscribe(this, &RPopupManager::OnClosePopup); }

void RPopupManager::OnDisable() { EventManager::EVENT_CLOSE_CURPOP.Unsubscribe(this, &RPopupManager::OnClosePopup); }

}  // namespace hl
