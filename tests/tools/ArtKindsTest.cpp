// The drawing of the sample art by kind: a text picture carries the font's own rendering of
// its words, every kind and every listed picture draws at its size with its words inside
// their box, and the same picture always gives the same pixels; named clothes, the album key
// and the story's end pictures are drawn as the game's words need them.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "tests/tools/BundleListFixtures.h"
#include "tools/bundlebuilder/Painter.h"
#include "tools/bundlebuilder/Cast.h"

namespace hl::test {
namespace {

using namespace hl::tools;

ListedPicture Listed(const std::string& name, int w, int h, PictureKind kind,
                     std::map<std::string, std::string> settings = {}, std::string text = "") {
    ListedPicture p;
    p.name = name;
    p.width = w;
    p.height = h;
    p.kind = kind;
    p.settings = std::move(settings);
    p.text = std::move(text);
    return p;
}

// Each line of the layout, rendered straight by SDL_ttf, matches the picture's coverage there.
[[nodiscard]] bool ExpectLinesAsTheFontDrawsThem(const Image& img, const PlacedText& t) {
    return PassedSteps([&] {
        ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
        TTF_Font* font = TTF_OpenFont(FontFile(t.language, t.style.bold).string().c_str(), t.layout.size);
        ASSERT_TRUE(font);
        for (const TextLine& line : t.layout.lines) {
            SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
            ASSERT_TRUE(raw) << line.text;
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            int inked = 0, differing = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    uint8_t want = static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
                    int px = line.x + x, py = line.y + y;
                    if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
                    inked += want > 128;
                    differing += std::abs(img.At(px, py)[3] - want) > 3;
                }
            SDL_FreeSurface(s);
            EXPECT_GT(inked, 20) << line.text;
            EXPECT_EQ(differing, 0) << line.text;
        }
        TTF_CloseFont(font);
    });
}

TEST(ArtKinds, ATextPictureCarriesItsWordsAsTheFontDrawsThem) {
    struct Case {
        const char *name, *words;
        size_t lines;
    } cases[] = {
        {"notice_en", "Your progress stays on this phone.\nRead the privacy policy.", 2},
        {"notice_tw", "本遊戲會將妳的進度儲存在這台裝置上。", 1},
        {"notice_jp", "このゲームは進行状況をこの端末に保存します。", 1},
    };
    for (const Case& c : cases) {
        auto p = Listed(c.name, 600, 200, PictureKind::Text, {{"style", "body"}});
        std::string error;
        auto img = DrawPicture(p, c.words, &error);
        ASSERT_TRUE(img) << error;
        auto t = PlaceText(p, c.words);
        ASSERT_TRUE(t && t->layout.fits) << c.name;
        EXPECT_GE(t->layout.lines.size(), c.lines) << c.name;
        ASSERT_TRUE(ExpectLinesAsTheFontDrawsThem(*img, *t));
        // The words, and not some others, are what it carries.
        auto other = DrawPicture(p, std::string(c.words) + "!", &error);
        ASSERT_TRUE(other);
        EXPECT_NE(other->rgba, img->rgba) << c.name;
    }
}

// The words' lines all lie inside their box, at a readable size.
void ExpectInsideItsBox(const ListedPicture& p, const std::string& words) {
    auto t = PlaceText(p, words);
    if (!t) return;
    EXPECT_TRUE(t->layout.fits) << p.name;
    EXPECT_GE(t->layout.size, t->style.minSize) << p.name;
    EXPECT_FALSE(t->layout.lines.empty()) << p.name;
    const TextBox& b = t->box;
    for (const TextLine& l : t->layout.lines) {
        EXPECT_GE(l.x, b.left) << p.name << ": " << l.text;
        EXPECT_LE(l.x + l.width, b.left + b.width) << p.name << ": " << l.text;
        EXPECT_GE(l.y, b.top) << p.name << ": " << l.text;
        EXPECT_LE(l.y + t->layout.size, b.top + b.height) << p.name << ": " << l.text;
    }
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.left + b.width, p.width) << p.name;
    EXPECT_LE(b.top + b.height, p.height) << p.name;
}

