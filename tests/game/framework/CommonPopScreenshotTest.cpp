// Draws the common message popup offscreen in English and in Traditional Chinese, writes the
// pictures under the build folder for a look, and checks that the card and the buttons drew.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/Image.h"
#include "engine/ui/UISystem.h"
#include "engine/text/Localization.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/furniture/TopBarManager.h"
#include "tests/game/framework/PopupTestSupport.h"

namespace hl {
namespace {

struct Texts {
    const char* file;
    const char* column;  // of the localization table
};

bool Near(const uint8_t* p, uint32_t rgb) {
    auto close = [](int a, int b) { return std::abs(a - b) < 24; };
    return close(p[0], (rgb >> 16) & 0xff) && close(p[1], (rgb >> 8) & 0xff) && close(p[2], rgb & 0xff);
}

TEST(CommonPopScreenshot, EnglishAndTraditionalChinese) {
    const Texts cases[] = {
        {"common_pop_en.png", "ENG"},
        {"common_pop_tw.png", "TW"},
    };
    std::filesystem::path dir = std::filesystem::path(HL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    for (const Texts& t : cases) {
        SCOPED_TRACE(t.file);
        test::PopupGame g;
        ASSERT_TRUE(g.Boot());
        auto* r = g.MakeReceiver();
        Localization::Of(g.engine()).SetLanguage(t.column);
        g.root().topBarManager->SetTopBarGroup(true, true);
        // As the currency check asks: the message comes localized, the rest as keys.
        auto* pop = g.popups().CreateCommonPopup(r->gameObject(), "OpenGoldChargePopup", "", "COMMON_ALERT",
                                                 LocalizeText("CHARGE_GOLD_POP_CONFIRM"), "COMMON_YES", "COMMON_NO",
                                                 true, false);
        EXPECT_EQ(pop->okLabel->text(), Localization::Of(g.engine()).Get("COMMON_YES"));
        EXPECT_NE(pop->okLabel->text(), "COMMON_YES");
        g.game().Advance(0.5);
        ASSERT_TRUE(g.game().WriteScreenshot(dir / t.file));
        auto img = g.engine().GetService<UISystem>()->RenderScreen();
        ASSERT_TRUE(img);
        // Screen pixels: x = 360 + reference x, y = 640 - reference y.
        EXPECT_TRUE(Near(img->At(360, 560), 0xffffff));  // the card
        EXPECT_TRUE(Near(img->At(140, 780), 0xf06292));  // OK, left
        EXPECT_TRUE(Near(img->At(580, 780), 0x9e9e9e));  // cancel, right
        // The dimmed backdrop darkens the top bar below it.
        EXPECT_LT(img->At(360, 10)[0], 140);
        EXPECT_GT(img->At(360, 10)[0], 60);
    }
}

}  // namespace
}  // namespace hl
