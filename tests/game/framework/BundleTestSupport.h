// Shared pieces of the bundle tests: the local web services serving a copy of the built
// bundles, a content folder whose bundle list a test may edit, and a game booted on them.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "engine/bundles/BundleCache.h"
#include "engine/net/HttpClient.h"
#include "game/framework/bundles/BundleManager.h"
#include "tests/support/BundleFailure.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {

namespace fs = std::filesystem;

// Runs steps for a test.
class StepHost : public ComponentT<StepHost> {};

inline std::string ReadFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteFileText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class BundleWorld {
public:
    BundleWorld() {
        fs::copy(fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS", served.path(), fs::copy_options::recursive);
        for (const char* f : {"settings.json", "Localization.csv"}) fs::copy(SourceContentDir() / f, content.path() / f);
        SetList(ShippedList());
        server = std::make_unique<LocalServer>(LocalServerConfig{.contentDir = SourceContentDir(), .bundleDir = served.path()});
        EXPECT_TRUE(server->Start());
    }

    static std::string ShippedList() { return ReadFileText(SourceContentDir() / "AssetbundleData" / "BundleData.xml"); }
    void SetList(const std::string& xml) { WriteFileText(content.path() / "AssetbundleData" / "BundleData.xml", xml); }
    void RemoveList() { fs::remove(content.path() / "AssetbundleData" / "BundleData.xml"); }
    // The shipped list with one attribute of one bundle's row replaced.
    static std::string ListWith(const std::string& bundle, const std::string& attribute, const std::string& value) {
        std::string xml = ShippedList();
        std::regex row("(bundleName=\"" + bundle + "\"[^>]*" + attribute + "=\")[^\"]*\"");
        std::smatch m;
        if (!std::regex_search(xml, m, row)) return xml;
        return m.prefix().str() + m[1].str() + value + "\"" + m.suffix().str();
    }

    // A fresh game on the same data folder, as on the next start.
    TestGame& Boot(TestGameOptions options = {}) {
        game.reset();
        options.contentDir = content.path();
        options.dataDir = data.path();
        for (auto& s : server->ServiceSettings()) options.settings.push_back(s);
        game = std::make_unique<TestGame>(options);
        InstallHttpClient(game->engine());
        InstallBundleCache(game->engine());
        host = game->engine().CreateObject("TestHost")->AddComponent<StepHost>();
        return *game;
    }

    // Runs one load sequence of a new BundleLogic to its end (real time bounded).
    std::shared_ptr<BundleManager::BundleLogic> RunSequence() {
        auto logic = std::make_shared<BundleManager::BundleLogic>();
        StepHandle h = host->StartStep(logic->LoadBundles());
        EXPECT_TRUE(game->AwaitOutside("the bundle sequence", [&] { return !h.IsRunning(); },
                                       [&] { return "at bundle " + std::to_string(logic->bIdx); }));
        return logic;
    }
    size_t BundleRequests() const { return server->Requests(LocalServer::kBundles).size(); }

    TempDir served, content, data;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TestGame> game;
    StepHost* host = nullptr;
};

}  // namespace hl::test