[[nodiscard]] bool ExpectDrawnAtItsSize(const ListedPicture& p, const std::string& words) {
    return PassedSteps([&] {
        std::string error;
        auto img = DrawPicture(p, words, &error);
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(img->width, p.width) << p.name;
        EXPECT_EQ(img->height, p.height) << p.name;
        ExpectInsideItsBox(p, words);
        auto again = DrawPicture(p, words, &error);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->rgba, img->rgba) << p.name;
    });
}

TEST(ArtKinds, EveryKindDrawsAtItsSizeWithItsWordsInsideTheirBox) {
    const std::string caption = "Start the story";
    using K = PictureKind;
    const ListedPicture cases[] = {
        Listed("text", 400, 60, K::Text, {}, caption),
        Listed("title", 600, 300, K::Text, {{"style", "title"}}, caption),
        Listed("label", 300, 64, K::Text, {{"style", "label"}}, caption),
        Listed("button", 300, 84, K::Button, {}, caption),
        Listed("button_pressed", 300, 84, K::Button, {{"state", "pressed"}}, caption),
        Listed("button_disabled", 300, 84, K::Button, {{"state", "disabled"}}, caption),
        Listed("button_outline", 300, 64, K::Button, {{"style", "outline"}}, caption),
        Listed("tab", 200, 60, K::Tab, {{"state", "selected"}}, caption),
        Listed("frame", 600, 400, K::Frame, {}, caption),
        Listed("box", 96, 96, K::Box),
        Listed("check_on", 64, 64, K::CheckBox, {{"state", "checked"}}),
        Listed("check_off", 64, 64, K::CheckBox),
        Listed("input", 480, 84, K::Input, {}, "Family name"),
        Listed("background", 720, 1280, K::Background, {{"scene", "school"}, {"time", "night"}}),
        Listed("figure", 600, 1100, K::Figure, {{"who", "b3"}, {"age", "high"}}),
        Listed("face", 200, 200, K::Face, {{"who", "girl"}, {"emotion", "angry"}}),
        Listed("look", 600, 1100, K::Look, {{"who", "girl"}, {"piece", "hair"}, {"look", "3"}}),
        Listed("illustration_tw", 640, 360, K::Illustration, {{"who", "girl,b1"}}, "約定"),
        Listed("album", 300, 200, K::Album, {{"who", "b2"}}, caption),
        Listed("cut", 400, 300, K::Cut, {{"thing", "letter"}}, caption),
        Listed("icon", 120, 120, K::Icon, {{"piece", "top"}}, "Top"),
        Listed("thing", 80, 80, K::Thing, {{"thing", "desk"}, {"design", "nature"}, {"tile", "yes"}}),
        Listed("logo_tw", 600, 300, K::Logo, {}, "心動物語"),
    };
    for (const auto& p : cases) ASSERT_TRUE(ExpectDrawnAtItsSize(p, p.text));
}

// The picture of a listed picture that carries no words, and how many of its pixels have at
// least the given alpha.
Image Drawn(const ListedPicture& p) {
    std::string error;
    auto img = DrawPicture(p, "", &error);
    EXPECT_TRUE(img) << error;
    return img ? std::move(*img) : Image{};
}
int PixelsWithAlphaAtLeast(const Image& img, int alpha) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.At(x, y)[3] >= alpha;
    return n;
}

// A background covers its whole picture: no clear row between its sky and its ground, which
// the game shows as a dark strip.
TEST(ArtKinds, EveryBackgroundSceneIsOpaqueEdgeToEdge) {
    for (const char* scene : {"school", "classroom", "bookshop", "park", "rooftop", "room", "street", "sky", "season"})
        for (const char* time : {"day", "sunset", "night"}) {
            Image img = Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", scene}, {"time", time}}));
            EXPECT_EQ(PixelsWithAlphaAtLeast(img, 255), 180 * 320) << scene << " " << time;
        }
}

