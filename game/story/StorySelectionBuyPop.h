// StorySelectionBuyPop: the story's hint popup for the boy of the open choice: his hint for
// good for 2000 gold, or for this choice only after a rewarded video, at most three videos per
// boy over the whole game.
//
// Rules: the popup is a fresh copy at each opening. A pending video keeps its two callbacks
// until it completes or is closed; they reach the popup through a Ref, so a popup closed
// meanwhile hears nothing. A video that never shows counts as closed: no count, no hint.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class StorySelectionBuyPop : public ComponentT<StorySelectionBuyPop, RPopupController> {
public:
    static constexpr int MAX_AD_COUNT = 3;
    static constexpr const char* buyHintValue = "2000";
    static constexpr const char* BOY_ICON_HEADER = "item_p9_{0}";
    static constexpr const char* BOY_MENT = "HINT_POP_MENT_{0}";

    StorySelectionBuyPop();

    CommonDefine::eCharacterType boyType = CommonDefine::eCharacterType::Undefine;  // set by the opener
    Ref<Label> boyMentLabel, adCountLabel, buyValueLabel;
    Ref<GameObject> characterRoot;
    Ref<Sprite> hintIconSprite;
    // The pending video's callbacks; empty while none is pending.
    std::function<void()> ActionShowAD, ActionShowADCancel;

    void OnOpenPopup() override;
    void OnBuyCurBoySelection();
    void OnShowAD();
    void OnBuyHint();
    void EventShowADComplete();
    void EventShowADCancel();
    Step GetReward();

private:
    int m_ReadAdCount = 0;  // the count read when the video was asked for
};

// The popup's template, made under the story scene's templates.
StorySelectionBuyPop* BuildStorySelectionBuyPop(GameObject* templates);

}  // namespace hl
