// The language choice and what follows from it: folders, suffixes, columns, name order.
#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"
#include "engine/text/Localization.h"
#include "engine/ui/Sprite.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/UISpriteLocalize.h"
#include "game/framework/root/Global_Base.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Follows the language choice from a device code to the folder, suffix, text column, name order
// and sprite names that depend on it. The first cases call the static functions of Global_Base
// with a language passed in. The later ones build game objects, where GameBase holds the chosen
// language as a name in m_Lang and the components and the forms without an argument depend on it.
// Each game is built fresh, so no language carries over.
TEST(LanguageTest, EveryDeviceLanguageMapsToEnglishOrTraditionalChinese) {
    struct Case {
        const char* code;
        SystemLanguage device;
        const char* folder;  // then suffix, column, and the name of Kim (family) Yuna (given)
        const char* suffix;
        const char* column;
        const char* name;
    };
    // The script part of a code outweighs the region: zh-Hant-CN is Traditional and zh-Hans-TW is
    // Simplified. Plain zh gives the general Chinese value, which is then treated as Traditional,
    // while Simplified falls back to English like the other languages here.
    const Case cases[] = {
        {"en", SystemLanguage::English, "EN", "en", "ENG", "Yuna Kim"},
        {"en-US", SystemLanguage::English, "EN", "en", "ENG", "Yuna Kim"},
        {"zh", SystemLanguage::Chinese, "TW", "tw", "TW", "KimYuna"},
        {"zh-TW", SystemLanguage::ChineseTraditional, "TW", "tw", "TW", "KimYuna"},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional, "TW", "tw", "TW", "KimYuna"},
        {"zh-Hant", SystemLanguage::ChineseTraditional, "TW", "tw", "TW", "KimYuna"},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional, "TW", "tw", "TW", "KimYuna"},
        {"zh-CN", SystemLanguage::ChineseSimplified, "EN", "en", "ENG", "Yuna Kim"},
        {"zh-Hans-TW", SystemLanguage::ChineseSimplified, "EN", "en", "ENG", "Yuna Kim"},
        {"ja", SystemLanguage::Japanese, "EN", "en", "ENG", "Yuna Kim"},
        {"ko-KR", SystemLanguage::Korean, "EN", "en", "ENG", "Yuna Kim"},
        {"fr", SystemLanguage::French, "EN", "en", "ENG", "Yuna Kim"},
        {"xx", SystemLanguage::Unknown, "EN", "en", "ENG", "Yuna Kim"},
        {"", SystemLanguage::Unknown, "EN", "en", "ENG", "Yuna Kim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SystemLanguageFromCode(c.code), c.device);
        // The device language is narrowed first, and the four lookups below take the narrowed
        // value, never the device's own.
        SystemLanguage lang = Global_Base::ChooseLanguage(c.device);
        EXPECT_EQ(Global_Base::GetLanguageFileString_B(lang), c.folder);
        EXPECT_EQ(Global_Base::GetLanguageFileString(lang), c.suffix);
        EXPECT_EQ(Global_Base::GetLocalizationColumn(lang), c.column);
        EXPECT_EQ(Global_Base::Name_Localize(lang, "Kim", "Yuna"), c.name);
    }
}

// Passes languages straight to the lookups, without ChooseLanguage, so that branches a device
// start never takes are covered as well.
TEST(LanguageTest, FunctionsCoverTheLanguagesNoDeviceReaches) {
    struct Case {
        SystemLanguage lang;
        const char *folder, *suffix, *column, *name;
    };
    // The lookups do not agree on their fallback. Korean has its own folder KR but the English
    // suffix and column. German gets the English folder and suffix but an empty column. Only
    // English writes the given name first with a space between.
    const Case cases[] = {
        {SystemLanguage::English, "EN", "en", "ENG", "Yuna Kim"},
        {SystemLanguage::Korean, "KR", "en", "ENG", "KimYuna"},
        {SystemLanguage::Japanese, "JP", "jp", "JP", "KimYuna"},
        {SystemLanguage::ChineseTraditional, "TW", "tw", "TW", "KimYuna"},
        {SystemLanguage::ChineseSimplified, "EN", "en", "", "KimYuna"},
        {SystemLanguage::German, "EN", "en", "", "KimYuna"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SystemLanguageName(c.lang));
        EXPECT_EQ(Global_Base::GetLanguageFileString_B(c.lang), c.folder);
        EXPECT_EQ(Global_Base::GetLanguageFileString(c.lang), c.suffix);
        EXPECT_EQ(Global_Base::GetLocalizationColumn(c.lang), c.column);
        EXPECT_EQ(Global_Base::Name_Localize(c.lang, "Kim", "Yuna"), c.name);
    }
    // An empty family name still leaves the separating space, so the result ends in a blank.
    EXPECT_EQ(Global_Base::Name_Localize(SystemLanguage::English, "", "Yuna"), "Yuna ");
    EXPECT_EQ(Global_Base::LocalizeSpriteName(SystemLanguage::English, "main_title"), "main_title_en");
    EXPECT_EQ(Global_Base::LocalizeSpriteName(SystemLanguage::ChineseTraditional, "btn_start"), "btn_start_tw");
    EXPECT_EQ(Global_Base::GlobalTextureFolder(SystemLanguage::ChineseTraditional), "Texture/Global/TW");
}

