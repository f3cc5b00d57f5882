// Generated shapes shown at another size than their picture get a picture of that size, so a
// stretched small box never blurs its corners; the name field is outlined.
#include "game/framework/furniture/WidgetKit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/AtlasRegistry.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

TEST(WidgetKitTest, AShapeGetsAPictureAtTheSizeItIsShown) {
    test::TestGame game;
    if (!AtlasRegistry::Current()) game.engine().SetService<AtlasRegistry>(std::make_shared<AtlasRegistry>());
    GameObject* o = game.engine().CreateObject("Holder");
    struct Case {
        const char* shape;
        Vec2 size;
        const char* sprite;
    } cases[] = {
        {"box", {96, 96}, "box"},
        {"box", {620, 560}, "box_620x560"},
        {"button", {360, 100}, "button_360x100"},
        {"field", {480, 84}, "field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Sprite* s = art::Box(o->CreateChild(c.sprite), c.shape, c.size, 0xffffff);
        EXPECT_EQ(s->spriteName(), c.sprite);
        PicturePtr picture = AtlasRegistry::Current()->Find(art::kAtlas, c.sprite);
        ASSERT_TRUE(picture);
        const Image& img = picture->image();
        EXPECT_EQ(img.width, static_cast<int>(c.size.x));
        EXPECT_EQ(img.height, static_cast<int>(c.size.y));
        EXPECT_EQ(img.At(0, 0)[3], 0);                             // a round corner
        EXPECT_EQ(img.At(img.width / 2, img.height / 2)[3], 255);  // a solid middle
    }
    // The field's edge is its outline colour, its middle white.
    const Image& field = AtlasRegistry::Current()->Find(art::kAtlas, "field")->image();
    const uint8_t* edge = field.At(1, field.height / 2);
    const uint8_t* middle = field.At(field.width / 2, field.height / 2);
    EXPECT_NE(edge[0] + edge[1] + edge[2], middle[0] + middle[1] + middle[2]);
    EXPECT_EQ(middle[0] + middle[1] + middle[2], 3 * 255);
}

}  // namespace
}  // namespace hl
