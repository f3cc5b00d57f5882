// Pictures by name out of the loaded bundles: sprites, textures, the scene-data loader and
// their log lines.
#include <gtest/gtest.h>

#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/bundles/RAssetResourceContents.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "tests/game/framework/BundleTestSupport.h"
#include "tests/support/HeldWorker.h"

namespace hl::test {
namespace {

using BundleName = BundleManager::BundleName;

// Boots a game over served bundles and asks an RBundleResourceLoadManager for pictures by bundle
// and asset name, then checks what reaches the sprite, the atlas registry and the log. SetUp
// leaves the bundles unloaded, so a test that wants pictures has to call LoadAll first.
// ContentsCase builds on the same world but goes through a component that does its loading when
// its object is switched on.
class BundlePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Boot();
        sprite = w.game->engine().CreateObject("Picture")->AddComponent<Sprite>();
    }
    // ASSERT_TRUE can only return from a void function, hence the lambda. Callers wrap the result
    // in their own ASSERT_TRUE so that a failed load ends the test.
    [[nodiscard]] bool LoadAll() { return PassedSteps([&] { ASSERT_TRUE(BundlesLoaded(*w.RunSequence())); }); }
    LogCapture& log() { return w.game->log(); }

    // Declared before the loader, so the game outlives it at teardown. Another Boot would reset
    // the game that the sprite was created in, and the pointer would have to be fetched again.
    BundleWorld w;
    RBundleResourceLoadManager loader;
    Sprite* sprite = nullptr;
};

TEST_F(BundlePictureTest, BeforeTheLoadNothingIsSetAndAMissingWidgetIsReportedFirst) {
    sprite->SetSpriteName("before");
    EXPECT_FALSE(loader.SetSpriteAsset(sprite, "bg_school_day", BundleName::bg, true));
    EXPECT_EQ(log().CountExact("// bundleManager is Null!!"), 1);
    EXPECT_EQ(sprite->spriteName(), "before");
    // The sprite is checked before the bundle manager: this call logs its own line and leaves the
    // manager's count at 1. The texture request below has no sprite to check, so it raises that
    // count to 2.
    EXPECT_FALSE(loader.SetSpriteAsset(nullptr, "bg_school_day", BundleName::bg, true));
    EXPECT_EQ(log().CountExact("// CurTarget is Null"), 1);
    EXPECT_EQ(log().CountExact("// bundleManager is Null!!"), 1);
    EXPECT_FALSE(loader.GetTextureAsset("bg_school_day", BundleName::bg));
    EXPECT_EQ(log().CountExact("// bundleManager is Null!!"), 2);
}

TEST_F(BundlePictureTest, LoadedPicturesReachSpritesThroughTheAtlasRegistry) {
    ASSERT_TRUE(LoadAll());
    // A size unlike the picture's shows what the last argument does: false keeps 10, true takes
    // the picture's own 720 by 1280.
    sprite->SetSize(10, 10);
    EXPECT_TRUE(loader.SetSpriteAsset(sprite, "bg_school_day", BundleName::bg, false));
    EXPECT_EQ(sprite->atlas(), "bg");
    EXPECT_EQ(sprite->spriteName(), "bg_school_day.png");
    ASSERT_TRUE(sprite->picture());
    EXPECT_EQ(sprite->width(), 10);
    EXPECT_TRUE(loader.SetSpriteAsset(sprite, "bg_school_day", BundleName::bg, true));
    EXPECT_EQ(sprite->width(), 720);
    EXPECT_EQ(sprite->height(), 1280);
    auto texture = loader.GetTextureAsset("photo_44_en", BundleName::Global_Image);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(AtlasRegistry::Current()->Has("Global_Image", "photo_44_en.png"));

    // A miss leaves the sprite on its previous picture, and the log names the asset as it was
    // asked for, without the extension.
    EXPECT_FALSE(loader.SetSpriteAsset(sprite, "no_such_picture", BundleName::bg, true));
    EXPECT_EQ(log().CountExact("Bundle Resource is Null! : bg / no_such_picture"), 1);
    EXPECT_EQ(sprite->spriteName(), "bg_school_day.png");
    EXPECT_FALSE(loader.GetTextureAsset("no_such_picture", BundleName::npc));
    EXPECT_EQ(log().CountExact("Bundle Resource is Null! : npc / no_such_picture"), 1);
}

