// The title's illustration strip: each scroll moves every panel one picture on, wrapping.
#include <gtest/gtest.h>

#include "game/framework/startup/MainIllustController.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

TEST(MainIllust, ThreePanelsOverFivePicturesWrapAround) {
    TestGame game;
    GameObject* root = game.engine().CreateObject("Strip");
    auto* ctrl = root->AddComponent<MainIllustController>();
    ctrl->originSpriteArr = {"p0", "p1", "p2", "p3", "p4"};
    for (int i = 0; i < 3; ++i) {
        GameObject* panel = root->CreateChild("Panel");
        auto* unit = panel->AddComponent<ScrollSpriteUnit>();
        unit->illustSprite = panel->AddComponent<Sprite>();
        unit->illustCtrl = ctrl;
        ctrl->scrollSpriteArr.push_back(unit);
    }
    auto shown = [&] {
        std::string s;
        for (auto& u : ctrl->scrollSpriteArr) s += u->illustSprite->spriteName() + " ";
        return s;
    };
    ctrl->InitObj();
    EXPECT_EQ(shown(), "p0 p1 p2 ");
    ctrl->OnEndMovingScrolling();
    EXPECT_EQ(shown(), "p1 p2 p3 ");
    for (int i = 0; i < 4; ++i) ctrl->OnEndMovingScrolling();
    EXPECT_EQ(shown(), "p0 p1 p2 ");

    // Fewer pictures than panels: the panels past the list start on picture 0.
    ctrl->originSpriteArr = {"q0", "q1"};
    ctrl->InitObj();
    EXPECT_EQ(shown(), "q0 q1 q0 ");
}

}  // namespace
}  // namespace hl::test
