// KavoADLib: the house-ad library. At start-up it fetches the app's ad list (3 tries, 1 s
// apart, each given up after 5 s), drops installed apps, sorts the lists, and reports once
// through InitAdComplete whether the list was loaded: when the tries end, or at the latest
// kStartDeadlineSeconds after Init, since the app's first scene waits for that report. A
// list that comes after the report is still taken and shown from then on.
//
// Rules:
// - One instance stands in the first scene and survives every scene load; Instance never
//   creates one. Its settings live in the device preference store, never in the save.
// - Init starts the tries once; a second Init while they run is ignored. The tries are never
//   given back, so a failed start leaves the library off for the run.
// - The ad list is posted through the engine's HttpClient service (tests register a fake).
// - Main thread only; the tries, downloads, popups and icon pages are steps of this component.
// - The library draws on its own canvas (a panel above every game panel). While one of its
//   popups is up, a shield over the game's screens takes every tap meant for them, so taps
//   reach only the library (SetGameUIInput).
// - A front or mid ad whose picture is still being fetched belongs to the screen that asked
//   for it: when that screen was left before the picture came, the ad is dropped, so it never
//   covers the next screen (the download screen's failure message among them).
// - Popups, the icon strip and the exit popup show nothing for an ad-free player or before
//   the list was loaded; an empty list shows nothing and sends no statistics, except that the
//   exit popup still opens (without its big picture and icons) to offer quitting.
// - An ad's link opens only when it is an http or https address.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Texture.h"
#include "game/ads/KavoADImageCache.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

struct ADInfo {
    int orderNo = 0;
    std::string appId;
    std::string appName;
    std::string appBrand;
    std::string appPackage;
    std::string urlSchemes;
    bool appReservation = false;
    int appFirstOrder = 0;
    int appRepeatCount = 0;
    std::string appGraphicImageUrl;
    std::string appImageUrl;
    std::string urlLink;
};

struct AppInfo {
    std::string appId;
    std::string appVersion;
    bool appNotice = false;
    std::string appNoticeStartDate;
    std::string appNoticeEndDate;
    std::string appNoticeImageUrl;
    std::string serverTime;
};

class KavoADLib : public ComponentT<KavoADLib> {
public:
#define HL_ENUM_KavoBrand(X) X(_KAVO, 0) X(_ORSK, 1)
#define HL_ENUM_KavoOrientation(X) X(Portrait, 0) X(Landscape, 1)
#define HL_ENUM_KavoADType(X) X(front, 0) X(mid, 1) X(main, 2) X(end, 3)
#define HL_ENUM_KavoAniType(X) X(none, 0) X(scale, 1)
    HL_DEFINE_ENUM(Brand, HL_ENUM_KavoBrand)
    HL_DEFINE_ENUM(Orientation, HL_ENUM_KavoOrientation)
    HL_DEFINE_ENUM(ADType, HL_ENUM_KavoADType)
    HL_DEFINE_ENUM(AniType, HL_ENUM_KavoAniType)

    using Fields = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kAdListPath = "/kavoAd/excuteGetADList";
    static constexpr const char* kStatisticsPath = "/kavoAd/statistics";
    static constexpr int mPortraitAddListCnt = 9;
    static constexpr int mLandscapeAddListCnt = 15;
    static constexpr double kFetchGiveUpSeconds = 5;
    static constexpr double kRetryPauseSeconds = 1;
    // The start of the app waits no longer for the list (an answer takes well under a second).
    static constexpr double kStartDeadlineSeconds = 3;
    // An app's name is shown under its icon, in two lines at most: a name is kept to what
    // they hold at the smallest size, in characters and in marks on each, so a name of
    // thousands of characters or marks costs no more to lay out and draw than a real one.
    static constexpr size_t kMaxNameCharacters = 24;
    static constexpr size_t kMaxNameMarks = 4;
    // The name as the library keeps it: cut to the limits above, "…" where it was cut.
    static std::string ShownName(std::string_view name);
    // The longest answer of the ad server taken: the ad list names at most 15 ads by a few
    // short texts and addresses each, a few KiB in all.
    static constexpr int64_t kMaxReplyBytes = 1024 * 1024;
    static inline const std::string Ad_FrontShowCount = "Ad_FrontShowCount";
    static inline const std::string Ad_MidShowCount = "Ad_MidShowCount";
    static inline const std::string QuolmAd_Free = "QuolmAd_Free";
    static inline const std::string Ad_Free = "Ad_Free";

    // Raised once at the end of the start-up tries: was the ad list loaded.
    static inline Event<bool> InitAdComplete;

    // The cached instance, else the first found in the loaded scenes; never made here.
    static KavoADLib* Instance();

    // Registers the methods its buttons call by name.
    KavoADLib();

    std::string mLanguage;
    int addListCnt = mPortraitAddListCnt;
    Brand mBrand = Brand::_KAVO;
    Orientation mOrientation = Orientation::Portrait;
    bool isInitSuccess = false;
    bool isClosedADFront = false;
    AppInfo mAppInfo;
    std::vector<ADInfo> mFrontAdInfoArr, mMainAdInfoArr, mMidAdInfoArr, mEndAdInfoArr;
    bool isLodingList = false;
    bool mNoticeOpenFlag = false;
    bool mDebugLog = false;
    Vec2 referenceResolution{720, 1280};
    Ref<GameObject> mFront, mNotice, mMid, mMainIcon;
    std::array<Ref<GameObject>, 2> mEnd;  // by orientation
    // The skinned pictures of those objects, in the order the brand skin fills them.
    std::vector<Ref<Texture>> mFrontImage, mMidImage, mNoticeImage, mMainIconImage, mEndPortImage, mEndLandImage;
    std::array<Ref<Texture>, 2> mEndGraphicImage;  // the exit popup's big picture, by orientation
    Ref<GameObject> mIconADPrefab;
    Ref<GameObject> mMainIconParent, mEndPortParent, mEndLandParent;
    // Over the game's screens while a library popup is up: the game's input is off.
    Ref<GameObject> mInputShield;
    // Per list (front, main, mid, end): the last ad whose picture was asked for.
    std::array<int, 4> mCachingImgNos{0, 0, 0, 0};
    int retry = 3;
    ADType iconItemsType = ADType::main;
    KavoADImageCache imageCache;

