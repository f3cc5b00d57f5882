// The wait room's share box: on the outside place, moved by the daily-gold pass (lower while
// the widget shows, back up once the pass has ended), shut and opened by its toggle in ten
// frames each with its top edge kept, and its channel buttons by language, each opening its
// own page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Collider.h"
#include "engine/ui/Sprite.h"
#include "game/ads/SocialScreens.h"
#include "game/ads/SocialShare.h"
#include "tests/game/rewards/PackagesFixture.h"

namespace hl::test {
namespace {

class WaitRoomShareBox : public PackagesFixture {
protected:
    explicit WaitRoomShareBox(std::string language = "en") : PackagesFixture(false, std::move(language)) {}

    btnShareBox* Box() { return g->engine().FindObjectOfType<btnShareBox>(); }
    EverydayGoldEvent* Pass() { return g->engine().FindObjectOfType<EverydayGoldEvent>(); }
    Vec2 Place() { return Box()->gameObject()->localPosition; }
    float Top() {
        const Rect r = Box()->sp_BG_ON->WorldRect();
        return r.y + r.h;
    }
    bool Tappable() { return Box()->btn_OnOFF->GetComponent<Collider>()->enabled(); }
    [[nodiscard]] bool Toggle() { return PassedSteps([&] { ASSERT_TRUE(g->game().Tap(PathOf(Box()->btn_OnOFF.get()))); }); }
    // To the heroine's room and back, as the place tabs do: the outside switches on anew.
    [[nodiscard]] bool BackOutside() {
        return PassedSteps([&] {
            ASSERT_TRUE(g->game().Tap("Scene_WaitRoom/WaitRoom/Tabs/MyRoomTab"));
            g->game().RunFrames(2);
            // The room's first-visit guide, declined.
            if (RPopupController* guide = Popups().CurPopup()) {
                guide->gameObject()->SendMessage("OnCancel");
                g->game().RunFrames(2);
            }
            ASSERT_TRUE(g->game().Tap("Scene_WaitRoom/WaitRoom/Tabs/OutSideTab"));
            g->game().RunFrames(2);
        });
    }
    std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const auto& argv : *g->services().launches) urls.push_back(argv.back());
        return urls;
    }
    std::string Setting(const std::string& key) { return g->engine().settings().GetString(key); }
};

TEST_F(WaitRoomShareBox, ThePassMovesTheBoxWhileItsWidgetShows) {
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->gameObject()->activeInHierarchy());
    ASSERT_NE(Pass(), nullptr);
    EXPECT_EQ(Pass()->shareBox.get(), Box()->gameObject());
    // Not bought: where the scene puts it.
    EXPECT_EQ(Place(), kShareBoxPlace);

    At(1, 9);
    Buy(EverydayGoldEvent::kPassProductId);
    ASSERT_TRUE(CloseNotice());  // the pass's thank-you
    EXPECT_TRUE(Pass()->eventObj->activeSelf());
    EXPECT_EQ(Place(), (Vec2{287, -382}));
    // Its last day, entering anew.
    At(15, 9);
    ASSERT_TRUE(Visit());
    EXPECT_TRUE(Pass()->eventObj->activeSelf());
    EXPECT_EQ(Place(), (Vec2{287, -382}));
    ASSERT_NE(Front<EveryDayGoldPKPop>(), nullptr);
    ASSERT_TRUE(TapFront("Window/OkBtn"));
    // The day after, in the same visit: the outside switched on again puts the box back up.
    At(1, 9);
    ASSERT_TRUE(BackOutside());
    EXPECT_FALSE(Pass()->eventObj->activeSelf());
    EXPECT_EQ(Place(), (Vec2{287, -300}));
}