// Words that name a time, a place or the weather get a picture of it: a sunset is no blue
// midday sky, a bookshop no sky of an unknown scene, and rain or snow falls where it is named.
TEST(ArtKinds, SunsetsAndBookshopsAreDrawnAsSuch) {
    auto at = [](const Image& img, double fx, double fy) {
        const uint8_t* q = img.At(static_cast<int>(img.width * fx), static_cast<int>(img.height * fy));
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    for (const char* scene : {"rooftop", "street", "park", "school"}) {
        SCOPED_TRACE(scene);
        // Just above the horizon, away from the sun and the buildings' middle.
        Image day = Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", scene}}));
        Image sunset = Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", scene}, {"time", "sunset"}}));
        const auto d = at(day, 0.97, 0.05), s = at(sunset, 0.97, 0.05);
        EXPECT_GT(d[2], d[0]) << "the day sky is blue";
        EXPECT_LT(s[1], d[1]) << "the sunset sky is no day sky";
        EXPECT_NE(day.rgba, sunset.rgba);
    }
    Image bookshop = Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", "bookshop"}}));
    for (const char* other : {"sky", "classroom", "room"})
        EXPECT_NE(bookshop.rgba, Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", other}})).rgba) << other;
    // Rain and snow fall over the scene they name; an album chapter of each shows it.
    Image park = Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", "park"}}));
    for (const char* weather : {"rain", "snow"})
        EXPECT_NE(park.rgba, Drawn(Listed("bg", 180, 320, PictureKind::Background, {{"scene", "park"}, {"weather", weather}})).rgba)
            << weather;
}

// Pixels in one of the cast's skin tones (or the shade their necks take), above the lowest
// third of the picture, where a room's floor may take the same tones.
int SkinPixels(const Image& img) {
    std::vector<Rgba> tones;
    for (const char* id : {"girl", "b1", "b2", "b3", "b4", "b5", "b6"}) {
        const Rgba skin = tools::PersonNamed(id).skin;
        tones.push_back(skin);
        tones.push_back({static_cast<uint8_t>(skin.r * 0.94), static_cast<uint8_t>(skin.g * 0.94),
                         static_cast<uint8_t>(skin.b * 0.94), 255});
    }
    int count = 0;
    const size_t aboveFloor = static_cast<size_t>(img.width) * 4 * (static_cast<size_t>(img.height) * 2 / 3);
    for (size_t i = 0; i + 3 < std::min(img.rgba.size(), aboveFloor); i += 4) {
        if (img.rgba[i + 3] < 250) continue;
        for (const Rgba& t : tones)
            if (std::abs(img.rgba[i] - t.r) <= 2 && std::abs(img.rgba[i + 1] - t.g) <= 2 && std::abs(img.rgba[i + 2] - t.b) <= 2) {
                ++count;
                break;
            }
    }
    return count;
}

// An icon of a thing that names nobody shows the thing, not the heroine's bust: the prologue
// shows such icons beside her own portrait.
TEST(ArtKinds, AnIconOfAThingAloneShowsNoPerson) {
    Image girl = Drawn(Listed("icon", 100, 100, PictureKind::Icon, {{"who", "girl"}}));
    // The bust shows her face: the count is one of a person.
    EXPECT_GT(SkinPixels(girl), 100 * 100 / 20);
    std::vector<std::vector<uint8_t>> seen{girl.rgba};
    for (const char* thing : {"phone", "letter", "gift"}) {
        Image img = Drawn(Listed("icon", 100, 100, PictureKind::Icon, {{"scene", "room"}, {"thing", thing}}));
        EXPECT_EQ(SkinPixels(img), 0) << thing << " shows someone's skin";
        for (const auto& other : seen) EXPECT_NE(img.rgba, other) << thing;
        seen.push_back(img.rgba);
    }
}

// Each room item, piece of furniture and currency has a picture of its own, on its tile too.
TEST(ArtKinds, EveryThingHasItsOwnPicture) {
    const char* things[] = {"slippers", "dryflower", "lotion",     "mirror", "window", "cushion",   "rabbit",
                            "turtle",   "garland",   "minipot",    "novels", "clock",  "photoframe", "standlight",
                            "textbooks", "radio",    "laptop",     "rug",    "moonlamp", "cat",     "coin",
                            "ticket",   "wallpaper", "floor",      "bookshelf", "desk", "bed",      "quilt"};
    std::vector<std::vector<uint8_t>> seen;
    for (const char* thing : things)
        for (const char* tile : {"no", "yes"}) {
            Image img = Drawn(Listed("thing", 80, 80, PictureKind::Thing, {{"thing", thing}, {"tile", tile}}));
            EXPECT_GT(PixelsWithAlphaAtLeast(img, 1), 80 * 80 / 20) << thing;
            for (const auto& other : seen) EXPECT_NE(other, img.rgba) << thing << " looks like another thing";
            seen.push_back(img.rgba);
        }
    // Furniture takes its design's colours.
    auto vintage = DrawPicture(Listed("bed", 72, 46, PictureKind::Thing, {{"thing", "bed"}, {"design", "vintage"}}), "", nullptr);
    auto space = DrawPicture(Listed("bed", 72, 46, PictureKind::Thing, {{"thing", "bed"}, {"design", "space"}}), "", nullptr);
    ASSERT_TRUE(vintage && space);
    EXPECT_NE(vintage->rgba, space->rgba);
    std::string error;
    EXPECT_FALSE(DrawPicture(Listed("x", 40, 40, PictureKind::Thing, {{"thing", "spaceship"}}), "", &error));
    EXPECT_NE(error.find("no thing named \"spaceship\""), std::string::npos) << error;
}

// An icon of two shows both: a couple's icon is neither hers alone nor another boy's.
TEST(ArtKinds, AnIconOfTwoShowsBoth) {
    auto icon = [](const char* who) { return Drawn(Listed("icon", 160, 200, PictureKind::Icon, {{"who", who}})).rgba; };
    const auto her = icon("girl"), withKai = icon("girl,b1"), withRen = icon("girl,b2");
    EXPECT_NE(withKai, her);
    EXPECT_NE(withKai, icon("b1"));
    EXPECT_NE(withKai, withRen);
}

// The words of a listed picture as the builder gives them.
std::string WordsOf(const ListedPicture& p) {
    EXPECT_TRUE(p.textKey.empty()) << p.name << ": add the key's lookup to this test";
    return p.text;
}

// The content's two lists, the bundles' pictures and the textures; empty when one does not read.
struct ContentLists {
    std::vector<ListedPicture> pictures, textures;
};
ContentLists ReadContentLists() {
    std::string error;
    auto pictures = ReadPictureList(kPictureList, &error);
    EXPECT_TRUE(pictures) << error;
    auto textures = ReadPictureList(SourceContentDir() / "Art" / "textures.txt", &error, true);
    EXPECT_TRUE(textures) << error;
    if (!pictures || !textures) return {};
    return {std::move(*pictures), std::move(*textures)};
}

TEST(ArtKinds, EveryListedPictureDrawsWithItsWordsInsideTheirBox) {
    const auto [pictures, textures] = ReadContentLists();
    ASSERT_FALSE(pictures.empty() || textures.empty());
    for (const auto* list : {&pictures, &textures})
        for (const auto& p : *list) ExpectInsideItsBox(p, WordsOf(p));
    // Text pictures need their words.
    for (const auto& p : textures) {
        if (p.kind == PictureKind::Text) {
            EXPECT_FALSE(WordsOf(p).empty()) << p.name;
        }
    }
}

// The labels' line rule in the pictures: words stay whole (the text shrinks for a long one),
// a word too wide even at the smallest size is refused, Chinese wraps between characters.
// The decoration a hair look wears is its own: nothing of it is drawn by the accessory look of
// the same season, so buying the hair never seems to put on an accessory still for sale.
TEST(ArtKinds, AHairLooksDecorationIsNoPartOfAnAccessory) {
    const auto [pictures, textures] = ReadContentLists();
    ASSERT_FALSE(pictures.empty());
    auto listed = [&](const std::string& name) -> const ListedPicture* {
        auto it = std::find_if(pictures.begin(), pictures.end(), [&](const ListedPicture& p) { return p.name == name; });
        return it == pictures.end() ? nullptr : &*it;
    };
    const std::string rows = ReadText(SourceContentDir() / "Datas" / "EN" / "ItemData" / "GirlNormalLookData.xml");
    auto attribute = [](const std::string& row, const std::string& name) {
        const auto at = row.find(" " + name + "=\"");
        if (at == std::string::npos) return std::string();
        const auto from = at + name.size() + 3;
        return row.substr(from, row.find('"', from) - from);
    };
    int decorated = 0;
    std::istringstream in(rows);
    for (std::string row; std::getline(in, row);) {
        const std::string deco = attribute(row, "HairDeco"), acc = attribute(row, "AccSprite");
        if (deco.empty() || acc.empty()) continue;
        SCOPED_TRACE(deco + " beside " + acc);
        const ListedPicture* hair = listed(deco);
        const ListedPicture* worn = listed(acc);
        ASSERT_TRUE(hair && worn);
        // The accessory as a whole frame picture, drawn where it is worn, in the decoration's frame.
        const Image decoration = Drawn(*hair);
        const Image accessory = Drawn(Listed("acc", hair->width, hair->height, PictureKind::Figure,
                                             {{"who", "girl"}, {"piece", "acc"}, {"look", worn->Setting("look")}, {"frame", "figure"}}));
        int shared = 0;
        for (int y = 0; y < decoration.height; ++y)
            for (int x = 0; x < decoration.width; ++x) shared += decoration.At(x, y)[3] >= 128 && accessory.At(x, y)[3] >= 128;
        EXPECT_EQ(shared, 0);
        EXPECT_GT(PixelsWithAlphaAtLeast(decoration, 128), 100);
        ++decorated;
    }
    EXPECT_GT(decorated, 0);
}

// A boy's spin-off item card shows what the item gives: the accessory his figure wears, on him.
TEST(ArtKinds, ABoysSpinOffItemIconShowsTheAccessoryHeWears) {
    const auto [pictures, textures] = ReadContentLists();
    ASSERT_FALSE(pictures.empty() || textures.empty());
    auto find = [](const std::vector<ListedPicture>& list, const std::string& name) -> const ListedPicture* {
        auto it = std::find_if(list.begin(), list.end(), [&](const ListedPicture& p) { return p.name == name; });
        return it == list.end() ? nullptr : &*it;
    };
    for (int boy = 1; boy <= 6; ++boy) {
        const std::string who = "b" + std::to_string(boy);
        SCOPED_TRACE(who);
        const ListedPicture* worn = find(pictures, who + "_acc_1");
        const ListedPicture* icon = find(textures, "Texture/Cabinet/" + who + "_spinofflook_0_icon");
        ASSERT_TRUE(worn && icon);
        EXPECT_EQ(icon->Setting("who"), who);
        EXPECT_EQ(icon->Setting("wear"), worn->Setting("wear"));
        // Drawn, not only named: without it the picture is another.
        ListedPicture bare = *icon;
        bare.settings.erase("wear");
        EXPECT_NE(Drawn(*icon).rgba, Drawn(bare).rgba);
    }
}

// The clothes a picture names are what she wears: the colour of `clothes=` and, with
// `pattern=stars`, little white stars over it (a yukata "blue with little white stars").
TEST(ArtKinds, ClothesOfANamedColourAndPatternAreDrawnSo) {
    auto photo = [](std::map<std::string, std::string> settings) {
        settings.insert({{"scene", "street"}, {"time", "night"}, {"who", "girl"}});
        return Drawn(Listed("photo", 300, 220, PictureKind::Album, settings, "Your yukata"));
    };
    const Image plain = photo({}), blue = photo({{"clothes", "1e88e5"}}), starry = photo({{"clothes", "1e88e5"}, {"pattern", "stars"}});
    auto count = [](const Image& img, auto is) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += is(img.At(x, y));
        return n;
    };
    auto isBlue = [](const uint8_t* px) { return px[0] == 0x1e && px[1] == 0x88 && px[2] == 0xe5; };
    EXPECT_EQ(count(plain, isBlue), 0);
    EXPECT_GT(count(blue, isBlue), 300);
    // A star: a white pixel with her blue clothes a few pixels to its left and right.
    auto stars = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 4; x + 4 < img.width; ++x) {
                const uint8_t* px = img.At(x, y);
                const uint8_t *left = img.At(x - 4, y), *right = img.At(x + 4, y);
                n += px[0] > 240 && px[1] > 240 && px[2] > 240 && left[2] == 0xe5 && right[2] == 0xe5 && left[0] == 0x1e && right[0] == 0x1e;
            }
        return n;
    };
    EXPECT_EQ(stars(blue), 0);
    EXPECT_GT(stars(starry), 5);
}

