// KavoADLib: the house-ad library. At start-up it fetches the app's ad list (3 tries, 1 s
// apart, each given up after 5 s), drops installed apps, sorts the lists, and reports once
// through InitAdComplete whether the list was loaded.
//
// Rules:
// - One instance stands in the first scene and survives every scene load; Instance never
//   creates one. Its settings live in the device preference store, never in the save.
// - Init starts the tries once; a second Init while they run is ignored. The tries are never
//   given back, so a failed start leaves the library off for the run.
// - The ad list is posted through the engine's HttpClient service (tests register a fake).
// - Main thread only; the tries are a step of this component.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/net/HttpClient.h"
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
    static inline const std::string Ad_FrontShowCount = "Ad_FrontShowCount";
    static inline const std::string Ad_MidShowCount = "Ad_MidShowCount";
    static inline const std::string QuolmAd_Free = "QuolmAd_Free";
    static inline const std::string Ad_Free = "Ad_Free";

    // Raised once at the end of the start-up tries: was the ad list loaded.
    static inline Event<bool> InitAdComplete;

    // The cached instance, else the first found in the loaded scenes; never made here.
    static KavoADLib* Instance();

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
    void HideADFront();
    void HideADMid();
    bool IsAdFrontActive() const { return mFront && mFront->activeSelf(); }
    bool IsAdMidActive() const { return mMid && mMid->activeSelf(); }
    // The front or mid popup's picture from the bytes of a cached GIF: its player is started
    // again (Init, target, Load, Play) and the old picture is cleared first.
    void SetPopupPicture(ADType type, std::span<const uint8_t> gifBytes);
    void ShowADMainIcon();
    void HideADMainIcon();
    // The exit popup: quits at once for an ad-free player, toggles the popup otherwise.
    void ShowADEnd();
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
    Step FetchOnce();
    HttpRequestPtr Post(const std::string& url, const Fields& fields);
    void ApplyBrandSkin() {}  // the skinned pictures come with the ad popups
    bool AdsAllowed() const { return isInitSuccess && !GetAdFree(); }

    bool m_TriesRunning = false;
};

HL_ENUM_INFO(KavoADLib::Brand, HL_ENUM_KavoBrand)
HL_ENUM_INFO(KavoADLib::Orientation, HL_ENUM_KavoOrientation)
HL_ENUM_INFO(KavoADLib::ADType, HL_ENUM_KavoADType)
HL_ENUM_INFO(KavoADLib::AniType, HL_ENUM_KavoAniType)

}  // namespace hl
