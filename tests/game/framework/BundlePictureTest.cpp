// Pictures by name out of the loaded bundles: sprites, textures, the scene-data loader and
// their log lines.
#include <gtest/gtest.h>

#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/bundles/RAssetResourceContents.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "tests/game/framework/BundleTestSupport.h"

namespace hl::test {
namespace {

using BundleName = BundleManager::BundleName;

class BundlePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Boot();
        sprite = w.game->engine().CreateObject("Picture")->AddComponent<Sprite>();
    }
    [[nodiscard]] bool LoadAll() { return PassedSteps([&] { ASSERT_TRUE(BundlesLoaded(*w.RunSequence())); }); }
    LogCapture& log() { return w.game->log(); }

    BundleWorld w;
    RBundleResourceLoadManager loader;
    Sprite* sprite = nullptr;
};

TEST_F(BundlePictureTest, BeforeTheLoadNothingIsSetAndAMissingWidgetIsReportedFirst) {
    sprite->SetSpriteName("before");
    EXPECT_FALSE(loader.SetSpriteAsset(sprite, "bg_school_day", BundleName::bg, true));
    EXPECT_EQ(log().CountExact("// bundleManager is Null!!"), 1);
    EXPECT_EQ(sprite->spriteName(), "before");
    EXPECT_FALSE(loader.SetSpriteAsset(nullptr, "bg_school_day", BundleName::bg, true));
    EXPECT_EQ(log().CountExact("// CurTarget is Null"), 1);
    EXPECT_EQ(log().CountExact("// bundleManager is Null!!"), 1);
    EXPECT_FALSE(loader.GetTextureAsset("bg_school_day", BundleName::bg));
    EXPECT_EQ(log().CountExact("// bundleManager is Null!!"), 2);
}

TEST_F(BundlePictureTest, LoadedPicturesReachSpritesThroughTheAtlasRegistry) {
    ASSERT_TRUE(LoadAll());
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

    EXPECT_FALSE(loader.SetSpriteAsset(sprite, "no_such_picture", BundleName::bg, true));
    EXPECT_EQ(log().CountExact("Bundle Resource is Null! : bg / no_such_picture"), 1);
    EXPECT_EQ(sprite->spriteName(), "bg_school_day.png");
    EXPECT_FALSE(loader.GetTextureAsset("no_such_picture", BundleName::npc));
    EXPECT_EQ(log().CountExact("Bundle Resource is Null! : npc / no_such_picture"), 1);
}

class ContentsCase : public BundlePictureTest {
protected:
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
    auto* root = w.game->engine().CreateObject("GameBase")->AddComponent<GameBase>();
    root->m_Lang = "ChineseTraditional";
    auto* c = Make("Global_Image", "photo_44", true);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(c->assetName_Origin, "photo_44_tw");
    EXPECT_EQ(SpriteOf(c).spriteName(), "photo_44_tw.png");
    EXPECT_EQ(c->assetObj.get(), c->gameObject());

    c->gameObject()->SetActive(false);
    SpriteOf(c).SetSpriteName("other");
    c->gameObject()->SetActive(true);
    EXPECT_EQ(SpriteOf(c).spriteName(), "photo_44_tw.png");
}

TEST_F(ContentsCase, SceneDataFaultsAreLoggedAndLoadNothing) {
    ASSERT_TRUE(LoadAll());
    using CommonDefine::eLoadResourceType;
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
