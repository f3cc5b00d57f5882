// The Instagram poster's result codes (and no plugin on a desktop) and the share box's
// ten-frame movement both ways, in both layouts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Sprite.h"
#include "engine/platform/PlatformServices.h"
#include "game/ads/SocialShare.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

// Records the text and ignores the picture. It does not answer by itself, so the test decides when
// PostingComplete is raised and with which code.
class FakeInstagram final : public InstagramPlugin {
public:
    void Share(PicturePtr, const std::string& text) override { shared.push_back(text); }
    std::vector<std::string> shared;
};

TEST(InstagramManagerTest, OnlyResultOkReportsTrue) {
    TestGame game;
    auto plugin = std::make_shared<FakeInstagram>();
    auto* manager = game.engine().CreateObject("Insta")->AddComponent<InstagramManager>();
    std::vector<bool> heard;
    // The vector's address doubles as the subscriber key, and the callback writes into the same
    // vector. Unsubscribing at the end uses this address again.
    manager->OnInstagramPostSuccess.Subscribe(&heard, 0, [&](bool ok) { heard.push_back(ok); });
    // Without the plugin (a desktop) nothing can share.
    manager->InstagramPostSend("no plugin", nullptr);
    // The failure is reported inside the call itself, with no frame run in between.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_TRUE(game.log().Contains("OnPostFailed [1]"));
    game.engine().SetService<InstagramPlugin>(plugin);
    for (int result : {0, 2, 3, 4}) {
        heard.clear();
        manager->InstagramPostSend("look", nullptr);
        InstagramPlugin::PostingComplete.Raise(result);
        EXPECT_EQ(heard, std::vector<bool>{result == InstagramPlugin::RESULT_OK}) << result;
        // The handler is gone once answered.
        InstagramPlugin::PostingComplete.Raise(InstagramPlugin::RESULT_OK);
        // PostingComplete is shared by the whole class. A handler left subscribed would report
        // this second raise too, and would pile up with those of the later passes.
        EXPECT_EQ(heard.size(), 1u);
    }
    EXPECT_EQ(plugin->shared.size(), 4u);
    // Locals are destroyed in reverse order, so the vector goes before the game that owns the
    // manager. The callback must not outlive it.
    manager->OnInstagramPostSuccess.Unsubscribe(&heard, 0);
}

struct BoxGame {
    explicit BoxGame(const std::string& language) : game(Options(language)) {
        InstallFakeServices(game.engine());
        GameObject* o = game.engine().CreateObject("ShareBox");
        // The object stays off while the parts are assigned, so the box first switches on with its
        // fields already filled.
        o->SetActive(false);
        box = o->AddComponent<btnShareBox>();
        box->sp_BG_ON = o->CreateChild("Bg")->AddComponent<Sprite>("Common", "box");
        box->sp_BG_ON->SetSize(120, 90);
        box->btn_OnOFF = o->CreateChild("Toggle");
        box->btn_OnOFF->AddComponent<Collider>();
        box->panel_Group = o->CreateChild("Panel");
        box->btn_twitter = box->panel_Group->CreateChild("Twitter");
        box->btn_tumblr = box->panel_Group->CreateChild("Tumblr");
        box->btn_instar = box->panel_Group->CreateChild("Instagram");
        o->SetActive(true);
    }
    // Static because it runs in the constructor's initialiser list, before the members exist.
    static TestGameOptions Options(const std::string& language) {
        TestGameOptions o;
        o.language = language;
        return o;
    }
    float Height() const { return box->sp_BG_ON->height(); }
    float ToggleY() const { return box->btn_OnOFF->localPosition.y; }
    bool Tappable() const { return box->btn_OnOFF->GetComponent<Collider>()->enabled(); }

    TestGame game;
    btnShareBox* box = nullptr;
};

TEST(BtnShareBoxTest, ShrinksAndGrowsInTenFramesInEachLayout) {
    struct Case {
        const char* language;
        bool chinese;
        float open, openY;
    };
    // Both layouts share the shut values, 90 high with the toggle at 205, and differ only when
    // open. In English the height goes from 430 to 90 and the toggle from -125 to 205; in Chinese
    // from 340 to 90 and from -45 to 205.
    for (const Case& c : {Case{"en", false, 430, -125}, Case{"zh-TW", true, 340, -45}}) {
        SCOPED_TRACE(c.language);
        BoxGame g(c.language);
        btnShareBox& box = *g.box;
        EXPECT_EQ(box.isChinese, c.chinese);
        EXPECT_EQ(box.btn_instar->activeSelf(), c.chinese);
        EXPECT_EQ(box.btn_twitter->activeSelf(), !c.chinese);
        EXPECT_EQ(box.btn_tumblr->activeSelf(), !c.chinese);
        EXPECT_EQ(g.Height(), c.open);
        EXPECT_EQ(g.ToggleY(), c.openY);

        box.BtnOnOffAnimation();  // closes
        EXPECT_FALSE(box.panel_Group->activeSelf());
        // The toggle's collider is off while the box moves, so a tap cannot start a second
        // movement on top of the first.
        EXPECT_FALSE(g.Tappable());
        g.game.RunFrames(5);
        EXPECT_TRUE(box.IsMoving());
        // Five and six make 11 frames, one more than the movement takes, so the end values are in
        // place when they are compared.
        g.game.RunFrames(6);
        EXPECT_FALSE(box.IsMoving());
        EXPECT_TRUE(g.Tappable());
        // The flag reads the other way round from its name: true while the box is shut, false
        // while it is open.
        EXPECT_TRUE(box._isOn);
        EXPECT_EQ(g.Height(), 90);
        EXPECT_EQ(g.ToggleY(), 205);
        EXPECT_EQ(box.btn_OnOFF->localRotation, 180);

        box.BtnOnOffAnimation();  // opens
        EXPECT_TRUE(box.panel_Group->activeSelf());
        g.game.RunFrames(11);
        EXPECT_FALSE(box._isOn);
        EXPECT_EQ(g.Height(), c.open);
        EXPECT_EQ(g.ToggleY(), c.openY);
        EXPECT_EQ(box.btn_OnOFF->localRotation, 0);
    }
}

}  // namespace
}  // namespace hl::test