    void Init(Brand brand, Orientation orientation, Vec2 screenResolution, const std::string& lang);
    bool isUseKavoAd() const { return isInitSuccess; }
    bool GetAdFree() const;
    void SetAdFree();
    std::string getAppVersion() const { return isInitSuccess ? mAppInfo.appVersion : std::string(); }

    void ShowADFront(AniType ani);
    void ShowADMid(AniType ani);
    // Close steps: the popup goes 0.25 s later (the front ad never comes back in this run).
    void HideADFront();
    void HideADMid();
    void HideNotice();
    bool IsAdFrontActive() const { return mFront && mFront->activeSelf(); }
    bool IsAdMidActive() const { return mMid && mMid->activeSelf(); }
    bool IsNoticeActive() const { return mNotice && mNotice->activeSelf(); }
    // The front or mid popup's picture from the bytes of a cached GIF: its player is started
    // again (Init, target, Load, Play) and the old picture is cleared first. False when the
    // bytes are no GIF.
    bool SetPopupPicture(ADType type, std::span<const uint8_t> gifBytes);

    // Rotation: the next ad of a front or mid list, its shown list and repeat counter kept in
    // the preferences under the kind's name and repeatCountKey.
    ADInfo GetAdInfo(ADType type, const std::vector<ADInfo>& adInfoArr, const std::string& repeatCountKey);
    // Replaces the button's tap handling by the click handling of that ad.
    void AddListener(GameObject* button, const ADInfo& ad, ADType type);
    void OpenURL(const ADInfo& ad, ADType type);
    void SetADStatistics(const std::string& appIds, const std::string& adType, const std::string& actionType);
    // One frame later the game's screens take taps again (on) or not (off).
    void SetGameUIInput(bool on);
    bool IsGameUIInputOn() const { return !(mInputShield && mInputShield->activeSelf()); }
    void SetBrandUI();

    // Starts caching the picture of the ad at that index (its big picture when big is set).
    void CachingImg(const std::vector<ADInfo>& list, int index, bool big);
    // Starts caching one picture by address; records it in imageCache.requested.
    void CacheImage(const std::string& url);
    static std::string cachePath() { return KavoADImageCache::cachePath(); }
    static std::string GetImageFileName(const std::string& url) { return KavoADImageCache::FileNameOf(url); }

    void ShowADMainIcon();
    void HideADMainIcon();
    // Builds the next page of icons of a list into a container.
    Step UpdateIconADList(const std::vector<ADInfo>* list, GameObject* container);
    // The scroll views' handler: a normalized position (x 0 left .. 1 right, y 1 top .. 0 bottom).
    void UpdateIconADList(Vec2 position);
    // The exit popup in exit mode (quit and cancel); quits at once for an ad-free player, and
    // a second call closes it.
    void ShowADEnd();
    // The exit popup in other-apps mode (a close button only).
    void ShowADOtherApps();
    void EndAdBtnView(GameObject* endPopup, bool otherApps);
    void CloseADEnd();
    bool IsADEndActive() const;
    void Quit();

    // The ad language code for a device language ("zh-TW" -> "ZH-CHT"; unknown -> "KO").
    static std::string AdLanguageCode(const std::string& deviceLanguage);
    // Reads one reply list, without the apps installed on the device, sorted.
    std::vector<ADInfo> ReadAdList(const std::string& kind, const nlohmann::json& array) const;
    static void SortAdList(std::vector<ADInfo>& list);
    // Reads a whole reply; false when it carries no usable "data".
    bool ReadReply(const std::string& body);

protected:
    void Awake() override;

private:
    Step StartUpTries();
    Step StartDeadline();
    // Raises InitAdComplete once, with what is known by then.
    void ReportStart();
    Step FetchOnce();
    HttpRequestPtr Post(const std::string& url, const Fields& fields);
    bool AdsAllowed() const { return isInitSuccess && !GetAdFree(); }
    Step PopupStep(ADType type, AniType ani);
    void FillPopup(GameObject* popup, const ADInfo* ad, const std::string& fileName, AniType ani);
    Step CloseStep(Ref<GameObject> popup);
    Step StatisticsStep(Fields fields);
    Step GameUIInputStep(bool on);
    Step EndStep();
    // Shows a cached picture, or the placeholder until its download ends.
    void ShowCachedPicture(Texture* picture, const std::string& url);
    Step FetchPicture(Ref<Texture> picture, std::string url, std::string name);
    GameObject* CurrentEnd() const { return mEnd[static_cast<size_t>(mOrientation)].get(); }
    GameObject* CurrentEndParent() const {
        return (mOrientation == Orientation::Landscape ? mEndLandParent : mEndPortParent).get();
    }

    bool m_TriesRunning = false;
    bool m_StartReported = false;
};

HL_ENUM_INFO(KavoADLib::Brand, HL_ENUM_KavoBrand)
HL_ENUM_INFO(KavoADLib::Orientation, HL_ENUM_KavoOrientation)
HL_ENUM_INFO(KavoADLib::ADType, HL_ENUM_KavoADType)
HL_ENUM_INFO(KavoADLib::AniType, HL_ENUM_KavoAniType)

}  // namespace hl
