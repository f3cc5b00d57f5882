// BundleManager: the bundle list, the load sequence and the download screen.
#include "game/framework/bundles/BundleManager.h"

#include <algorithm>
#include <utility>

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/bundles/AssetBundleManager.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/XmlParser.h"

namespace hl {

using BundleLogic = BundleManager::BundleLogic;

namespace {

// What every BundleLogic of one engine shares.
struct BundleLogicShared {
    // Filled by the first BundleLogic that reads a list with rows; later instances leave it alone.
    std::map<BundleManager::BundleName, BundleLogic::bundleInfo> bundleData;
    // Owner and handler pairs in the order they were added. A load sequence that succeeds empties
    // the list, so each handler runs for one load only.
    std::vector<std::pair<std::string, std::function<void()>>> OnCompleteLoad;
    // Set even when the list came out empty, so getAssetBundle does not read the file again on
    // each call.
    bool listRead = false;
};

// The state is an engine service made on first use, so a new engine starts with an empty one.
BundleLogicShared& Shared() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetService<BundleLogicShared>()) return *s;
    engine.SetService(std::make_shared<BundleLogicShared>());
    return *engine.GetService<BundleLogicShared>();
}

// Destroys the download host and drops the failure handler (it points at the sequence's
// loader) when the sequence ends or is stopped.
struct HostGuard {
    Ref<GameObject> host;
    ~HostGuard() {
        // With the engine gone or shutting down, neither the service nor the host object may be
        // touched any more.
        Engine* engine = Engine::CurrentOrNull();
        if (!engine || engine->IsShuttingDown()) return;
        if (auto* manager = engine->GetService<AssetBundleManager>()) manager->OnDLFailed = nullptr;
        if (host) Destroy(host.get());
    }
};

class BundleLoadHost : public ComponentT<BundleLoadHost> {};

}  // namespace

const RowMembers<BundleLogic::bundleInfo>& BundleLogic::bundleInfo::RecordMembers() {
    static const auto type = RowMembers<bundleInfo>("bundleInfo")
                                 .Field("bundleName", &bundleInfo::bundleName)
                                 .Field("version", &bundleInfo::version)
                                 .Field("crc", &bundleInfo::crc);
    return type;
}

BundleLogic::BundleLogic() {
    bundleList = XmlParser::Read<bundleInfo>(kListPath, false, false, false, &m_ListWhole);
    auto& shared = Shared();
    shared.listRead = true;
    // Tests the data, not listRead, so a later instance can still fill the map after an empty
    // first read.
    if (!shared.bundleData.empty()) return;
    // A row's position in the list is the number of its bundle name: row 0 belongs to the name
    // with value 0. Reordering the list would give names the wrong bundles. Rows beyond the known
    // names stay in bundleList but get no entry here.
    for (size_t i = 0; i < bundleList.size(); ++i)
        if (auto name = EnumFromValue<BundleName>(static_cast<int32_t>(i))) shared.bundleData[*name] = bundleList[i];
}

std::string BundleLogic::CommonUrl() {
    std::string base = Engine::Current().settings().GetString("service.bundleBaseUrl");
    // Adds the separator only where it is lacking. An empty base stays empty and the result is
    // kProjectPath alone.
    if (!base.empty() && base.back() != '/') base += '/';
    return base + kProjectPath;
}

// True only when the list is usable and the cache holds every row in the listed version; one
// absent bundle is enough for false.
bool BundleLogic::CacheCheck() const {
    if (!ListUsable()) return false;
    BundleCache& cache = InstallBundleCache(Engine::Current());
    for (const auto& row : bundleList)
        if (!cache.IsCached(Address(row), row.version)) return false;
    return true;
}

int BundleLogic::bundleCount() const { return static_cast<int>(Shared().bundleData.size()); }

const std::map<BundleManager::BundleName, BundleLogic::bundleInfo>& BundleLogic::getBundleInfo() {
    return Shared().bundleData;
}

