// StorySelectionBuyPop: filling the popup, the gold purchase, the video hint; its template.
#include "game/story/StorySelectionBuyPop.h"

#include "engine/core/Log.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ChoiceHint.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using namespace art;

// Fills the hint popup for one boy and offers his hint by two routes that end in the same event.
// Paying gold raises EVENT_BUYHINT with true, which the choice overlay saves for that boy; a
// completed video raises it with false, which helps the open choice without saving ownership. Both
// routes then close the popup. boyType must be set before OnOpenPopup runs, because the figure,
// texts, icon, video count and saves all depend on it. Buttons find their handlers by the names
// registered here.
StorySelectionBuyPop::StorySelectionBuyPop() {
    RegisterMethod("OnBuyCurBoySelection", &StorySelectionBuyPop::OnBuyCurBoySelection);
    RegisterMethod("OnShowAD", &StorySelectionBuyPop::OnShowAD);
    RegisterMethod("OnClosePopup", &StorySelectionBuyPop::OnClosePopup);
}

void StorySelectionBuyPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    if (BoyObjectUnit* boy = PlaceBoyFigure(characterRoot.get(), boyType)) boy->SetEmotion(0);
    // The boy's enum name completes the text key, so the formatting comes before the localizing;
    // the video count below goes the other way round, into text already localized.
    if (Label* ment = boyMentLabel.get()) ment->SetText(LocalizeText(SaveText::Format(BOY_MENT, {EnumName(boyType)})));
    SetGlobalImage(hintIconSprite.get(), ChoiceHint::IconName(boyType));
    StoryData* story = StoryModel();
    const int count = story ? story->GetSelectionAdCount(boyType) : 0;
    if (Label* ads = adCountLabel.get())
        ads->SetText(SaveText::Format(LocalizeText("SELECTION_HINT_BUY_AD"), {std::to_string(count)}));
    if (Label* price = buyValueLabel.get()) price->SetText(GoldPriceText(buyHintValue));
}

void StorySelectionBuyPop::OnBuyCurBoySelection() {
    // A refused payment stops before the event is raised, so no hint is saved or shown.
    if (!PayGold(buyHintValue)) return;
    OnBuyHint();
}

void StorySelectionBuyPop::OnBuyHint() {
    ChoiceHint::SendRetention(ChoiceHint::BoyHintName(boyType));
    EventManager::EVENT_BUYHINT.Raise(true);
    OnClosePopup();
}

void StorySelectionBuyPop::OnShowAD() {
    StoryData* story = StoryModel();
    const int count = story ? story->GetSelectionAdCount(boyType) : 0;
    // Counts 0, 1 and 2 go on to a video; a count of 3 ends with the alert.
    if (count >= MAX_AD_COUNT) {
        ShowAlert(LocalizeText("SELECTION_AD_OVER"));
        return;
    }
    AdFacade* ads = FindAdFacade();
    if (!ads) {
        Log::Warning("OnShowAD: no video service");
        return;
    }
    // GetReward saves this number plus one: a video asked for at 2 saves 3, and the next request
    // is refused.
    m_ReadAdCount = count;
    // The pair has to be in place before DoShowVideo, since the callbacks look it up when the
    // video ends.
    ActionShowAD = [this] { EventShowADComplete(); };
    ActionShowADCancel = [this] { EventShowADCancel(); };
    // Each callback runs only while this copy lives and its pair is still registered.
    Ref<StorySelectionBuyPop> self(this);
    auto call = [self](bool completed) {
        StorySelectionBuyPop* pop = self.get();
        if (!pop) return;
        // Works on a copy because both handlers empty the two members, which would otherwise
        // destroy the function while it is running. Once they are empty, a second report from the
        // same video does nothing.
        const std::function<void()> action = completed ? pop->ActionShowAD : pop->ActionShowADCancel;
        if (action) action();
    };
    ads->DoShowVideo([call] { call(true); }, [call] { call(false); }, [call] { call(false); });
}

void StorySelectionBuyPop::EventShowADComplete() {
    ActionShowAD = nullptr;
    ActionShowADCancel = nullptr;
    // The reward runs as a step that first waits a frame, so the count, the event and the closing
    // all happen after this callback has returned.
    StartStep(GetReward());
}

void StorySelectionBuyPop::EventShowADCancel() {
    ActionShowAD = nullptr;
    ActionShowADCancel = nullptr;
}

Step StorySelectionBuyPop::GetReward() {
    co_await NextFrame{};
    if (StoryData* story = StoryModel()) story->SaveSelectionAdCount(boyType, m_ReadAdCount + 1);
    EventManager::EVENT_BUYHINT.Raise(false);
    OnClosePopup();
}

StorySelectionBuyPop* BuildStorySelectionBuyPop(GameObject* templates) {
    StorySelectionBuyPop* pop = nullptr;
    GameObject* window = PopupShell(templates, "BuySelectionPop", pop, "card", 920);
    // Clicks are sent to the popup's own object, where the constructor registered the handler
    // names, and not to the window node that holds the buttons.
    GameObject* self = pop->gameObject();
    Caption(Text(Node(window, "Title", {0, 400}), "", 34, kPink), "HINT_POP_TITLE");
    Btn(window, "CloseBtn", {245, 400}, {64, 64}, kGrey, self, "OnClosePopup", "×", 34);
    pop->hintIconSprite = Node(window, "HintIcon", {-215, 400})->AddComponent<Sprite>("Global_Image", "");
    pop->hintIconSprite->SetSize(80, 80);
    GameObject* figures = Node(window, "CharacterRoot", {0, 140});
    figures->localScale = {0.36f, 0.36f};
    pop->characterRoot = figures;
    Label* ment = Text(Node(window, "Ment", {0, -130}), "", 26, kInk);
    ment->SetMaxWidth(520);
    pop->boyMentLabel = ment;
    pop->buyValueLabel = Btn(window, "GoldBtn", {-140, -300}, {250, 84}, 0xffa000, self, "OnBuyCurBoySelection", "", 28);
    // The coin in the button's left end, the price on one line to its right, clear of it.
    Node(window, "GoldIcon", {-223, -300})->AddComponent<Sprite>(kAtlas, "topbar_gold")->SetSize(40, 40);
    // Measured from the button's centre, the coin sits at -83 and ends at -63, while a price
    // centred at 22 and at most 158 wide starts at -57. Moving either one means checking this gap
    // again.
    pop->buyValueLabel->gameObject()->localPosition.x = 22;
    pop->buyValueLabel->SetMaxWidth(158);
    Caption(Btn(window, "VideoBtn", {140, -300}, {250, 84}, kPink, self, "OnShowAD", "", 26), "HINT_POP_VIDEO");
    pop->adCountLabel = Text(Node(window, "AdCount", {140, -370}), "", 22, kGrey);
    return pop;
}

}  // namespace hl
