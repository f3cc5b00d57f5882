// StoryPhoneUIController: the ring, its vibration and the tap that answers it.
#include "game/story/StoryPhoneUIController.h"

#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/story/StorySceneManager.h"

namespace hl {

void StoryPhoneUIController::SetPhoneStateActive(bool isVisible) {
    for (auto& o : phoneObjs)
        if (GameObject* phone = o.get()) phone->SetActive(isVisible);
}

void StoryPhoneUIController::SetPhoneState(ePhoneStateType state, const std::string& alertText, bool isVibration) {
    if (GameObject* root = m_ObjRoot.get()) root->SetActive(true);
    // All phones go off first, so that a call following a message alert never shows both.
    SetPhoneStateActive(false);
    const auto at = static_cast<size_t>(state);
    // Undefine (2) lies beyond the two phones that BuildPhone adds. Such a state shows no phone
    // and sets no text, yet the dimmed root still appears and the page is still held.
    if (at < phoneObjs.size())
        if (GameObject* phone = phoneObjs[at].get()) phone->SetActive(true);
    if (at < alertLabel.size())
        if (Label* label = alertLabel[at].get()) label->SetText(alertText);
    if (isVibration)
        if (GameBase* base = GameBase::FindInstance(); base && base->soundManager) base->soundManager->DoVibrate();
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(false);
}

void StoryPhoneUIController::OnNextPage() {
    StorySceneManager* scene = CurStoryScene();
    if (!scene) return;
    // Must come before the step: the next page may be another ring, which switches the tap area
    // off again. In the reverse order this line would undo that hold.
    scene->SetNextPageColliderEnable(true);
    scene->OnNextEpisodePageBtn(false, -1);
}

}  // namespace hl
