// Sprites by atlas and name, and textures from bytes and from resource paths.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Texture.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

// Puts sprites and textures into a running game and checks their size, their picture and how many
// draw commands the last frame held. Sprites find their pictures by name in the fixture's atlases,
// while the texture tests write files to a temporary content folder and start a second game over
// it. What is drawn is known only after a frame, so a change to a picture or to what is live is
// followed by RunFrames before the list is read.
class PictureWidgetTest : public UiTest {};

TEST_F(PictureWidgetTest, SpriteLooksUpItsAtlasAndSizesToThePicture) {
    auto* s = AddSprite(root, "S", {0, 0}, {10, 10});
    EXPECT_TRUE(s->HasSprite("big"));
    EXPECT_FALSE(s->HasSprite("Access_popup_check_on"));
    s->SetSpriteName("big");
    s->MakePixelPerfect();
    EXPECT_EQ(s->width(), 40.f);
    EXPECT_EQ(s->height(), 30.f);

    // A missing name draws nothing and leaves the size alone; registering it later shows it.
    s->SetSpriteName("later");
    s->MakePixelPerfect();
    EXPECT_EQ(s->width(), 40.f);
    game.RunFrames(1);
    EXPECT_TRUE(ui().lastFrame().commands.empty());
    atlases().Add("Test", "later", SolidImage(8, 8, 1, 2, 3));
    // The sprite kept the name it could not find, so adding the picture is enough and
    // SetSpriteName is not called again.
    game.RunFrames(1);
    EXPECT_EQ(ui().lastFrame().commands.size(), 1u);
}

TEST_F(PictureWidgetTest, TextureFromBytesAndFromSafeResourcePathsOnly) {
    TempDir content;
    std::ofstream(content.path() / "settings.json") << "{}";
    std::filesystem::create_directories(content.path() / "Texture");
    // The sides differ, 6 by 7, so a swapped width and height would show.
    ASSERT_TRUE(WritePng(SolidImage(6, 7, 9, 9, 9), content.path() / "Texture" / "title_en.png"));
    TestGameOptions o;
    o.contentDir = content.path();
    // Declared after the folder, so the game is destroyed before it.
    TestGame g(o);
    auto* t = g.engine().CreateObject("T")->AddComponent<Texture>();

    // The path is relative to the content folder and has no extension: this one finds
    // title_en.png.
    EXPECT_TRUE(t->LoadResource("Texture/title_en"));
    t->MakePixelPerfect();
    EXPECT_EQ(t->width(), 6.f);
    EXPECT_EQ(t->height(), 7.f);
    // In turn: a path that climbs out of the folder, an absolute one, one with a scheme in front,
    // and a well-formed one with no file behind it. They run after a good load, so a width still
    // at 6 proves that a failure replaces nothing.
    for (const char* bad : {"../Texture/title_en", "/etc/passwd", "file:Texture/title_en", "Texture/missing"}) {
        EXPECT_FALSE(t->LoadResource(bad)) << bad;
        EXPECT_EQ(t->picture()->width(), 6) << "the old picture stays";
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(SolidImage(3, 2, 1, 1, 1), bytes));
    EXPECT_TRUE(t->LoadBytes(bytes));
    EXPECT_EQ(t->picture()->width(), 3);
    EXPECT_FALSE(t->LoadBytes(std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(PictureWidgetTest, ANamedResourceIsReadWhenFirstDrawnAndNotWhileHidden) {
    TempDir content;
    std::ofstream(content.path() / "settings.json") << "{}";
    std::filesystem::create_directories(content.path() / "Texture");
    ASSERT_TRUE(WritePng(SolidImage(6, 7, 9, 9, 9), content.path() / "Texture" / "badge.png"));
    std::ofstream(content.path() / "Texture" / "broken.png") << "not a picture";
    TestGameOptions o;
    o.contentDir = content.path();
    TestGame g(o);
    GameObject* hidden = g.engine().CreateObject("Hidden");
    hidden->SetActive(false);
    auto* t = hidden->AddComponent<Texture>();

    // The broken file exists, yet it is refused here, when it is named, and not at the first draw.
    for (const char* bad : {"../Texture/badge", "/etc/passwd", "Texture/missing", "Texture/broken"})
        EXPECT_FALSE(t->NameResource(bad)) << bad;
    ASSERT_TRUE(t->NameResource("Texture/badge"));
    t->MakePixelPerfect();
    EXPECT_EQ(t->width(), 6.f) << "the size comes from the header";
    EXPECT_EQ(t->height(), 7.f);
    g.RunFrames(3);
    EXPECT_FALSE(t->pictureRead()) << "a hidden widget holds no pixels";
    hidden->SetActive(true);
    g.RunFrames(1);
    EXPECT_TRUE(t->pictureRead());
    // An assertion that stops the test, since the next line reads the first command.
    ASSERT_EQ(g.engine().GetService<UISystem>()->lastFrame().commands.size(), 1u);
    EXPECT_EQ(g.engine().GetService<UISystem>()->lastFrame().commands[0].picture->width(), 6);

    // Named, then its file gone before it shows: an error line and nothing drawn.
    auto* late = g.engine().CreateObject("Late")->AddComponent<Texture>();
    late->gameObject()->SetActive(false);
    ASSERT_TRUE(late->NameResource("Texture/badge"));
    std::filesystem::remove(content.path() / "Texture" / "badge.png");
    late->gameObject()->SetActive(true);
    g.RunFrames(1);
    EXPECT_EQ(late->picture(), nullptr);
    // The one command left is the first badge, which had its pixels before the file was removed.
    EXPECT_EQ(g.engine().GetService<UISystem>()->lastFrame().commands.size(), 1u);
}

}  // namespace
}  // namespace hl::test
