// SocialRewards: the social-link buttons and their delayed gold.
#include "game/ads/SocialRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/rewards/AttendanceSupport.h"

namespace hl {

namespace social {

namespace {
// The value and the callback are taken by copy because the step outlives the call that started it;
// a reference would dangle once the wait is over.
Step PayLaterStep(double seconds, std::string value, std::function<void()> then) {
    co_await WaitSeconds{seconds};
    PayGold(value);
    if (then) then();
}
}  // namespace

// One string serves both the goods manager and the notice, so "500" pays 500 gold and the text
// names the same number.
void PayGold(const std::string& value) {
    if (RGoodsManager* goods = attendance::Goods()) goods->SetGoodsValue(CommonDefine::eGoodsType::Gold, value);
    attendance::Notice(SaveText::Format(LocalizeText("GET_GOLD"), {value}));
}

// The step runs on the goods manager and not on the tapped button. When there is no live manager
// to carry it, the delay is dropped and the payment and the callback run before this returns.
void PayGoldAfter(double seconds, const std::string& value, std::function<void()> then) {
    RGoodsManager* goods = attendance::Goods();
    if (goods && goods->IsLive()) {
        goods->StartStep(PayLaterStep(seconds, value, std::move(then)));
        return;
    }
    PayGold(value);
    if (then) then();
}

// Reading and writing both build their key here, so they agree on the default and the spelling of
// the stored value.
SaveKey<bool> RewardKey(const std::string& name) { return {name, false, BoolSpelling::Lower}; }

bool RewardUsed(const std::string& key) {
    DataManager* data = DataManager::Find();
    return data && !key.empty() && data->Read(RewardKey(key));
}

void MarkRewardUsed(const std::string& key) {
    if (DataManager* data = DataManager::Find(); data && !key.empty()) data->Write(RewardKey(key), true);
}

// The tests run left to right, so OpenUrl is tried only with a device and an address. A failure is
// just logged; callers get no result and carry on.
void OpenPage(const std::string& url) {
    auto* device = Engine::Current().GetService<Device>();
    if (!device || url.empty() || !device->OpenUrl(url)) Log::Warning("The page could not be opened: " + url);
}

}  // namespace social

// Only fills the fields; m_LandingUrl is chosen from the two addresses in OnEnable.
void SocialLinkButton::ApplyLinkSettings(const std::string& prefix) {
    const Settings& settings = Engine::Current().settings();
    rewardKey = settings.GetString(prefix + ".key");
    rewardValue = settings.GetString(prefix + ".gold", "0");
    LandingURL_EN = settings.GetString(prefix + ".urlEN");
    LandingURL_TW = settings.GetString(prefix + ".urlTW");
}

// The address is chosen at each enabling, so a language changed in the meantime takes effect the
// next time the button is shown.
void SocialLinkButton::OnEnable() {
    SetCompleteObj();
    m_LandingUrl = GameLanguage() == SystemLanguage::ChineseTraditional ? LandingURL_TW : LandingURL_EN;
}

// The callback holds a Ref and not the bare pointer: the button may be destroyed during the 0.2 s,
// and the Ref then tests false.
void SocialLinkButton::PayLater() {
    Ref<SocialLinkButton> self(this);
    social::PayGoldAfter(kPayDelay, rewardValue, [self] {
        if (self) self->SetCompleteObj();
    });
}

PageLandingUnit::PageLandingUnit() { RegisterMethod("OnLandingPage", &PageLandingUnit::OnLandingPage); }

void PageLandingUnit::OnLandingPage() {
    // Read before the next line marks the key, or no visit would ever be paid. The first tap reads
    // false and pays; a second tap within the 0.2 s already reads true and only opens the page.
    const bool paidBefore = social::RewardUsed(rewardKey);
    social::MarkRewardUsed(rewardKey);
    social::OpenPage(m_LandingUrl);
    EventManager::EVENT_DOING_IN_CHARGE_POP.Raise();
    // A visit is paid once: the done mark may not cover the button.
    if (!paidBefore) PayLater();
}

void PageLandingUnit::SetCompleteObj() {
    if (GameObject* mark = completeObj.get()) mark->SetActive(social::RewardUsed(rewardKey));
}

// The popup in SNSButton and the screens that bind these buttons refer to the methods by these
// strings, so a renamed method has to change in all of those places.
SNSUrlBtn::SNSUrlBtn() {
    RegisterMethod("SNSButton", &SNSUrlBtn::SNSButton);
    RegisterMethod("OKLandingPage", &SNSUrlBtn::OKLandingPage);
    RegisterMethod("CancelLandingPage", &SNSUrlBtn::CancelLandingPage);
}

// An unused key leads to the question first, and the page opens only from OKLandingPage. With a
// used key the page opens directly and nothing is paid.
void SNSUrlBtn::SNSButton() {
    if (social::RewardUsed(rewardKey)) {
        social::OpenPage(m_LandingUrl);
        return;
    }
    if (GameBase* root = GameBase::FindInstance(); root && root->popupManager)
        root->popupManager->CreateCommonPopup(gameObject(), "OKLandingPage", "CancelLandingPage", "COMMON_ALERT",
                                              LocalizeText(mentLabel), okLabel, "COMMON_CANCEL", false, true);
    social::MarkRewardUsed(rewardKey);
}

// Pays without testing the key, since SNSButton has already marked it by the time the question is
// answered.
void SNSUrlBtn::OKLandingPage() {
    social::OpenPage(m_LandingUrl);
    PayLater();
}

// The opposite sense to PageLandingUnit's mark: this badge shows while the reward can still be had
// and goes once the key is used.
void SNSUrlBtn::SetCompleteObj() {
    if (GameObject* badge = rewardToggle.get()) badge->SetActive(!social::RewardUsed(rewardKey));
}

}  // namespace hl