// How many pictures of the content's lists the test names, each checked to be the one thing
// `thing` (not a tile): a currency is the same picture wherever it is shown.
int CountOfTheSameThing(const std::function<bool(const ListedPicture&, const std::string& base)>& named, const std::string& thing) {
    const auto [pictures, textures] = ReadContentLists();
    EXPECT_FALSE(pictures.empty() || textures.empty());
    int count = 0;
    for (const auto* list : {&pictures, &textures})
        for (const auto& p : *list) {
            if (!named(p, p.name.substr(p.name.rfind('/') + 1))) continue;
            EXPECT_EQ(p.kind, PictureKind::Thing) << p.name;
            EXPECT_EQ(p.Setting("thing"), thing) << p.name;
            EXPECT_TRUE(p.Setting("tile").empty()) << p.name;
            ++count;
        }
    return count;
}

// The pixels of a drawn picture that are exactly one opaque colour.
int PixelsOf(const Image& img, uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* px = img.At(x, y);
            n += px[0] == ((rgb >> 16) & 255) && px[1] == ((rgb >> 8) & 255) && px[2] == (rgb & 255) && px[3] == 255;
        }
    return n;
}

// The album key is one picture wherever it is shown: the same golden key in the reward
// popups, the prize draw's list, the album's key count and lock marks, the special
// attendance and the key package.
TEST(ArtKinds, TheAlbumKeyIsTheSameKeyEverywhere) {
    const int keys = CountOfTheSameThing(
        [](const ListedPicture&, const std::string& base) {
            return base == "image_key_1" || base == "icon_p13_key" || base == "pk_albumkey" || base == "AlbumKey";
        },
        "key");
    EXPECT_EQ(keys, 6);
    // Drawn, a key is gold.
    EXPECT_GT(PixelsOf(Drawn(Listed("key", 130, 130, PictureKind::Thing, {{"thing", "key"}})), 0xffc107), 1000);
}

