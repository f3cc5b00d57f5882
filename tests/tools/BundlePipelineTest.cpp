// The whole road of a bundle: the shipped list, the built files served by the local web
// services on 127.0.0.1, the real HTTP client and the bundle cache.
#include <gtest/gtest.h>

#include "engine/bundles/BundleCache.h"
#include "engine/net/HttpClient.h"
#include "tests/tools/BundleListFixtures.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

// Runs the shipped bundle list through a local server, the HTTP client and the bundle cache. SetUp
// starts the server, reads the rows and boots an engine; the tests then pass rows to LoadRow,
// which runs the engine until the load is done. Server and data folder last for the whole test
// while Boot replaces engine and cache, so request counts add up across boots and show whether a
// load reached the server.
class BundlePipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        rows = ReadRows(ReadText(SourceContentDir() / "AssetbundleData" / "BundleData.xml"));
        ASSERT_EQ(rows.size(), 43u);
        Boot();
    }
    // A fresh engine on the same data folder, as on the next start of the game.
    void Boot() {
        // The old engine goes first, so two never share the data folder. From here until the new
        // cache is installed, the cache pointer must not be used.
        game.reset();
        TestGameOptions o;
        o.dataDir = data.path();
        game = std::make_unique<TestGame>(o);
        InstallHttpClient(game->engine());
        cache = &InstallBundleCache(game->engine());
    }
    std::string Url(Row& row) { return server.baseUrl() + "/Pellwick2_Global/AOS/" + row["bundleName"]; }
    BundleLoadPtr LoadRow(Row& row) {
        // The checksum is read as unsigned because a value above 2147483647, such as 4000000000,
        // would make stoi throw.
        auto op = cache->Load(Url(row), std::stoi(row["version"]), static_cast<uint32_t>(std::stoul(row["crc"])));
        EXPECT_TRUE(game->RunUntil([&] { return op->IsDone(); }, 1e9, 120)) << row["bundleName"];
        return op;
    }
    size_t BundleRequests() const { return server.Requests(LocalServer::kBundles).size(); }

    // Members are destroyed in reverse order, so the game goes before the data folder and the
    // server it uses.
    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir(), .bundleDir = kBuilt / "Pellwick2_Global" / "AOS"}};
    TempDir data;
    std::vector<Row> rows;
    std::unique_ptr<TestGame> game;
    BundleCache* cache = nullptr;
};

TEST_F(BundlePipelineTest, EveryListedBundleDownloadsOnceAndThenComesFromTheCache) {
    for (auto& row : rows) {
        auto op = LoadRow(row);
        EXPECT_EQ(op->error(), "") << row["bundleName"];
        EXPECT_FALSE(op->fromCache()) << row["bundleName"];
    }
    EXPECT_EQ(BundleRequests(), 43u);

    Boot();
    for (auto& row : rows) EXPECT_TRUE(cache->IsCached(Url(row), std::stoi(row["version"]))) << row["bundleName"];
    std::shared_ptr<Bundle> bg;
    for (auto& row : rows) {
        auto op = LoadRow(row);
        EXPECT_TRUE(op->fromCache()) << row["bundleName"] << ": " << op->error();
        if (row["bundleName"] == "bg") bg = op->bundle();
    }
    // The server was not restarted, so the count still holds the first 43 requests; a single
    // repeated download would make it 44.
    EXPECT_EQ(BundleRequests(), 43u);
    ASSERT_TRUE(bg);
    auto pic = bg->Picture("bg_school_day.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 720);
    EXPECT_EQ(pic->height, 1280);
}

TEST_F(BundlePipelineTest, ServerFaultsAreReportedAndNothingIsCached) {
    // Rows count from zero, so this is the tenth; the name check stops the test if the list's
    // order changes.
    Row& bg = rows[9];
    ASSERT_EQ(bg["bundleName"], "bg");
    struct Case {
        const char* failure;
        const char* error;  // part of the load's error text
    } cases[] = {{"garbage", "CRC mismatch"}, {"500", "HTTP status 500"}, {"down", ""}};
    for (auto& c : cases) {
        server.SetFailure(LocalServer::kBundles, *ParseRouteFailure(c.failure));
        auto op = LoadRow(bg);
        EXPECT_NE(op->error(), "") << c.failure;
        EXPECT_NE(op->error().find(c.error), std::string::npos) << c.failure << ": " << op->error();
        EXPECT_FALSE(cache->IsCached(Url(bg), 1)) << c.failure;
    }
    // The last case left the route down, which would hide the 404 expected next.
    server.ClearFailures();
    Row missing{{"bundleName", "no_such_bundle"}, {"version", "1"}, {"crc", "0"}};
    EXPECT_NE(LoadRow(missing)->error().find("HTTP status 404"), std::string::npos);
    // The same row that failed three times now loads, so the earlier failures left nothing behind
    // that blocks a retry.
    EXPECT_EQ(LoadRow(bg)->error(), "");
}

}  // namespace
}  // namespace hl::test