std::shared_ptr<Bundle> BundleLogic::getAssetBundle(BundleName name) {
    // The constructor fills the shared data as a side effect, so this short-lived object is there
    // only to have the list read.
    if (!Shared().listRead) BundleLogic read;
    const auto& data = Shared().bundleData;
    auto it = data.find(name);
    if (it == data.end()) return nullptr;
    return AssetBundleManager::getAssetBundle(Address(it->second), it->second.version);
}

// A named owner has at most one handler: adding again replaces it and keeps its place in the
// order. Handlers with an empty owner are always appended, so adding one twice runs it twice.
void BundleLogic::AddCompleteLoad(std::function<void()> handler, const std::string& owner) {
    auto& handlers = Shared().OnCompleteLoad;
    if (!owner.empty())
        for (auto& [who, h] : handlers)
            if (who == owner) {
                h = std::move(handler);
                return;
            }
    handlers.emplace_back(owner, std::move(handler));
}

size_t BundleLogic::CompleteLoadCount() { return Shared().OnCompleteLoad.size(); }

void BundleLogic::LoadFail(const std::string& error) {
    m_Failed = true;
    m_Error = error;
    Log::Error(error);
}

const char* BundleLogic::FailMessageKey() const {
    // Asked before the write fault, which is still None when the list is missing and would lead to
    // the general message.
    if (m_Error == kListMissing) return "RESOURCE_LIST_MISSING";
    switch (m_WriteFault) {
        case WriteFault::NoRoom:
            return "RESOURCE_DOWN_NO_ROOM";
        case WriteFault::NotWritable:
            return "RESOURCE_DOWN_NOT_WRITABLE";
        default:
            return "RESOURCE_DOWN_FAIL";
    }
}

// Loads the bundles in list order and then runs the completion handlers. The first failure ends
// the sequence: those handlers stay for a retry, and bundles registered so far are skipped next
// time.
Step BundleLogic::LoadBundles() {
    m_Failed = false;
    m_Error.clear();
    m_WriteFault = WriteFault::None;
    bIdx = 0;
    auto& manager = AssetBundleManager::Shared();
    // Set again on each run, because a failed download removes it. It points at this object, so
    // the guard below clears it however the sequence ends.
    manager.OnDLFailed = [this](const std::string& error) { LoadFail(error); };

    HostGuard guard;
    GameObject* hostObj = Engine::Current().CreateObject("BundleLoadHost");
    Engine::Current().DontDestroyOnLoad(hostObj);
    guard.host = hostObj;
    hostObj->AddComponent<BundleLoadHost>();
    Log::Info("BundleListCount : " + std::to_string(bundleList.size()));

    if (!ListUsable()) {
        LoadFail(kListMissing);
        co_return;
    }
    // Bundles are asked for ahead of the one being waited for while fewer than `ahead` are on
    // their way from the server, so answers come in while it arrives and a bundle's pictures
    // are read while the next ones arrive; each is still registered and counted in list order.
    BundleCache& cache = InstallBundleCache(Engine::Current());
    while (!cache.IsReady()) co_await NextFrame{};
    // At least 1, whatever the setting says: with 0 nothing would be asked for, and the wait below
    // would have no load to wait on.
    const size_t ahead = static_cast<size_t>(std::max(1, Engine::Current().settings().GetInt(kInFlightSetting, 4)));
    std::vector<BundleLoadPtr> loads(bundleList.size());
    size_t asked = 0;
    auto askAhead = [&](size_t from) {
        size_t fetching = 0;
        // Counted afresh on each call, since downloads end between calls. Entries are null for
        // bundles that were already registered when their turn came.
        for (size_t k = from; k < asked; ++k) fetching += loads[k] && loads[k]->IsFetching();
        // Goes on from where the last call stopped, so no bundle is asked for twice. With 4
        // allowed and nothing cached, the first call asks for rows 0 to 3; once one of them has
        // arrived, the next call asks for row 4.
        for (asked = std::max(asked, from); asked < bundleList.size() && fetching < ahead; ++asked) {
            const bundleInfo& next = bundleList[asked];
            if (AssetBundleManager::getAssetBundle(Address(next), next.version)) continue;
            loads[asked] = cache.Load(Address(next), next.version, next.crc);
            fetching += loads[asked]->IsFetching();
        }
    };
    for (size_t i = 0; i < bundleList.size(); ++i) {
        // Counts from 1 and before the skip below, so bundles already registered count as progress
        // too.
        ++bIdx;
        const bundleInfo& row = bundleList[i];
        const std::string url = Address(row);
        if (AssetBundleManager::getAssetBundle(url, row.version)) continue;
        askAhead(i);
        std::string error;
        const BundleLoadPtr load = loads[i];
        // Each frame it waits, the places of the downloads that arrived go to the next bundles.
        // The wait is this sequence's own step: the frame the cache lands the load in, the bundle
        // is registered and the sequence goes on to the next ones, which may have landed before.
        const std::function<void()> eachFrame = [&] { askAhead(i); };
        co_await AssetBundleManager::finishAssetBundle(url, row.version, load, &error, eachFrame);
        // The second test catches a load that ended without an error text but also without a
        // bundle.
        if (!error.empty() || !AssetBundleManager::getAssetBundle(url, row.version)) {
            // The failure handler has normally recorded the error by now; the test keeps its
            // message and avoids logging it twice.
            if (!m_Failed) LoadFail(error.empty() ? "WWW download:" + url : error);
            if (load) m_WriteFault = load->writeFault();
            co_return;
        }
    }
    // Taken out before the calls, so a handler can add new ones for a later load without
    // disturbing this loop.
    auto handlers = std::move(Shared().OnCompleteLoad);
    Shared().OnCompleteLoad.clear();
    for (auto& [owner, handler] : handlers)
        if (handler) handler();
}