// The decodes read ahead stay within the budget, counted from each picture's header: a screen
// that names a whole bundle as what it may show some taps on has only its first pictures read
// ahead, and a picture for the next tap takes the room of the last of those still waiting.
TEST_F(BundlePictureTest, PicturesReadAheadStayWithinTheBudgetAndTheNextTapsComeFirst) {
    ASSERT_TRUE(LoadAll());
    // The only worker stays occupied until held.open is set, so the queue cannot drain while it is
    // being counted.
    HeldWorker held(InstallWorkers(w.game->engine(), 1));
    ASSERT_TRUE(held.AwaitStarted(*w.game));
    std::vector<BundlePictureName> later;
    // Entries carry their extension but requests do not, so the last four characters go:
    // bg_school_day.png becomes bg_school_day.
    for (const std::string& entry : BundleManager::BundleLogic::getAssetBundle(BundleName::bg)->PictureNames())
        later.push_back({BundleName::bg, entry.substr(0, entry.size() - 4)});
    loader.ReadAhead(later, WorkOrder::Later);
    // Names are taken in order, so this count is also the index of the first one left out. With 4
    // queued, later[0] to later[3] wait and later[4] found no room.
    const size_t queued = loader.readingAhead();
    ASSERT_GT(queued, 1u);
    // Keeps later[queued + 1], used at the end, inside the list. The check above it makes the
    // first and the last waiting picture two different ones.
    ASSERT_LT(queued + 2, later.size()) << "the whole bundle is past the budget";
    EXPECT_LE(loader.readingAheadBytes(), RBundleResourceLoadManager::kReadAheadBytes);

    // The first that found no room, named again for the next tap.
    loader.ReadAhead({later[queued]}, WorkOrder::Next);
    EXPECT_LE(loader.readingAheadBytes(), RBundleResourceLoadManager::kReadAheadBytes);
    // The counter belongs to the class, not to this loader, so only its growth from here is
    // compared.
    const size_t decoded = RBundleResourceLoadManager::decodedWhenAsked();
    EXPECT_TRUE(loader.GetTextureAsset(later[queued].name, BundleName::bg));
    EXPECT_TRUE(loader.GetTextureAsset(later.front().name, BundleName::bg));
    EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded) << "both were on their way";
    // With 4 queued, later[4] pushed out later[3], so asking for later[3] decodes it on the spot.
    EXPECT_TRUE(loader.GetTextureAsset(later[queued - 1].name, BundleName::bg));
    EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded + 1) << "its room went to the next tap's";
    EXPECT_TRUE(loader.GetTextureAsset(later[queued + 1].name, BundleName::bg));
    EXPECT_EQ(RBundleResourceLoadManager::decodedWhenAsked(), decoded + 2) << "past the budget: never read ahead";
    held.open = true;
}

class ContentsCase : public BundlePictureTest {
protected:
    // The object is switched off first, so the fields are filled in before the test's
    // SetActive(true) sets off the load.
    RAssetResourceContents* Make(const std::string& bundleType, const std::string& asset, bool localize = false) {
        GameObject* o = w.game->engine().CreateObject("Contents");
        o->SetActive(false);
        o->AddComponent<Sprite>();
        auto* c = o->AddComponent<RAssetResourceContents>();
        c->bundleType = bundleType;
        c->assetName = asset;
        c->isLocalize = localize;
        return c;
    }
    Sprite& SpriteOf(RAssetResourceContents* c) { return *c->gameObject()->GetComponent<Sprite>(); }
};

TEST_F(ContentsCase, LoadsEachTimeItIsSwitchedOnInTheGameLanguage) {
    ASSERT_TRUE(LoadAll());
    // The component is handed no reference to this object, yet its language decides the suffix:
    // photo_44 becomes photo_44_tw.
    auto* root = w.game->engine().CreateObject("GameBase")->AddComponent<GameBase>();
    root->m_Lang = "ChineseTraditional";
    auto* c = Make("Global_Image", "photo_44", true);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(c->assetName_Origin, "photo_44_tw");
    EXPECT_EQ(SpriteOf(c).spriteName(), "photo_44_tw.png");
    EXPECT_EQ(c->assetObj.get(), c->gameObject());

    c->gameObject()->SetActive(false);
    // Without another name here, the last check would pass on the leftover of the first load. It
    // also shows that the suffix is not added twice.
    SpriteOf(c).SetSpriteName("other");
    c->gameObject()->SetActive(true);
    EXPECT_EQ(SpriteOf(c).spriteName(), "photo_44_tw.png");
}

TEST_F(ContentsCase, SceneDataFaultsAreLoggedAndLoadNothing) {
    ASSERT_TRUE(LoadAll());
    using CommonDefine::eLoadResourceType;
    // Each row spoils one thing in a setup that would otherwise load bg_school_day from bg. The BG
    // row shows that bundle names are case-sensitive.
    struct Case {
        const char* bundle;
        eLoadResourceType type;
        bool settingEnable;
        const char* line;  // empty: no line expected
    } cases[] = {
        {"bg", eLoadResourceType::Undefine, true, "Choice type of asset object"},
        {"", eLoadResourceType::Sprite, true, "BundleTypeIsNull!!!! [bundleName : bg_school_day]"},
        {"BG", eLoadResourceType::Sprite, true, "No asset bundle is named BG"},
        {"bg", eLoadResourceType::Sound, true, ""},
        {"bg", eLoadResourceType::Sprite, false, ""},
    };
    for (auto& k : cases) {
        // Lines from earlier rows would otherwise mix with this row's count.
        log().Clear();
        auto* c = Make(k.bundle, "bg_school_day");
        c->loadType = k.type;
        c->isSettingEnable = k.settingEnable;
        c->gameObject()->SetActive(true);
        EXPECT_EQ(SpriteOf(c).spriteName(), "") << k.bundle;
        if (*k.line) {
            EXPECT_EQ(log().CountExact(k.line), 1) << k.line;
        }
    }
}

}  // namespace
}  // namespace hl::test
