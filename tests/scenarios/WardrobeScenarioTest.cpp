// The wardrobe in the booted game, by taps: in the wait room the cloth button opens the
// cabinet; a Spring top and then the Spring set are bought and worn, then a spin-off look and
// a couple look; the cabinet closes and the hub takes taps again. Screenshots of each tab and
// of the look-changed popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PreferenceStore.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/looks/LookPopups.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/ServedGame.h"
#include "tests/support/HubPaths.h"

namespace hl::test {
namespace {

constexpr const char* kCabinet = "Scene_WaitRoom/WaitRoom/Places/OutSide/ClothCabinet/Cabinet/";

class WardrobeScenario : public ServedGame {
protected:
    std::string Cell(const std::string& list, const std::string& rel) { return std::string(kCabinet) + "Lists/" + list + "/Scroll/Content/" + rel; }
    // Taps a cell, confirms the purchase and waits for the cabinet to come back.
    // Scrolls the cell's list so that the cell is in the middle, as a drag would.
    [[nodiscard]] bool Reveal(const std::string& cell) {
        return PassedSteps([&] {
            GameObject* o = game->Find(cell);
            ASSERT_NE(o, nullptr) << cell;
            for (GameObject* p = o->parent(); p; p = p->parent())
                if (auto* view = p->GetComponent<ScrollView>()) {
                    view->CenterOn(o);
                    break;
                }
            game->RunFrames(2);
        });
    }
    [[nodiscard]] bool Buy(const std::string& cell) {
        return PassedSteps([&] {
            ASSERT_TRUE(Reveal(cell));
            ASSERT_TRUE(game->Tap(cell)) << cell;
            game->RunFrames(3);
            ASSERT_EQ(FrontName(), "BuyItemConfirmPop");
            ASSERT_TRUE(game->Tap("GameBase/PopupRoot/BuyItemConfirmPop/Window/OkBtn"));
            game->RunFrames(3);
        });
    }
    [[nodiscard]] bool Tab(const char* name) {
        return PassedSteps([&] {
            ASSERT_TRUE(game->Tap(std::string(kCabinet) + "Tabs/" + name));
            game->RunFrames(3);
        });
    }
};

TEST_F(WardrobeScenario, BuyAndWearInEveryTabThenCloseAndTapTheHub) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000"));
    if (HasFatalFailure()) return;
    DataManager& store = DataManager::Get();
    ASSERT_TRUE(CloseStartPopups());
    const int gold = Gold();

    ASSERT_TRUE(game->Tap(std::string(kOutSide) + "ClothBtn"));
    game->Advance(1);
    Shot("wardrobe_my_look.png", 10);
    CharacterData& looks = *store.characterData;
    using S = CommonDefine::eGirlNormalLookType;
    using P = CommonDefine::eNormalLookParts;

