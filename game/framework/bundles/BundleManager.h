// BundleManager: the bundle download screen of Scene_ResourceDown, and BundleLogic, the
// sequential loader of the 43 asset bundles that the title and this screen share.
//
// Rules:
// - BundleLogic reads the list "AssetbundleData/BundleData" when made. The map of rows
//   (bundleData) and the one-time completion handlers are shared by every BundleLogic of the
//   engine; the first list read fills the map.
// - A missing, empty or broken list (one the reader could not read to its end) is an error:
//   CacheCheck answers false and a load sequence fails with kListMissing, so the player is
//   told instead of seeing every picture missing.
// - A load sequence registers and counts the bundles one at a time in list order and skips
//   bundles already registered, so running it again after a failure resumes at the failed
//   bundle. While it waits for one it asks for the next ones, as long as fewer than a few
//   (the setting "bundle.downloadsInFlight", 4 by default) are on their way from the server,
//   so their answers do not wait for each other and the checks of the bundles that arrived
//   hold up no download. A bundle is registered in the frame the cache lands its load (its
//   wait is the sequence's own, looked at in the step phase after the cache's input turn), and
//   the sequence goes on in that frame to those after it that landed before, so no bundle
//   waits a frame for its turn. It runs the completion handlers only when every bundle is
//   loaded; a failed one keeps them.
// - The download screen shows its fail panel (retry, back) after a failed sequence. Its message
//   says what went wrong: the list, no room left on the device, a data folder that cannot be
//   written, or else the connection.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/storage/SafeFiles.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

class BundleManager : public ComponentT<BundleManager> {
public:
    using BundleName = BundleTypes::BundleName;
    using eRandomMentType = BundleTypes::eRandomMentType;

    class BundleLogic {
    public:
        struct bundleInfo {
            std::string bundleName;
            int32_t version = 0;
            uint32_t crc = 0;
            static const RowMembers<bundleInfo>& RecordMembers();
        };

        static constexpr const char* kListPath = "AssetbundleData/BundleData";
        static constexpr const char* kProjectPath = "Pellwick2_Global/AOS/";
        static constexpr const char* kInFlightSetting = "bundle.downloadsInFlight";
        static constexpr const char* kListMissing = "The bundle list is missing, empty or broken";

        BundleLogic();

        std::vector<bundleInfo> bundleList;
        int bIdx = 0;

        // The content server's address ("service.bundleBaseUrl") and the project path.
        static std::string CommonUrl();
        static std::string Address(const bundleInfo& row) { return CommonUrl() + row.bundleName; }

        bool CacheCheck() const;
        // The load sequence; run it on a live component (StartStep) and wait for it.
        Step LoadBundles();
        int bundleCount() const;
        static const std::map<BundleName, bundleInfo>& getBundleInfo();
        // The loaded bundle of that name, or nullptr.
        static std::shared_ptr<Bundle> getAssetBundle(BundleName name);
        // Adds a handler run once by the next sequence that loads every bundle. A handler
        // with an owner replaces that owner's pending one instead of adding a second.
        static void AddCompleteLoad(std::function<void()> handler, const std::string& owner = {});
        static size_t CompleteLoadCount();
        void LoadFail(const std::string& error);

        // Whether the last sequence of this object stopped at a bundle, and why.
        bool failed() const { return m_Failed; }
        const std::string& lastError() const { return m_Error; }
        // The localized text's key that tells the player why the last sequence failed.
        const char* FailMessageKey() const;

    private:
        bool ListUsable() const { return m_ListWhole && !bundleList.empty(); }

        bool m_ListWhole = true;
        bool m_Failed = false;
        std::string m_Error;
        WriteFault m_WriteFault = WriteFault::None;
    };

    Ref<Label> progressLabel;
    Ref<ProgressBar> progress;
    Ref<Label> randomMent;
    // Shown after a failed download: a message, a retry and a way back to the title.
    Ref<GameObject> failPanel;
    Ref<Label> failLabel;
    std::shared_ptr<BundleLogic> logic;
    double mentInterval = 2;

    BundleManager();

    void updateProgress(float p);
    void RandomMessage();
    void patching() {}
    // The fail panel's buttons.
    void OnRetryBtn();
    void OnBackBtn();

protected:
    void Awake() override;
    void Start() override;

private:
    Step MentCycle();
    Step LoadAll();
};

}  // namespace hl