// --- the download screen

BundleManager::BundleManager() {
    RegisterMethod("OnRetryBtn", &BundleManager::OnRetryBtn);
    RegisterMethod("OnBackBtn", &BundleManager::OnBackBtn);
    RegisterMethod("RandomMessage", &BundleManager::RandomMessage);
}

void BundleManager::Awake() {
    logic = std::make_shared<BundleLogic>();
    if (failPanel) failPanel->SetActive(false);
}

void BundleManager::Start() {
    RandomMessage();
    // This handler stays in the shared manager after the screen is gone, hence the checked
    // reference.
    AssetBundleManager::Shared().OnDLProgress = [self = Ref<BundleManager>(this)](float p) {
        if (self) self->updateProgress(p);
    };
    StartStep(LoadAll());
}

// bIdx counts the current bundle from 1, so one less are finished. With 4 bundles, bIdx 2 and p =
// 0.5 the bar stands at (1 + 0.5) / 4 = 0.375.
void BundleManager::updateProgress(float p) {
    const int count = logic ? logic->bundleCount() : 0;
    // The bar shows the whole download: the bundles before this one, and this one's part.
    if (progress && count > 0)
        progress->SetValue((static_cast<float>(std::max(0, logic->bIdx - 1)) + std::clamp(p, 0.f, 1.f)) / static_cast<float>(count));
    if (p < 1 && progressLabel && logic)
        progressLabel->SetText(std::to_string(logic->bIdx) + "/" + std::to_string(count));
}

void BundleManager::RandomMessage() { StartStep(MentCycle()); }

Step BundleManager::MentCycle() {
    while (true) {
        int pick = Engine::Current().random().Range(0, 7);
        if (randomMent)
            randomMent->SetText(LocalizeText(std::string(EnumName(static_cast<eRandomMentType>(pick)))));
        co_await WaitSeconds{mentInterval};
    }
}

// Serves both the first try and a retry. On success it leaves the screen as it is, since the
// completion handlers have already run inside LoadBundles.
Step BundleManager::LoadAll() {
    if (failPanel) failPanel->SetActive(false);
    co_await logic->LoadBundles();
    if (!logic->failed()) co_return;
    if (failLabel) failLabel->SetText(LocalizeText(logic->FailMessageKey()));
    if (failPanel) failPanel->SetActive(true);
}

void BundleManager::OnRetryBtn() {
    // LoadBundles clears the failed flag when it starts, so pressing again during a running retry
    // does not start a second one.
    if (logic && logic->failed()) StartStep(LoadAll());
}

void BundleManager::OnBackBtn() {
    if (auto* root = GameBase::FindInstance(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Main, true);
}

}  // namespace hl