// The prize-draw ticket is one picture wherever it is shown: the top bar's, the reward popups'
// and the ticket package's (the prize draw's own boy tickets are others), a purple ticket with
// a white star.
TEST(ArtKinds, TheGotyaTicketIsTheSameTicketEverywhere) {
    const int tickets = CountOfTheSameThing(
        [](const ListedPicture& p, const std::string& base) {
            return base == "topbar_gotya" || base == "pk_gotyaticket" || (base == "ticket_0" && p.name.find("Gotya/") == std::string::npos);
        },
        "ticket");
    EXPECT_EQ(tickets, 4);
    const Image ticket = Drawn(Listed("ticket", 150, 100, PictureKind::Thing, {{"thing", "ticket"}}));
    EXPECT_GT(PixelsOf(ticket, 0xab47bc), 3000);
    EXPECT_GT(PixelsOf(ticket, 0xffffff), 150);
}

// A story's end picture hangs nothing from its top edge where the end band writes "The End"
// over it: no lamp on its cord runs down through the words, and no sun or moon stands under
// the band's hundred rows (the sky's clouds and stars may pass behind it); nobody stands in
// the band along the bottom where its buttons lie.
TEST(ArtKinds, EndPicturesLeaveTheirTitlesPlacePlain) {
    const auto [pictures, textures] = ReadContentLists();
    ASSERT_FALSE(pictures.empty());
    std::set<std::string> ends;
    const std::regex end(R"re(CurStoryObjType="Illust_End"[^>]*FilePath="([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(SourceContentDir() / "Datas")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string text = ReadText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), end), stop; it != stop; ++it) ends.insert((*it)[1]);
    }
    ASSERT_GT(ends.size(), 20u);
    for (const std::string& key : ends) {
        const std::string bundle = key.substr(0, key.find(',')), name = key.substr(key.find(',') + 1);
        auto it = std::find_if(pictures.begin(), pictures.end(), [&](const ListedPicture& p) { return p.bundle == bundle && p.name == name; });
        ASSERT_NE(it, pictures.end()) << key;
        ASSERT_EQ(it->height, 1280) << key;
        const Image img = Drawn(*it);
        // The top edge under the band's words, a title's width across the middle, is one colour.
        int hung = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 200; x < 520; ++x) {
                const uint8_t *px = img.At(x, y), *row = img.At(200, y);
                hung += std::abs(px[0] - row[0]) + std::abs(px[1] - row[1]) + std::abs(px[2] - row[2]) > 24;
            }
        EXPECT_EQ(hung, 0) << key << ": something hangs from the top where its title stands";
        int sun = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* px = img.At(x, y);
                const uint32_t rgb = (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
                sun += rgb == 0xfff6c8 || rgb == 0xfff3c4 || rgb == 0xfff176;
            }
        EXPECT_EQ(sun, 0) << key << ": the sun or the moon stands under the end band";
        // The buttons' band along the bottom shows the floor alone: the picture drawn without
        // its people is the same there.
        ListedPicture empty = *it;
        empty.settings.erase("who");
        const Image place = Drawn(empty);
        int people = 0;
        for (int y = img.height - 140; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) people += std::memcmp(img.At(x, y), place.At(x, y), 4) != 0;
        EXPECT_EQ(people, 0) << key << ": people stand where the end picture's buttons lie";
    }
}

