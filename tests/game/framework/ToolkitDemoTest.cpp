// The toolkit demo scene boots headless, draws, its button answers a tap and its heart's
// tween runs.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "game/framework/ToolkitDemo.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

// Registers the scene's builder and loads it by name, then runs frames until the button can be
// found; the tap, the draw count and the tween check all build on that.
TEST(ToolkitDemoTest, ButtonAnswersATapAndTheScreenDraws) {
    TestGame game;
    game.engine().sceneRegistry().Register("ToolkitDemoScene", [](Scene& scene) { BuildToolkitDemo(scene); });
    game.engine().LoadScene("ToolkitDemoScene");
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("ToolkitDemo/Ui/Button") != nullptr; }));
    game.RunFrames(2);
    ASSERT_TRUE(game.Tap("ToolkitDemo/Ui/Button"));
    EXPECT_EQ(game.Find("ToolkitDemo/Ui/Button/Caption")->GetComponent<Label>()->text(), "Tapped 1 time");
    EXPECT_GT(game.engine().GetService<UISystem>()->lastFrame().commands.size(), 40u);
    GameObject* heart = game.Find("ToolkitDemo/Ui/Heart");
    // Taken by value before time moves on, so the comparison is with the old scale.
    Vec2 before = heart->localScale;
    game.Advance(0.2);
    EXPECT_NE(heart->localScale, before) << "the heart's tween runs";
    // The picture is written when HL_KEEP_SCREENSHOT names a folder; with the variable unset the
    // test leaves none.
    if (const char* dir = std::getenv("HL_KEEP_SCREENSHOT")) game.WriteScreenshot(std::filesystem::path(dir) / "demo.png");
}

}  // namespace
}  // namespace hl::test
