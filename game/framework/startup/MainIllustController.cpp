// MainIllustController: the illustration strip's picture rotation.
#include "game/framework/startup/MainIllustController.h"

namespace hl {

// Rotates the strip's pictures. InitObj hands them out, and OnEndMovingScrolling, called when the
// scroll ends, moves each panel on by one and restarts the tween. SetIllust keeps the index even
// when it has no picture to show for it.
void ScrollSpriteUnit::SetIllust(int index) {
    m_IllustIndex = index;
    if (!illustSprite || !illustCtrl) return;
    const auto& pictures = illustCtrl->originSpriteArr;
    if (index >= 0 && static_cast<size_t>(index) < pictures.size()) illustSprite->SetSpriteName(pictures[static_cast<size_t>(index)]);
}

MainIllustController::MainIllustController() {
    RegisterMethod("InitObj", &MainIllustController::InitObj);
    RegisterMethod("OnEndMovingScrolling", &MainIllustController::OnEndMovingScrolling);
}

void MainIllustController::InitObj() {
    // Panels beyond the end of the list start with picture 0.
    for (size_t i = 0; i < scrollSpriteArr.size(); ++i)
        if (auto* unit = scrollSpriteArr[i].get()) unit->SetIllust(i < originSpriteArr.size() ? static_cast<int>(i) : 0);
}

void MainIllustController::OnEndMovingScrolling() {
    const int count = static_cast<int>(originSpriteArr.size());
    // The index wraps at the end: with five pictures, 3 becomes 4 and 4 becomes 0.
    for (auto& ref : scrollSpriteArr)
        if (auto* unit = ref.get()) unit->SetIllust(unit->m_IllustIndex + 1 < count ? unit->m_IllustIndex + 1 : 0);
    if (scrollTweener) {
        scrollTweener->ResetToBeginning();
        scrollTweener->PlayForward();
    }
}

}  // namespace hl