TEST(ArtKinds, WordsWrapWholeOrShrinkAndNeverRunPastTheirBox) {
    TextStyle style;
    style.maxSize = 30;
    style.minSize = 14;
    const TextBox box{10, 10, 150, 100};
    struct Case {
        const char* words;
        Language language;
        std::vector<std::string> lines;  // empty: refused
        bool shrinks;
    } cases[] = {
        {"See this item", Language::English, {"See this", "item"}, false},
        {"Decoration", Language::English, {"Decoration"}, true},
        {"Supercalifragilisticexpialidocious", Language::English, {}, true},
        // Five characters fill a line, but the comma may not open the next one.
        {"一二三四五，六七八", Language::TraditionalChinese, {"一二三四", "五，六七八"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        auto layout = LayOutText(c.words, c.language, style, box);
        if (c.lines.empty()) {
            EXPECT_FALSE(layout.fits);
            continue;
        }
        ASSERT_TRUE(layout.fits);
        std::vector<std::string> lines;
        for (const TextLine& l : layout.lines) {
            lines.push_back(l.text);
            EXPECT_GE(l.x, box.left);
            EXPECT_LE(l.x + l.width, box.left + box.width);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(layout.size < style.maxSize, c.shrinks) << layout.size;
    }
}

TEST(ArtKinds, WordsTooLongForTheirPictureAreRefused) {
    std::string error;
    auto p = Listed("tiny_en", 80, 30, PictureKind::Button);
    EXPECT_FALSE(DrawPicture(p, "A caption far too long for this button", &error));
    EXPECT_NE(error.find("tiny_en: the text does not fit"), std::string::npos) << error;
}

TEST(ArtKinds, TheLanguageComesFromTheNameOrItsFolder) {
    struct Case {
        const char* name;
        Language language;
    } cases[] = {{"main_title_en", Language::English},   {"privacypolicy_txt_tw01", Language::TraditionalChinese},
                 {"minicut_29_JP", Language::Japanese},  {"Texture/Global/TW/ResourceDown/resource_1", Language::TraditionalChinese},
                 {"bg_school_day", Language::English},   {"photo_44", Language::English},
                 {"KavoAD/_KAVO/KO/main_btn", Language::English}};
    for (const Case& c : cases) EXPECT_EQ(LanguageOfName(c.name), c.language) << c.name;
    // A name without a language is a picture every language shows.
    for (const char* shared : {"photo_44", "bg_school_day", "Texture/SelectDate/txt_p19_1", "minicut_3", "logo_english"})
        EXPECT_FALSE(LanguageInName(shared)) << shared;
}

// A picture every language shows carries no Latin words: a Chinese or Japanese player would
// read English in it. Its screen labels it, or it is drawn once per language.
TEST(ArtKinds, NoPictureEveryLanguageShowsCarriesLatinWords) {
    const auto [pictures, textures] = ReadContentLists();
    ASSERT_FALSE(pictures.empty() || textures.empty());
    int shared = 0;
    for (const auto* list : {&pictures, &textures})
        for (const auto& p : *list) {
            if (LanguageInName(p.name)) continue;
            ++shared;
            EXPECT_TRUE(p.textKey.empty()) << p.name << ": a key's words are one language's";
            EXPECT_TRUE(std::none_of(p.text.begin(), p.text.end(), [](unsigned char c) { return std::isalpha(c); }))
                << p.name << " carries \"" << p.text << "\"";
        }
    EXPECT_GT(shared, 100);
}

}  // namespace
}  // namespace hl::test
