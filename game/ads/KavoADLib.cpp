// KavoADLib: start-up tries, the ad-list request and reply, and the library's small queries.
#include "game/ads/KavoADLib.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Texture.h"
#include "game/ads/KavoAdPlugin.h"

namespace hl {

namespace {

// Holds what the last search in Instance found; it is tried first, so the scenes are not searched
// again while it still gives an object.
Ref<KavoADLib> g_Instance;

std::string Text(const nlohmann::json& obj, const char* key) {
    // A missing key and a value of another type both read as empty text, so one odd field never
    // throws and never fails the whole reply.
    auto it = obj.find(key);
    return (it != obj.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Numbers are truncated toward zero; anything else reads 0.
int Number(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return 0;
    double v = std::trunc(it->get<double>());
    // Casting a double outside the int range is undefined, so such values read 0. The test is
    // negated so that NaN fails it too; the bounds are exclusive, so -2147483648 itself also reads
    // 0.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int>(v);
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes;
    // hence the cast to unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Null without a running engine or when no instance is found. A failed search leaves g_Instance
// empty, so the next call searches again; callers must check the result.
KavoADLib* KavoADLib::Instance() {
    if (KavoADLib* lib = g_Instance.get()) return lib;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    g_Instance = engine->FindObjectOfType<KavoADLib>();
    return g_Instance.get();
}

void KavoADLib::Awake() {
    GameObject* holder = gameObject()->parent() ? gameObject()->parent() : gameObject();
    Engine::Current().DontDestroyOnLoad(holder);
}

// Case and separators are evened out first, so "zh_Hant_HK" becomes "zh-hant-hk" and gives
// "ZH-CHT" by its prefix. The region forms match only as a whole, and plain "zh" falls through to
// "KO".
std::string KavoADLib::AdLanguageCode(const std::string& deviceLanguage) {
    std::string l = Lower(deviceLanguage);
    for (auto& c : l)
        if (c == '_') c = '-';
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    if (l == "ja" || starts("ja-") || l == "japanese") return "JA";
    if (l == "ko" || starts("ko-") || l == "korean") return "KO";
    if (starts("zh-hans") || l == "zh-cn" || l == "zh-sg" || l == "chinesesimplified") return "ZH-CHS";
    if (starts("zh-hant") || l == "zh-tw" || l == "zh-hk" || l == "zh-mo" || l == "chinesetraditional") return "ZH-CHT";
    if (l == "en" || starts("en-") || l == "english") return "EN";
    return "KO";  // every other language, the generic Chinese one included
}

void KavoADLib::Init(Brand brand, Orientation orientation, Vec2 screenResolution, const std::string& lang) {
    // After failed tries a further Init passes both checks, but StartUpTries then finds retry at
    // 0, and ReportStart has already reported, so nothing is fetched or raised again.
    if (Instance() == nullptr || isInitSuccess) return;
    // A second start while the tries run would report twice and change scene twice.
    if (m_TriesRunning) return;
    mBrand = brand;
    mOrientation = orientation;
    // Must be set before the fetch: ReadReply uses it as the page size when it picks the icons to
    // cache.
    addListCnt = orientation == Orientation::Landscape ? mLandscapeAddListCnt : mPortraitAddListCnt;
    referenceResolution = screenResolution;
    mLanguage = AdLanguageCode(lang);
    if (mDebugLog) Log::Error("language:" + mLanguage);
    m_TriesRunning = true;
    StartStep(StartUpTries());
    StartStep(StartDeadline());
}

// FetchOnce returns nothing; isInitSuccess tells whether it worked. The pause follows the last
// failed try as well, so three timeouts take about 5+1+5+1+5+1 = 18 s, long after StartDeadline
// has reported false. A later success still fills the lists, and the ReportStart here then does
// nothing.
Step KavoADLib::StartUpTries() {
    while (retry > 0) {
        co_await FetchOnce();
        --retry;
        if (isInitSuccess) break;
        co_await WaitSeconds{kRetryPauseSeconds};
    }
    m_TriesRunning = false;
    ReportStart();
}

Step KavoADLib::StartDeadline() {
    co_await WaitSeconds{kStartDeadlineSeconds};
    if (m_StartReported) co_return;
    Log::Info("[SERVER] the ad list is late; the start goes on without it");
    ReportStart();
}

void KavoADLib::ReportStart() {
    if (m_StartReported) return;
    // Set before the event is raised, so a handler that leads back here cannot raise it a second
    // time.
    m_StartReported = true;
    InitAdComplete.Raise(isInitSuccess);
    SetBrandUI();
}

HttpRequestPtr KavoADLib::Post(const std::string& url, const Fields& fields) {
    return InstallHttpClient(Engine::Current()).PostForm(url, fields, {.maxBodyBytes = kMaxReplyBytes});
}

// One try. Each failure just ends the step with isInitSuccess untouched, which sends StartUpTries
// on to its pause and the next try.
Step KavoADLib::FetchOnce() {
    Engine& engine = Engine::Current();
    if (mDebugLog) Log::Info("-----------------GetADInfoList----------------");
    Fields fields{{"appPackage", engine.settings().GetString("app.package")},
                  {"appOs", "Android"},
                  {"appOrientation", std::string(EnumName(mOrientation))},
                  {"appLanguag", mLanguage}};
    std::string url = engine.settings().GetString("service.adBaseUrl") + kAdListPath;
    if (mDebugLog) {
        std::string body;
        for (auto& [k, v] : fields) body += (body.empty() ? "" : "&") + k + "=" + v;
        Log::Info(url + " " + body);
    }
    double sent = engine.frame().time;
    HttpRequestPtr req = Post(url, fields);
    if (!req) {
        Log::Error("[SERVER] Failed Send");
        co_return;
    }
    while (!req->IsDone()) {
        // Checked once a frame, after IsDone, so an answer that is there by the frame the limit
        // passes is still taken. Cancelling keeps an abandoned request from running beside the
        // next try.
        if (engine.frame().time - sent > kFetchGiveUpSeconds) {
            Log::Info("[SERVER] Failed Send OverTimer");
            req->Cancel();
            co_return;
        }
        co_await NextFrame{};
    }
    const HttpResponse& res = req->response();
    if (!res.ok()) {
        Log::Error(res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
        co_return;
    }
    if (!ReadReply(res.body)) co_return;
    // Set only after ReadReply has filled the app info and the lists, because AdsAllowed and
    // isUseKavoAd take this flag as leave to use them.
    isInitSuccess = true;
    Log::Info("response time : " + std::to_string(engine.frame().time - sent));
}

bool KavoADLib::ReadReply(const std::string& body) {
    // With exceptions turned off, broken JSON comes back as a discarded value. Nothing is stored
    // until "data" and its "appId" have passed their checks, so a rejected reply leaves the
    // earlier state as it was.
    auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return false;
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return false;
    auto appId = data->find("appId");
    if (appId == data->end() || !appId->is_string()) return false;

    mAppInfo.appId = appId->get<std::string>();
    mAppInfo.appVersion = Text(*data, "appVersion");
    mAppInfo.appNotice = Text(*data, "appNotice") == "Y";
    mAppInfo.appNoticeStartDate = Text(*data, "appNoticeStartDate");
    mAppInfo.appNoticeEndDate = Text(*data, "appNoticeEndDate");
    mAppInfo.appNoticeImageUrl = Text(*data, "appNoticeImageUrl");
    mAppInfo.serverTime = Text(*data, "serverTime");
    if (mAppInfo.appNotice) CacheImage(mAppInfo.appNoticeImageUrl);

    // Static because the lambda below returns a reference to it. A list that is missing or no
    // array counts as empty and does not fail the reply.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    auto list = [&](const char* key) -> const nlohmann::json& {
        auto it = data->find(key);
        return (it != data->end() && it->is_array()) ? *it : kEmpty;
    };
    // Pictures of the first page of a list of icons; the counter ends on the last asked for.
    auto cacheFirstPage = [&](const std::vector<ADInfo>& ads, int& counter) {
        // With 12 ads and a page of 9, pictures 0 to 8 are asked for and the counter ends at 8;
        // with 4 ads it ends at 3, and with none it stays at 0.
        int n = std::min(static_cast<int>(ads.size()), addListCnt);
        for (int i = 0; i < n; ++i) CacheImage(ads[i].appImageUrl);
        counter = n > 0 ? n - 1 : 0;
    };
    auto cacheAt = [&](const std::vector<ADInfo>& ads, int counter) {
        // Front and mid ads show one at a time, so a single picture is fetched ahead; the range
        // check covers an empty list.
        if (counter >= 0 && counter < static_cast<int>(ads.size())) CacheImage(ads[counter].appImageUrl);
    };

    mFrontAdInfoArr = ReadAdList("front", list("frontAd"));
    cacheAt(mFrontAdInfoArr, mCachingImgNos[0]);
    mMainAdInfoArr = ReadAdList("main", list("mainAd"));
    cacheFirstPage(mMainAdInfoArr, mCachingImgNos[1]);
    mMidAdInfoArr = ReadAdList("mid", list("midAd"));
    cacheAt(mMidAdInfoArr, mCachingImgNos[2]);
    mEndAdInfoArr = ReadAdList("end", list("endAd"));
    cacheFirstPage(mEndAdInfoArr, mCachingImgNos[3]);
    if (!mEndAdInfoArr.empty()) CacheImage(mEndAdInfoArr.front().appGraphicImageUrl);
    return true;
}

std::vector<ADInfo> KavoADLib::ReadAdList(const std::string& kind, const nlohmann::json& array) const {
    std::vector<ADInfo> out;
    for (const auto& e : array) {
        if (!e.is_object()) continue;
        std::string package = Text(e, "appPackage");
        bool installed = KavoAdPlugin::AndroidInterface::isInstalledApplication(package);
        if (mDebugLog) Log::Info(kind + " / " + package + " / " + (installed ? "True" : "False"));
        // Installed apps are dropped before the sort, so indexes and page sizes count only ads
        // that can be shown.
        if (installed) continue;
        ADInfo ad;
        ad.orderNo = Number(e, "orderNo");
        ad.appId = Text(e, "appId");
        ad.appName = ShownName(Text(e, "appName"));
        ad.appBrand = Text(e, "appBrand");
        ad.appPackage = package;
        ad.urlSchemes = Text(e, "urlSchemes");
        ad.appReservation = Text(e, "appReservation") == "Y";
        ad.appFirstOrder = Number(e, "appFirstOrder");
        ad.appRepeatCount = Number(e, "appRepeatCount");
        ad.appGraphicImageUrl = Text(e, "appGraphicImageUrl");
        ad.appImageUrl = Text(e, "appImageUrl");
        ad.urlLink = Text(e, "urlLink");
        out.push_back(std::move(ad));
    }
    // ReadReply caches pictures by position, so the list must have its final order before it is
    // returned.
    SortAdList(out);
    return out;
}

std::string KavoADLib::ShownName(std::string_view name) {
    bool cut = false;
    std::string kept = CutGraphemes(name, kMaxNameCharacters, kMaxNameMarks, &cut);
    if (!cut) return kept;
    // The second cut makes room for the ellipsis: a name of 30 characters is cut to 24, then to 23
    // plus "…", 24 in all. A name of exactly 24 is returned whole.
    return CutGraphemes(kept, kMaxNameCharacters - 1, kMaxNameMarks) + "\u2026";
}

void KavoADLib::SortAdList(std::vector<ADInfo>& list) {
    // Lower appFirstOrder comes first, and among equals the higher orderNo; full ties keep the
    // order of the reply. As (appFirstOrder, orderNo), the ads (1,5), (0,2), (1,9) become (0,2),
    // (1,9), (1,5).
    std::stable_sort(list.begin(), list.end(), [](const ADInfo& a, const ADInfo& b) {
        if (a.appFirstOrder != b.appFirstOrder) return a.appFirstOrder < b.appFirstOrder;
        return a.orderNo > b.orderNo;
    });
}

bool KavoADLib::GetAdFree() const {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->hasPreferences()) return false;
    PreferenceStore& prefs = engine->preferences();
    // The presence of QuolmAd_Free decides, not its value: stored as 0 it gives false even when
    // Ad_Free is 1. Ad_Free is read only when the other key is absent.
    int v = prefs.HasKey(QuolmAd_Free) ? prefs.GetInt(QuolmAd_Free) : prefs.GetInt(Ad_Free, 0);
    return v == 1;
}

void KavoADLib::SetAdFree() {
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->hasPreferences()) engine->preferences().SetInt(Ad_Free, 1);
}

void KavoADLib::CachingImg(const std::vector<ADInfo>& list, int index, bool big) {
    if (list.empty() || index < 0 || index >= static_cast<int>(list.size())) return;
    const ADInfo& ad = list[static_cast<size_t>(index)];
    if (mDebugLog) Log::Error(std::to_string(index) + " / " + ad.appId);
    CacheImage(big ? ad.appGraphicImageUrl : ad.appImageUrl);
}

void KavoADLib::CacheImage(const std::string& url) {
    // Recorded before the checks, so the list also holds addresses that are then refused, empty
    // ones included.
    imageCache.requested.push_back(url);
    // An address needs at least five parts, such as scheme, the empty part between the slashes,
    // host, one folder and file name. A picture field missing from the reply arrives as empty text
    // and stops here.
    if (!KavoADImageCache::IsFullAddress(url)) return;
    std::string name = KavoADImageCache::FileNameOf(url);
    if (!name.empty()) StartStep(KavoADImageCache::Download(url, name));
}

void KavoADLib::Quit() {
    Log::Info("Quit1111111");
    Engine::Current().RequestQuit();
}

}  // namespace hl
