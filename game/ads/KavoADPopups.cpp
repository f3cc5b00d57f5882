// KavoADLib: the front, notice and mid popups, the rotation of their lists, clicks,
// statistics, the game's input while a popup is up, and the brand skin.
#include <algorithm>

#include "engine/anim/TweenScale.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Texture.h"
#include "game/ads/AdGifPlayer.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoAdPlugin.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/DateText.h"

namespace hl {

namespace {

// Popup requests run as coroutine steps: an ad is picked from its list, its picture is fetched
// when it has a full address, and FillPopup puts it on the popup and shows it. A tap goes through
// OpenURL, which opens the link and closes the popup by way of CloseStep. The rotation is kept in
// the preferences, so it carries on from one run to the next. Showing and closing both end in
// GameUIInputStep, which looks a frame later at what is still up and sets the input shield to
// match.
constexpr double kCloseDelaySeconds = 0.25;

GameObject* PictureOf(GameObject* popup) { return popup ? popup->Find("ADPicture") : nullptr; }

// Whether an id is one of the "_"-joined shown ids. Ids may hold "_" themselves, so an id
// counts when it stands between separators, not only as one split piece.
bool IsShown(const std::string& shown, const std::string& id) {
    // With nothing shown yet, an empty id would match, since the text and the pattern would both
    // be "__".
    if (id.empty()) return false;
    // With shown "_12_7" the text searched is "__12_7_": id "7" is found as "_7_", while id "1" is
    // not, as "_1_" does not occur.
    return ("_" + shown + "_").find("_" + id + "_") != std::string::npos;
}

}  // namespace

// The popups' close, cancel and quit buttons are bound to these names as text when the screens are
// built, so a name changed here has to change there too.
KavoADLib::KavoADLib() {
    RegisterMethod("HideADFront", &KavoADLib::HideADFront);
    RegisterMethod("HideADMid", &KavoADLib::HideADMid);
    RegisterMethod("HideNotice", &KavoADLib::HideNotice);
    RegisterMethod("ShowADOtherApps", &KavoADLib::ShowADOtherApps);
    RegisterMethod("CloseADEnd", &KavoADLib::CloseADEnd);
    RegisterMethod("Quit", &KavoADLib::Quit);
}

// Picks the first ad in list order whose id is not yet in the shown text, and stores the advanced
// state before returning, so every pick uses up a turn. With ads A and B, each shown once per
// cycle, the calls give A ("_A"), B ("_A_B"), then A again with the text cut back to "A". An empty
// list gives a blank ADInfo; without preferences the first ad comes each time.
ADInfo KavoADLib::GetAdInfo(ADType type, const std::vector<ADInfo>& adInfoArr, const std::string& repeatCountKey) {
    Engine& engine = Engine::Current();
    if (adInfoArr.empty()) return {};
    if (!engine.hasPreferences()) return adInfoArr.front();
    PreferenceStore& prefs = engine.preferences();
    const std::string kind(EnumName(type));
    std::string shown = prefs.GetString(kind, "");
    const ADInfo& first = adInfoArr.front();
    auto next = std::find_if(adInfoArr.begin(), adInfoArr.end(), [&](const ADInfo& ad) { return !IsShown(shown, ad.appId); });
    ADInfo result;
    if (next == adInfoArr.end()) {
        // Every ad was shown in this cycle: the next one starts with the first, counted.
        result = first;
        shown = first.appId;
    } else {
        result = *next;
        if (result.appRepeatCount < 2) {
            shown += "_" + result.appId;
        } else {
            // Counts down the repeats of the current ad, whose id joins the shown text only on the
            // last one. For a count of 3: nothing is stored, so 2 is written; then 2 becomes 1;
            // then 1 becomes 0 and the id is added, three showings in all.
            int left = prefs.GetInt(repeatCountKey, 0);
            if (left <= 0) {
                prefs.SetInt(repeatCountKey, result.appRepeatCount - 1);
            } else {
                prefs.SetInt(repeatCountKey, left - 1);
                if (left == 1) shown += "_" + result.appId;
            }
        }
    }
    prefs.SetString(kind, shown);
    return result;
}

void KavoADLib::ShowADFront(AniType ani) {
    if (!AdsAllowed() || isClosedADFront) return;
    // A running notice takes the place of the front ad, once: the flag sends later calls on to the
    // ad. The server's time must lie strictly between the two dates, and if one of the three texts
    // does not parse, the ad is shown instead.
    if (mAppInfo.appNotice && !mNoticeOpenFlag) {
        auto now = ParseDateText(mAppInfo.serverTime);
        auto start = ParseDateText(mAppInfo.appNoticeStartDate);
        auto end = ParseDateText(mAppInfo.appNoticeEndDate);
        if (now && start && end && *start < *now && *now < *end) {
            mNoticeOpenFlag = true;
            FillPopup(mNotice.get(), nullptr, KavoADImageCache::FileNameOf(mAppInfo.appNoticeImageUrl), ani);
            return;
        }
    }
    StartStep(PopupStep(ADType::front, ani));
}

void KavoADLib::ShowADMid(AniType ani) {
    if (!AdsAllowed()) return;
    StartStep(PopupStep(ADType::mid, ani));
}

Step KavoADLib::PopupStep(ADType type, AniType ani) {
    const bool front = type == ADType::front;
    const std::vector<ADInfo>& list = front ? mFrontAdInfoArr : mMidAdInfoArr;
    if (list.empty()) co_return;
    // The rotation moves on here, before the download, so an ad dropped below has still had its
    // turn.
    ADInfo ad = GetAdInfo(type, list, front ? Ad_FrontShowCount : Ad_MidShowCount);
    std::string fileName = KavoADImageCache::FileNameOf(ad.appImageUrl);
    if (KavoADImageCache::IsFullAddress(ad.appImageUrl) && !fileName.empty()) {
        // The ad belongs to the screen that asked for it: a picture that lands after the player
        // has left it would cover the next screen (the download screen's failure among them).
        Scene* asking = Engine::Current().ActiveScene();
        // The root's first scene is no screen to leave: it stands only until the first one loads.
        if (asking && asking->name() == EnumName(CommonDefine::eScene::Scene_Base)) asking = nullptr;
        // The scene may be gone after the wait, so its bare pointer is only compared then, not
        // followed. The marker covers a new scene that happens to get the same address.
        Ref<GameObject> marker(asking ? asking->marker() : nullptr);
        co_await KavoADImageCache::Download(ad.appImageUrl, fileName);
        if (asking && (!marker || Engine::Current().ActiveScene() != asking)) {
            Log::Info("house ad dropped: its screen was left before its picture came");
            co_return;
        }
    }
    GameObject* popup = front ? mFront.get() : mMid.get();
    FillPopup(popup, &ad, fileName, ani);
    AddListener(PictureOf(popup), ad, type);
    SetADStatistics(ad.appId, std::string(EnumName(type)), "View");
    // Prepares the following picture in list order. From 0 with three ads, the first popup asks
    // for entry 1, the second for entry 2, and the third asks for nothing.
    int& counter = mCachingImgNos[front ? 0 : 2];
    ++counter;
    if (counter < static_cast<int>(list.size())) CachingImg(list, counter, false);
}

// The ad is null for a notice, which therefore shows no reservation badge. The popup is opened
// even if its picture object is absent.
void KavoADLib::FillPopup(GameObject* popup, const ADInfo* ad, const std::string& fileName, AniType ani) {
    if (!popup) return;
    GameObject* pictureObj = PictureOf(popup);
    if (GameObject* badge = pictureObj ? pictureObj->Find("Badge") : nullptr)
        badge->SetActive(ad && ad->appReservation);
    if (auto* picture = pictureObj ? pictureObj->GetComponent<Texture>() : nullptr) {
        picture->SetPicture(nullptr);
        picture->flipRows = false;
        bool shown = false;
        auto* player = pictureObj->GetComponent<KavoSDK::AdGifPlayer>();
        // A GIF plays only from a cached file. If it cannot be shown, the file is forgotten and
        // the name goes to ShowTexture like a still picture.
        if (KavoADImageCache::TypeOf(fileName) == "gif" && KavoADImageCache::IsCached(fileName)) {
            std::vector<uint8_t> bytes = KavoADImageCache::ReadBytes(fileName);
            if (player) {
                player->Init();
                player->SetTargetComponent(picture);
                player->Load(bytes);
                shown = player->State != KavoSDK::GifPlayerState::Error;
                if (player->State == KavoSDK::GifPlayerState::Stopped) player->Play();
            }
            if (!shown) KavoADImageCache::Forget(fileName);
        }
        if (!shown) {
            // A GIF shown before must not draw over the still picture.
            if (player) player->Pause();
            StartStep(KavoADImageCache::ShowTexture(picture, fileName));
        }
    }
    SetGameUIInput(false);
    popup->SetActive(true);
    if (ani != AniType::none)
        if (auto* tween = popup->GetComponent<TweenScale>()) {
            // The tween keeps its end state from the last opening, so it is rewound to grow the
            // popup again.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

// Loads GIF bytes straight into the front or mid popup without opening it. Other types, or a popup
// lacking its player or texture, give false with nothing changed; bytes that fail to load give
// false after the old picture was cleared.
bool KavoADLib::SetPopupPicture(ADType type, std::span<const uint8_t> gifBytes) {
    GameObject* popup = type == ADType::front ? mFront.get() : type == ADType::mid ? mMid.get() : nullptr;
    GameObject* pictureObj = PictureOf(popup);
    auto* player = pictureObj ? pictureObj->GetComponent<KavoSDK::AdGifPlayer>() : nullptr;
    auto* picture = pictureObj ? pictureObj->GetComponent<Texture>() : nullptr;
    if (!player || !picture) return false;
    picture->SetPicture(nullptr);
    player->Init();
    player->SetTargetComponent(picture);
    player->Load(gifBytes);
    if (player->State == KavoSDK::GifPlayerState::Error) return false;
    if (player->State == KavoSDK::GifPlayerState::Stopped) player->Play();
    return true;
}

void KavoADLib::HideADFront() {
    // Set at once, not after the closing delay, so ShowADFront turns down new requests from the
    // tap on.
    isClosedADFront = true;
    StartStep(CloseStep(mFront));
}

void KavoADLib::HideADMid() { StartStep(CloseStep(mMid)); }

void KavoADLib::HideNotice() { StartStep(CloseStep(mNotice)); }

// The Ref is taken by value so that the coroutine holds its own across the wait. The popup is
// tested only afterwards: it may be gone, or a second tap's step may find it already closed and
// then does nothing.
Step KavoADLib::CloseStep(Ref<GameObject> popup) {
    co_await WaitSeconds{kCloseDelaySeconds};
    if (popup && popup->activeSelf()) {
        if (auto* player = PictureOf(popup.get()) ? PictureOf(popup.get())->GetComponent<KavoSDK::AdGifPlayer>() : nullptr)
            player->Pause();
        popup->SetActive(false);
        SetGameUIInput(true);
    }
}

void KavoADLib::AddListener(GameObject* buttonObj, const ADInfo& ad, ADType type) {
    auto* button = buttonObj ? buttonObj->GetComponent<Button>() : nullptr;
    if (!button) return;
    button->BindMethod(nullptr, "");
    // The ad is captured by copy because the caller's one ends with its step, long before a tap.
    button->onClick = [this, ad, type] { OpenURL(ad, type); };
}

// A refused link leaves the popup open and reports nothing. Otherwise front and mid popups close,
// and the install report is sent only for an ad that is not a reservation.
void KavoADLib::OpenURL(const ADInfo& ad, ADType type) {
    if (mDebugLog) Log::Info("openURL : " + ad.urlLink);
    if (!Device::IsWebAddress(ad.urlLink)) {
        Log::Warning("house ad link refused, not an http or https address: " + ad.urlLink);
        return;
    }
    if (Device* device = Engine::Current().GetService<Device>()) device->OpenUrl(ad.urlLink);
    if (type == ADType::mid) HideADMid();
    if (type == ADType::front) HideADFront();
    if (!ad.appReservation)
        KavoAdPlugin::AndroidInterface::appInstallReady(ad.appId, std::string(EnumName(type)), ad.appPackage);
}

void KavoADLib::SetADStatistics(const std::string& appIds, const std::string& adType, const std::string& actionType) {
    StartStep(StatisticsStep({{"appId", appIds}, {"adType", adType}, {"actionType", actionType}, {"os", "Android"}}));
}

// The fields are taken by value, since they must outlive the caller while the request is under
// way. A failed request is not repeated; its result only reaches the debug log.
Step KavoADLib::StatisticsStep(Fields fields) {
    std::string url = Engine::Current().settings().GetString("service.adBaseUrl") + kStatisticsPath;
    if (mDebugLog) Log::Info(url);
    HttpRequestPtr req = Post(url, fields);
    if (!req) co_return;
    co_await WaitRequest(req);
    if (mDebugLog) Log::Info("statistics: " + std::to_string(req->response().status) + " " + req->response().error);
}

void KavoADLib::SetGameUIInput(bool on) { StartStep(GameUIInputStep(on)); }

Step KavoADLib::GameUIInputStep(bool on) {
    // Callers may ask before they switch their popup on, as FillPopup does, so the check waits
    // until that has happened.
    co_await NextFrame{};
    // Closing one popup gives the input back only when no other library popup is up.
    bool anyUp = false;
    for (const auto* popup : {&mFront, &mMid, &mNotice, &mEnd[0], &mEnd[1]})
        anyUp = anyUp || (*popup && (*popup)->activeSelf());
    // The shield blocks the game while active. Giving input back with the mid popup closed but the
    // notice still up leaves it on.
    if (mInputShield) mInputShield->SetActive(!on || anyUp);
}

void KavoADLib::SetBrandUI() {
    const std::string brand = "KavoAD/" + std::string(EnumName(mBrand)) + "/";
    const std::string lang = brand + (mLanguage.empty() ? "EN" : mLanguage) + "/";
    // Pairs names with pictures by position, so each list here must keep the order in which the
    // screen builder filled its vector. A null picture still uses up its name, and names beyond
    // the last picture are ignored.
    auto fill = [](const std::vector<Ref<Texture>>& pictures, std::initializer_list<std::pair<std::string, bool>> names) {
        size_t i = 0;
        for (const auto& [path, nativeSize] : names) {
            if (i >= pictures.size()) break;
            if (Texture* t = pictures[i++].get()) {
                // Named only: most of these popups never show in a run.
                if (t->NameResource(path) && nativeSize) t->MakePixelPerfect();
            }
        }
    };
    for (auto* popup : {&mFrontImage, &mMidImage, &mNoticeImage})
        fill(*popup, {{brand + "btn_ad_popup_x", false}, {lang + "ad_popup_reservation", false}});
    if (GameObject* badge = mIconADPrefab ? mIconADPrefab->Find("Picture/Badge") : nullptr)
        if (auto* t = badge->GetComponent<Texture>()) t->NameResource(lang + "ad_popup_reservation");
    fill(mMainIconImage, {{brand + "main_box", false}, {lang + "main_box2", true}, {lang + "main_btn", true}});
    // Only the exit popup of the current orientation gets its skin, so a change of orientation
    // needs another call.
    const bool land = mOrientation == Orientation::Landscape;
    fill(land ? mEndLandImage : mEndPortImage,
         {{lang + (land ? "endpopup_box_width" : "endpopup_box"), false},
          {brand + "endpopup_new", false},
          {lang + "btn_endpopup_cancel", false},
          {lang + "btn_endpopup_end", false},
          {lang + "btn_popup_close", false},
          {brand + "endpopup_box_list", false}});
    // The ad picture areas of the front and mid popups.
    const bool portrait = mOrientation == Orientation::Portrait;
    for (auto& popup : {mFront, mMid})
        if (GameObject* pic = PictureOf(popup.get()))
            if (auto* t = pic->GetComponent<Texture>()) t->SetSize(portrait ? 620 : 1102, portrait ? 1102 : 620);
}

}  // namespace hl