TEST_F(WaitRoomShareBox, TheToggleShutsAndOpensTheBoxInTenFramesEach) {
    btnShareBox& box = *Box();
    const float top = Top();
    EXPECT_EQ(box.sp_BG_ON->height(), 430);
    EXPECT_TRUE(box.panel_Group->activeSelf());

    ASSERT_TRUE(Toggle());
    EXPECT_FALSE(box.panel_Group->activeSelf());
    EXPECT_FALSE(Tappable());
    // A tap during the movement does nothing.
    box.BtnOnOffAnimation();
    g->game().RunFrames(9);
    EXPECT_TRUE(box.IsMoving());
    g->game().RunFrames(2);
    EXPECT_FALSE(box.IsMoving());
    EXPECT_TRUE(Tappable());
    EXPECT_TRUE(box._isOn);
    EXPECT_EQ(box.sp_BG_ON->height(), 90);
    EXPECT_EQ(box.btn_OnOFF->localPosition.y, 205);
    EXPECT_EQ(Top(), top);
    // Shut, the toggle still sits on the box.
    Rect bg = box.sp_BG_ON->WorldRect();
    EXPECT_TRUE(bg.Contains(box.btn_OnOFF->WorldPosition()));

    ASSERT_TRUE(Toggle());
    EXPECT_TRUE(box.panel_Group->activeSelf());
    g->game().RunFrames(11);
    EXPECT_FALSE(box._isOn);
    EXPECT_EQ(box.sp_BG_ON->height(), 430);
    EXPECT_EQ(box.btn_OnOFF->localPosition.y, -125);
    EXPECT_EQ(Top(), top);
    bg = box.sp_BG_ON->WorldRect();
    EXPECT_TRUE(bg.Contains(box.btn_OnOFF->WorldPosition()));
}

struct ChannelCase {
    const char* language;
    std::vector<const char*> shown;
    const char* tapped;
    const char* page;
};

class WaitRoomShareBoxChannels : public WaitRoomShareBox, public ::testing::WithParamInterface<ChannelCase> {
protected:
    WaitRoomShareBoxChannels() : WaitRoomShareBox(GetParam().language) {}
};

TEST_P(WaitRoomShareBoxChannels, ShowsTheLanguagesChannelsAndOpensTheTappedOnesPage) {
    btnShareBox& box = *Box();
    std::vector<std::string> shown;
    for (const auto& cell : box.Grid_share->gameObject()->children())
        if (cell->activeSelf()) shown.push_back(cell->name);
    EXPECT_EQ(shown, std::vector<std::string>(GetParam().shown.begin(), GetParam().shown.end()));
    // The first button starts under the box's top edge, the buttons clear of the toggle.
    GameObject* first = box.Grid_share->gameObject()->Find(GetParam().shown.front());
    GameObject* last = box.Grid_share->gameObject()->Find(GetParam().shown.back());
    const Rect bg = box.sp_BG_ON->WorldRect();
    EXPECT_TRUE(bg.Contains(first->WorldPosition()));
    EXPECT_GT(last->WorldPosition().y, box.btn_OnOFF->WorldPosition().y + 60);

    GameObject* tapped = box.Grid_share->gameObject()->Find(GetParam().tapped);
    ASSERT_TRUE(g->game().Tap(PathOf(tapped)));
    g->game().RunFrames(2);
    EXPECT_EQ(Opened(), std::vector<std::string>{Setting(GetParam().page)});
    // Nothing is paid for a channel.
    EXPECT_EQ(Notices(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WaitRoomShareBoxChannels,
    ::testing::Values(ChannelCase{"en", {"btn_facebook", "btn_twitter", "btn_youtube", "btn_tumblr"}, "btn_tumblr",
                                  "social.shareBox.tumblr.urlEN"},
                      ChannelCase{"zh-TW", {"btn_facebook", "btn_youtube", "btn_instar"}, "btn_instar",
                                  "social.shareBox.instagram.urlTW"}),
    [](const auto& param) { return std::string(param.param.language == std::string("en") ? "en" : "tw"); });

}  // namespace
}  // namespace hl::test