    // The buy box, as its cell offers it; cancelled the first time.
    ASSERT_TRUE(Reveal(Cell("MyLookList", "Spring_Top")));
    ASSERT_TRUE(game->Tap(Cell("MyLookList", "Spring_Top")));
    game->RunFrames(3);
    ASSERT_EQ(FrontName(), "BuyItemConfirmPop");
    Shot("wardrobe_buy_box.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/BuyItemConfirmPop/Window/CancelBtn"));
    game->RunFrames(3);
    ASSERT_TRUE(Buy(Cell("MyLookList", "Spring_Top")));
    EXPECT_EQ(Gold(), gold - 400);
    EXPECT_EQ(FrontName(), "ChangeLookPop");
    Shot("wardrobe_change_look_popup.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/ChangeLookPop/Window/Buttons/CloseBtn"));
    game->Advance(1.5);
    EXPECT_TRUE(looks.IsGirlWearLook(S::Spring, P::Top));
    Shot("wardrobe_spring_top_worn.png", 10);

    // The set of which a part was bought is no longer sold; the Summer set is.
    ASSERT_TRUE(Reveal(Cell("MyLookList", "Spring_Set")));
    ASSERT_TRUE(game->Tap(Cell("MyLookList", "Spring_Set")));
    game->RunFrames(3);
    EXPECT_EQ(FrontName(), "CommonPop");
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(Buy(Cell("MyLookList", "Summer_Set")));
    EXPECT_EQ(Gold(), gold - 1600);
    ASSERT_TRUE(CloseStartPopups());
    game->Advance(1.5);
    EXPECT_TRUE(looks.IsWearAllSameType(S::Summer));

    ASSERT_TRUE(Tab("HisLookTab"));
    Shot("wardrobe_his_look.png", 10);
    ASSERT_TRUE(Buy(Cell("HisLookList", "boy_1/Cells/Look_1")));
    EXPECT_EQ(Gold(), gold - 1850);
    EXPECT_EQ(FrontName(), "ChangeLookPop");
    Shot("wardrobe_spin_off_popup.png", 30);
    ASSERT_TRUE(CloseStartPopups());
    game->Advance(1.5);

    ASSERT_TRUE(Tab("CoupleLookTab"));
    ASSERT_TRUE(Buy(Cell("CoupleLookList", "boy_1/Cells/Look_0")));
    EXPECT_EQ(Gold(), gold - 2150);
    EXPECT_EQ(FrontName(), "ChangeLookPop");
    Shot("wardrobe_couple_popup.png", 30);
    ASSERT_TRUE(game->Tap("GameBase/PopupRoot/ChangeLookPop/Window/Buttons/CloseBtn"));
    game->RunFrames(3);
    EXPECT_EQ(FrontName(), "DateOpenAlertPop");
    ASSERT_TRUE(CloseStartPopups());
    game->Advance(1.5);
    EXPECT_EQ(looks.GetCoupleLookBoy(), CommonDefine::eCharacterType::boy_1);
    Shot("wardrobe_couple_look.png", 10);

    ASSERT_TRUE(Tab("SpecialLookTab"));
    Shot("wardrobe_special_look.png", 10);

    // Closed for good: the hub's buttons take taps again.
    ASSERT_TRUE(game->Tap(std::string(kCabinet) + "ExitBtn"));
    game->Advance(1);
    EXPECT_FALSE(game->Find(kCabinet)->activeSelf());
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/HintBtn"));
    game->RunFrames(3);
    EXPECT_EQ(FrontName(), "BuyHintPop");
    Shot("wardrobe_closed_hub.png", 10);
}

// The cabinet is a tap away, and its couple and his looks tabs a tap further: once the outside
// stands its tabs' and lists' pictures are read off the main thread, so neither the cabinet's
// tap nor those tabs' (whose list is built with its icons in that tap's frame) reads a picture
// file, and every icon is drawn.
TEST_F(WardrobeScenario, TheCabinetIsReadAheadSoItsTapReadsNoPictureFile) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartPopups());
    AtlasRegistry& atlases = *AtlasRegistry::Current();
    game->RunFrames(2);
    ASSERT_TRUE(game->AwaitOutside("the cabinet's pictures", [&] { return atlases.readingAhead() == 0; }));
    const struct {
        const char* tap;
        const char* cell;
        const char* icon;
    } steps[] = {
        {"ClothBtn", "MyLookList/Scroll/Content/Spring_Top", "g_Top_2s"},
        {"ClothCabinet/Cabinet/Tabs/CoupleLookTab", "CoupleLookList/Scroll/Content/boy_2/Cells/Look_1", "b2_couplelook_1_icon"},
        {"ClothCabinet/Cabinet/Tabs/HisLookTab", "HisLookList/Scroll/Content/boy_6/Cells/Look_0", "b6_spinofflook_0_icon"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        const size_t read = atlases.filesReadWhenAsked();
        ASSERT_TRUE(game->Tap(std::string(kOutSide) + step.tap));
        // The cabinet slides in and takes no tap until it stands.
        game->Advance(1);
        EXPECT_EQ(atlases.filesReadWhenAsked(), read) << "the tap read picture files";
        const GameObject* cell = game->Find(std::string(kCabinet) + "Lists/" + step.cell);
        ASSERT_NE(cell, nullptr);
        const Sprite* icon = cell->Find("Icon")->GetComponent<Sprite>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->spriteName(), step.icon);
        EXPECT_NE(icon->picture(), nullptr);
    }
}

}  // namespace
}  // namespace hl::test