TEST(LanguageTest, UISpriteLocalizeSwapsTheSpriteForItsLanguageVariant) {
    for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        SCOPED_TRACE(SystemLanguageName(lang));
        test::TestGame game;
        art::RegisterArt();
        // The language is set by hand as a name, because no Global_Base runs here to choose it.
        game.engine().CreateObject("GameBase")->AddComponent<GameBase>()->m_Lang = SystemLanguageName(lang);
        GameObject* o = game.engine().CreateObject("Title");
        // The object is off while it is filled in, so the component first runs with its sprite and
        // its flag already set.
        o->SetActive(false);
        auto* sprite = o->AddComponent<Sprite>(art::kAtlas, "main_title");
        // A size far from the picture's own makes the later 600 by 300 prove that the sprite was
        // resized to its picture.
        sprite->SetSize(10, 10);
        o->AddComponent<UISpriteLocalize>()->isMakePixelPerfect = true;
        o->SetActive(true);
        const std::string expected = Global_Base::LocalizeSpriteName(lang, "main_title");
        EXPECT_EQ(sprite->spriteName(), expected);
        // The name alone could be right while the atlas has no such picture, so that is checked
        // too.
        EXPECT_TRUE(sprite->HasSprite(expected));
        EXPECT_EQ(sprite->width(), 600);
        EXPECT_EQ(sprite->height(), 300);
        o->SetActive(false);  // once only: switching on again adds no second suffix
        o->SetActive(true);
        EXPECT_EQ(sprite->spriteName(), expected);
    }
    test::TestGame game;
    GameObject* bare = game.engine().CreateObject("Bare");
    // There is no Sprite on this object. The component must log the problem once and let the frame
    // finish.
    bare->AddComponent<UISpriteLocalize>();
    game.RunFrames(1);
    EXPECT_EQ(game.log().CountExact("UISpriteLocalize: m_UISprite is null!"), 1);
}

// The first line names the device language and the second the language chosen from it. They differ
// for Chinese, so a mix-up of the two would show.
TEST(LanguageTest, SetLanguageWritesBothLines) {
    test::LogCapture log;
    EXPECT_EQ(Global_Base::SetLanguage(SystemLanguage::Chinese), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(log.CountExact("Current SystemLanguage : Chinese"), 1);
    EXPECT_EQ(log.CountExact("Current Language :ChineseTraditional"), 1);
}

// The root object's Global_Base chooses the language from the device at start-up and loads
// the texts.
TEST(LanguageTest, RootObjectSetsLanguageAndLocalization) {
    struct Case {
        const char* device;
        const char* lang;
        const char* folder;
        const char* ok;
    };
    // The OK text comes from the loaded table, so these rows show that the texts follow the choice
    // as well as the name and folder do.
    const Case cases[] = {
        {"zh-TW", "ChineseTraditional", "TW", "確定"},
        {"zh", "ChineseTraditional", "TW", "確定"},
        {"zh-CN", "English", "EN", "OK"},
        {"ko-KR", "English", "EN", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        test::TestGame game(test::TestGameOptions{.language = c.device});
        // With no root object to ask, the form without an argument falls back to the English
        // folder, even on a Chinese device.
        EXPECT_EQ(Global_Base::GetLanguageFileString_B(), "EN");  // no root object yet
        GameObject* obj = game.engine().CreateObject("GameBase");
        GameBase* root = obj->AddComponent<GameBase>();
        obj->AddComponent<Global_Base>();
        // The language is set by the time this first frame has run, so the checks have to come
        // after it.
        game.RunFrames(1);
        EXPECT_EQ(root->m_Lang, c.lang);
        EXPECT_EQ(Global_Base::GetLanguageFileString_B(), c.folder);
        EXPECT_EQ(Localization::Of(game.engine()).Get("COMMON_OK"), c.ok);
        // Exactly one line means the language was chosen once during the start.
        EXPECT_EQ(game.log().CountExact(std::string("Current Language :") + c.lang), 1);
    }
}

}  // namespace
}  // namespace hl
