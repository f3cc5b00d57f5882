// SocialRewards: the one-time gold for visiting the game's social pages (PageLandingUnit,
// SNSUrlBtn, held by SNSChanelPopup or the shop's event tab), the share box's plain channel
// links (ShareBoxLink) and what they share with the share button: the page address by
// language and the paid-gold notice.
//
// Rules:
// - A reward key holds "true" once used (missing or empty: not used), for good; the buttons
//   store it and never upload themselves.
// - The page address is the button's TW address when the game speaks Traditional Chinese,
//   else its EN address. Addresses, keys and gold come from settings "<prefix>.key",
//   ".gold", ".urlEN" and ".urlTW" (ApplyLinkSettings, in the scene data).
// - PageLandingUnit pays only when its key did not read "true" before the tap; later taps only
//   open the page. SNSUrlBtn marks its key at the first tap, before the player answers, so a
//   cancel (or the back key) gives the reward up.
// - Gold comes 0.2 s after the page opens, counted on the root so leaving the screen meanwhile
//   loses nothing; then the "GET_GOLD" notice.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

namespace social {
// Adds the gold and shows the "GET_GOLD" notice with it.
void PayGold(const std::string& value);
// The same after a delay, on the root; then calls `then` (it checks its own target).
void PayGoldAfter(double seconds, const std::string& value, std::function<void()> then);
// A one-time reward's record, named by its button's settings: "true" once used, for good.
SaveKey<bool> RewardKey(const std::string& name);
bool RewardUsed(const std::string& key);
void MarkRewardUsed(const std::string& key);
void OpenPage(const std::string& url);
}  // namespace social

// The fields both buttons share.
class SocialLinkButton : public ComponentT<SocialLinkButton> {
public:
    static constexpr double kPayDelay = 0.2;

    std::string rewardKey;
    std::string landingURL;  // unused
    std::string rewardValue;
    std::string LandingURL_EN;
    std::string LandingURL_TW;
    std::string LandingURL_JP;  // unused
    std::string m_LandingUrl;

    // Fills key, gold and addresses from the settings under the prefix ("social.landingPage").
    void ApplyLinkSettings(const std::string& prefix);
    virtual void SetCompleteObj() {}

protected:
    void OnEnable() override;
    // Pays later and refreshes this button's mark if it still lives.
    void PayLater();
};

class PageLandingUnit : public ComponentT<PageLandingUnit, SocialLinkButton> {
public:
    Ref<GameObject> completeObj;

    PageLandingUnit();
    void OnLandingPage();
    void SetCompleteObj() override;
};

class SNSUrlBtn : public ComponentT<SNSUrlBtn, SocialLinkButton> {
public:
    Ref<GameObject> rewardToggle;
    std::string mentLabel;  // localization keys
    std::string okLabel;

    SNSUrlBtn();
    void SNSButton();
    void OKLandingPage();
    void CancelLandingPage() { SetCompleteObj(); }
    void SetCompleteObj() override;

protected:
    void OnApplicationPause(bool) override { SetCompleteObj(); }
};

// A channel button of the share box: opens its page by language, nothing more (no reward key).
class ShareBoxLink : public ComponentT<ShareBoxLink, SocialLinkButton> {
public:
    ShareBoxLink() { RegisterMethod("OnOpenPage", &ShareBoxLink::OnOpenPage); }
    void OnOpenPage() { social::OpenPage(m_LandingUrl); }
};

// The popup that holds the social buttons; no behaviour of its own.
class SNSChanelPopup : public ComponentT<SNSChanelPopup, RPopupController> {
public:
    Ref<Label> mentLabel;
    Ref<Label> okLabel;

    SNSChanelPopup() { RegisterMethod("OnClosePopup", &SNSChanelPopup::OnClosePopup); }
};

}  // namespace hl
