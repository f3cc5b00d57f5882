// PromoPopups: the day check box rule, the pictures by language, the goods pages and the links.
#include "game/ads/PromoPopups.h"

#include "game/ads/SocialRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemLanguage.h"
#include "game/framework/clock/TimeCheckManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/services/AdFacade.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/DataManager.h"
#include "game/rewards/AttendanceSupport.h"

namespace hl {

namespace {

using attendance::Deadlines;

// A missing facade counts as not started, which keeps the book and goods popups hidden.
bool HouseAdsStarted() {
    AdFacade* ads = FindAdFacade();
    return ads && ads->isUseKavoAd();
}

}  // namespace

// Without save data the box reads as unticked, so the popup is not held back.
bool DontShowTodayKeys::IsTicked() const {
    DataManager* data = DataManager::Find();
    return data && data->Read(flag);
}

void DontShowTodayKeys::Store(bool ticked) const {
    DataManager* data = DataManager::Find();
    if (!data) return;
    data->Write(flag, ticked);
    // Unticking leaves the old deadline stored; it has no effect, because IsDontShow tests the
    // flag first.
    if (!ticked) return;
    if (TimeCheckManager* time = Deadlines()) time->SaveLimitedDay(deadlineKey, eTimerType::Day, 1, true);
}

// Although const, this can write to the save: once the deadline is past it clears the flag. A box
// ticked on the 10th hides the popup that day; the first test on the 11th unticks it and answers
// false. Without a TimeCheckManager a ticked flag is cleared as well.
bool DontShowTodayKeys::IsDontShow() const {
    if (!IsTicked()) return false;
    TimeCheckManager* time = Deadlines();
    // A missing deadline counts as past: a box ticked before the clock was known must not hide
    // the popup for good. While the clock is unknown nothing is past.
    if (time && !time->IsPastLimitedDayCheck(deadlineKey, true)) return true;
    Store(false);
    return false;
}

void PromoPopup::OnClosePopup() {
    RPopupController::OnClosePopup();
    IconStrip(true);
}

void PromoPopup::IconStrip(bool visible) {
    if (AdFacade* ads = FindAdFacade()) ads->iconAdView(visible);
}

bool PromoPopup::OpenLink(const std::string& url) {
    auto* device = Engine::Current().GetService<Device>();
    // Empty links are refused here, so callers pass on what they read without testing it.
    if (!device || url.empty()) {
        Log::Warning("No page to open for this link");
        return false;
    }
    return device->OpenUrl(url);
}

void DayCheckPopup::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    if (Toggle* box = checkBox.get()) {
        // The box takes the stored flag each time the popup opens, since IsDontShow may have
        // cleared it in between.
        box->SetValue(Keys().IsTicked(), false);
        // The handler stays on the toggle, so it holds a Ref and tests it: a tap after this popup
        // is gone does nothing.
        Ref<DayCheckPopup> self(this);
        box->onChange = [self](bool ticked) {
            if (self) self->OnDontShowTodayCheck(ticked);
        };
    }
    // The goods popup answers false here and hides the strip itself a moment later.
    if (HidesIconStripAtOnce()) IconStrip(false);
}

bool DayCheckPopup::CheckMenuallyConditionCheck() {
    // The base condition comes first, so IsDontShowPop, which may clear a past flag, runs only
    // when the popup could otherwise open.
    return RPopupController::CheckMenuallyConditionCheck() && !IsDontShowPop();
}

// Exactly one picture is chosen: both Chinese variants get twImage, every other language enImage.
// It follows the device's language, not the game's, and falls back to "en" without a device.
void OSTAlbumAdPopup::OnEnable() {
    const auto* device = Engine::Current().GetService<Device>();
    const SystemLanguage language = SystemLanguageFromCode(device ? device->Language() : "en");
    const bool chinese = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseTraditional;
    if (GameObject* tw = twImage.get()) tw->SetActive(chinese);
    if (GameObject* en = enImage.get()) en->SetActive(!chinese);
}

void OSTAlbumLineSprite::OnEnable() {
    // Only the width changes, 73 for "TW" and 40 otherwise; the height stays as it was.
    if (auto* sprite = gameObject()->GetComponent<Sprite>())
        sprite->SetSize(Global_Base::GetLanguageFileString_B() == "TW" ? 73.f : 40.f, sprite->height());
}

BookAdPop::BookAdPop() { RegisterMethod("GoNetwork", &BookAdPop::GoNetwork); }

// While the library has not started the flag is not even tested, so a past one is left uncleared.
bool BookAdPop::IsDontShowPop() const { return !HouseAdsStarted() || DayCheckPopup::IsDontShowPop(); }

void BookAdPop::GoNetwork() { OpenLink(Engine::Current().settings().GetString(kBookUrlSetting)); }

CharacterGoodsPop::CharacterGoodsPop() {
    RegisterMethod("OnNextAD", &CharacterGoodsPop::OnNextAD);
    RegisterMethod("OnPrevAD", &CharacterGoodsPop::OnPrevAD);
    RegisterMethod("OnGoADPage", &CharacterGoodsPop::OnGoADPage);
}

void CharacterGoodsPop::OnOpenPopup() {
    DayCheckPopup::OnOpenPopup();
    // The index is not reset on opening, so the popup returns to the page last seen.
    ShowPage(m_CurAdIndex);
    StartStep(HideIconStripSoon());
}

Step CharacterGoodsPop::HideIconStripSoon() {
    co_await WaitSeconds{0.1};
    IconStrip(false);
}

// The deadline is shared with the book but the flag is not: ticking either popup renews the day
// both read, yet hides only the one ticked.
bool CharacterGoodsPop::IsDontShowPop() const { return !HouseAdsStarted() || DayCheckPopup::IsDontShowPop(); }

void CharacterGoodsPop::ShowPage(int index) {
    // The picture, title and link lists may differ in length, so each is tested by itself. A
    // negative index turns into a huge unsigned one and fails every test.
    const auto i = static_cast<size_t>(index);
    if (Sprite* sprite = curADSprite.get(); sprite && i < goodsSpriteArr.size()) sprite->SetSpriteName(goodsSpriteArr[i]);
    if (Label* title = adTitleLabel.get(); title && i < adTitleKeyArr.size()) title->SetText(LocalizeText(adTitleKeyArr[i]));
    // Repaints all the dots, so the previous page's dot goes off without being remembered: index 1
    // of three gives off, on, off.
    for (size_t j = 0; j < indexSpriteArr.size(); ++j)
        if (Sprite* dot = indexSpriteArr[j].get()) dot->SetSpriteName(j == i ? ACTIVE_INDEX_SPRITE : DEACTIVE_INDEX_SPRITE);
}

void CharacterGoodsPop::OnNextAD() {
    const int count = static_cast<int>(goodsSpriteArr.size());
    // Guards the remainder below against division by zero when there are no pages.
    if (count == 0) return;
    // Wraps forward: with 3 pages, index 2 becomes 3 % 3 = 0.
    m_CurAdIndex = (m_CurAdIndex + 1) % count;
    ShowPage(m_CurAdIndex);
}

void CharacterGoodsPop::OnPrevAD() {
    const int count = static_cast<int>(goodsSpriteArr.size());
    if (count == 0) return;
    // Wraps backward: with 3 pages, index 0 would become -1 and goes to 2 instead.
    m_CurAdIndex = m_CurAdIndex - 1 < 0 ? count - 1 : m_CurAdIndex - 1;
    ShowPage(m_CurAdIndex);
}

void CharacterGoodsPop::OnGoADPage() {
    const auto i = static_cast<size_t>(m_CurAdIndex);
    // A page without an entry in the link list ignores the tap.
    if (i < adURLArr.size()) OpenLink(adURLArr[i]);
}

PrevADPop::PrevADPop() {
    RegisterMethod("GoNetwork", &PrevADPop::GoNetwork);
}

void PrevADPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    IconStrip(false);
}

// Korean shows its own fixed picture; any other language shows the global one, whose sprite name
// ends in the language's file string, so each such language needs a sprite of that name.
void PrevADPop::Localize() {
    const bool korean = GameLanguage() == SystemLanguage::Korean;
    if (Sprite* kr = m_KR_MainSprite.get()) kr->gameObject()->SetActive(korean);
    if (Sprite* global = m_Global_MainSprite.get()) {
        global->gameObject()->SetActive(!korean);
        if (!korean) global->SetSpriteName("popup_event1_" + Global_Base::GetLanguageFileString());
    }
}

void PrevADPop::GoNetwork() {
    OpenLink(Engine::Current().settings().GetString(kPrevGameUrlSetting));
    DataManager* data = DataManager::Find();
    if (!data || rewardKey.empty()) return;
    // Later taps still open the link above but stop here, so the save is not uploaded again.
    if (social::RewardUsed(rewardKey)) return;
    // Marked before the upload, so that the uploaded save already holds the mark.
    social::MarkRewardUsed(rewardKey);
    data->SaveCloud();
}

}  // namespace hl
