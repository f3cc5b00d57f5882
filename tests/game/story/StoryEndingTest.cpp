// The ending of a cycle: the happy-ending rule, the chain the warning builds, the ending chain
// ending in the choice, and the choice's launch of the chosen ending.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/story/LikePointCheckPopup.h"
#include "game/story/StoryEnding.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

using eCharacterType = CommonDefine::eCharacterType;
using eEndingType = CommonDefine::eEndingType;

// Plays the end of a story cycle on a booted game: the affection rule, the warning, the chained
// ending scripts, then the choice and the ending it launches. A test stores affections measured
// from a boy's maximum, opens a popup and calls its button handlers, then compares saved strings,
// units and the running script. The steps meet in the saved player data, so affection must be set
// before the warning is answered, and a happy boy recorded before the choice opens. The affection
// popup is checked the same way, down to its rounding and label contrast.
class StoryEnding : public StoryFixture {
protected:
    CharacterData& Looks() { return *DataManager::Get().characterData; }
    // The maximum is kept as text, and std::stof throws when it finds no number, so call this only
    // for a boy whose entry holds one.
    float Max(eCharacterType boy) { return std::stof(Looks().GetCharacterInfo(boy).maxLikeValue); }
    // Affection that puts the boy `offset` away from his maximum, with the heroine's attraction.
    void SetAffectionFromMax(eCharacterType boy, float offset) {
        // The rule adds the heroine's attraction to the stored affection, so it is taken off here.
        // With a maximum of 100, an attraction of 30 and an offset of -0.5, 69.5 is stored and the
        // sum is 99.5, just short.
        Looks().SaveCharacterAttractiveForce(boy, Max(boy) - Looks().GetGirlAttractionValue() + offset);
    }
    template <class Popup>
    Popup* Open(const char* path) {
        // The new object is dereferenced on the next line, so the path must name an existing
        // template.
        GameObject* templ = booted->engine().templates().Instantiate(path, booted->root()->gameObject());
        auto* popup = booted->root()->popupManager->OpenPopupForce(templ->GetComponent<Popup>(), false);
        Run(2);
        // The cast is made on what the manager returned, and gives nullptr for a popup of another
        // class, so callers assert on it before use.
        return dynamic_cast<Popup*>(popup);
    }
    // The warning before the ending, answered with its go button.
    [[nodiscard]] bool GoOnFromTheWarning() {
        // ASSERT macros can only return from a void function, so the steps sit in a lambda and the
        // caller gets a bool it has to check.
        return PassedSteps([&] {
            auto* warn = Open<StoryEndingDissuadePop>(StoryEndingDissuadePop::kTemplatePath);
            ASSERT_NE(warn, nullptr);
            warn->OnGoNextStoryBtn();
        });
    }
    std::vector<StoryEndingSelectUnit*> Units(StoryEndingSelectPop& pop) {
        std::vector<StoryEndingSelectUnit*> out;
        // Children already marked for destruction can still be in the list; counting them would
        // spoil the unit counts and the indexes.
        for (const auto& child : pop.unitRoot->children())
            if (!child->IsPendingDestroy()) out.push_back(child->GetComponent<StoryEndingSelectUnit>());
        return out;
    }
};

// Equality counts as happy, half a point below does not, and an excess still does. The rate has to
// agree with the rule at each offset, reaching 1 just where the rule turns true.
TEST_F(StoryEnding, TheRuleCountsEqualityAndUsesTheAttraction) {
    struct Case { float offset; bool happy; };
    for (const Case& c : {Case{0, true}, Case{-0.5f, false}, Case{10, true}}) {
        SetAffectionFromMax(eCharacterType::boy_1, c.offset);
        EXPECT_EQ(IsHappyEnding(eCharacterType::boy_1), c.happy) << c.offset;
        EXPECT_EQ(GetLikeValueRate(eCharacterType::boy_1) >= 1.0f, c.happy) << c.offset;
    }
}

TEST_F(StoryEnding, TheWarningChainsTheHappyBoysThenTheHeroine) {
    // Values 0 to 5 are cast to the six boys. Clearing them first leaves boy_2 and boy_5 as the
    // ones expected to qualify, whatever the sample save holds.
    for (int b = 0; b < 6; ++b) Looks().SaveCharacterAttractiveForce(static_cast<eCharacterType>(b), 0);
    SetAffectionFromMax(eCharacterType::boy_2, 0);
    SetAffectionFromMax(eCharacterType::boy_5, 3);
    ASSERT_TRUE(GoOnFromTheWarning());
    EXPECT_EQ(Stored("HappyEndingBoyArr"), "boy_2,boy_5");
    // The chain follows the order of the happy list and puts the heroine's file last, so three
    // files are queued for two happy boys.
    EXPECT_EQ(Stored("ConnectingEndStory_Ending"), "EndingData/Ending_boy_2,EndingData/Ending_boy_5,EndingData/Ending_girl");
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
    Run(2);
    CloseCover();
    EXPECT_EQ(Stage().scriptFile, "Datas/EN/ConnectingStoryData/EndingData/Ending_boy_2");
    // Two pages a file; the choice opens after the heroine's file.
    for (int page = 0; page < 6; ++page) Next();
    Run(5);
    // The game opened this popup itself, so it has to be found by class among the shown ones.
    StoryEndingSelectPop* choice = nullptr;
    for (const auto& p : booted->root()->popupManager->m_ShowPopupList)
        if (auto* c = dynamic_cast<StoryEndingSelectPop*>(p.get())) choice = c;
    ASSERT_NE(choice, nullptr);
    // The choice stays open across the return to the wait room. Its pointer is used below, so the
    // popup must outlive the story scene.
    ASSERT_TRUE(BackInWaitRoom());
    auto units = Units(*choice);
    // With a happy boy on record there are just the six boys; the seventh unit appears when there
    // is none.
    ASSERT_EQ(units.size(), 6u);
    // A unit's index is the boy's number less one: units[1] is boy_2, who is happy, and units[0]
    // is boy_1, who is not, hence the different pictures.
    EXPECT_EQ(units[1]->boyIconSprite->spriteName(), "btn_p22_s2");
    EXPECT_EQ(units[0]->boyIconSprite->spriteName(), "btn_p22_f1");
    // Only a happy boy answers a tap.
    booted->root()->popupManager->commonPopups.clear();
    units[0]->OnSelectUnit();
    EXPECT_TRUE(booted->root()->popupManager->commonPopups.empty());
    units[4]->OnSelectUnit();
    ASSERT_EQ(booted->root()->popupManager->commonPopups.size(), 1u);
    // The tap only asks for confirmation; the ending is launched by the method named here, which
    // other tests call directly.
    EXPECT_EQ(booted->root()->popupManager->commonPopups.back().okMethod, "OnSelectUnitOK");
}

TEST_F(StoryEnding, ChoosingABoyPlaysHisEndingWithOneTicketTheFirstTime) {
    // Recording the boy directly skips the warning and the chain, so this test covers the choice
    // alone.
    Story().AddHappyEndingBoy(eCharacterType::boy_4);
    auto* choice = Open<StoryEndingSelectPop>(StoryEndingSelectPop::kTemplatePath);
    ASSERT_NE(choice, nullptr);
    auto units = Units(*choice);
    ASSERT_EQ(units.size(), 6u);
    units[3]->OnSelectUnitOK();
    EXPECT_EQ(Stored("EndingStoryType"), "boy_4");
    EXPECT_EQ(Story().endingBoy(), eCharacterType::boy_4);
    EXPECT_EQ(Story().storyResourceData().loadFilePath, "Datas/EN/ConnectingStoryData/EndingData/HappyEnding_boy_4");
    EXPECT_EQ(Story().storyResourceData().scriptType, CommonDefine::eScriptType::HappyEnding);
    EXPECT_EQ(Story().storyResourceData().storyInfo.StoryKey, "HappyEnding_boy_4");
    // The key joins the script type and the story key, and the story key itself starts with the
    // type, which is why HappyEnding appears twice.
    EXPECT_EQ(Stored("CurScriptGotyaTicket_HappyEnding_HappyEnding_boy_4"), "1");
    ASSERT_TRUE(booted->RunUntilScene("Scene_Story"));
}

TEST_F(StoryEnding, WithNoHappyBoyTheNormalEndingIsTheAnswer) {
    auto* choice = Open<StoryEndingSelectPop>(StoryEndingSelectPop::kTemplatePath);
    ASSERT_NE(choice, nullptr);
    auto units = Units(*choice);
    // Six boys plus the normal ending, which comes last and is therefore read with back().
    ASSERT_EQ(units.size(), 7u);
    StoryEndingSelectUnit* normal = units.back();
    EXPECT_EQ(normal->m_EndingType, eEndingType::Normal);
    // Its picture carries no words: the unit names it in the player's language.
    GameObject* caption = normal->gameObject()->Find("Caption/Label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Label>()->text(), "Normal Ending");
    normal->OnSelectUnit();
    ASSERT_EQ(booted->root()->popupManager->commonPopups.size(), 1u);
    normal->OnSelectUnitOK();
    EXPECT_EQ(Story().storyResourceData().loadFilePath, "Datas/EN/ConnectingStoryData/EndingData/NormalEnding");
    EXPECT_EQ(Story().storyResourceData().scriptType, CommonDefine::eScriptType::NormalEnding);
    // "absent" is the fallback passed by Stored, so the normal ending wrote no ticket record,
    // unlike a boy's ending.
    EXPECT_EQ(Stored("CurScriptGotyaTicket_NormalEnding_NormalEnding"), "absent");
}

// A copy of the character table whose boy_3 has no usable maximum: however fond of the
// heroine he is, he never reaches his ending, his share shows 0, and each reading is logged.
TEST_F(StoryEnding, ABoyWithoutAPositiveMaximumNeverReachesHisEnding) {
    // This is the fixture's temporary copy, so rewriting the table leaves the sample content as it
    // was.
    const auto file = content.path() / "JsonDatas" / "EN" / "CharacterInfoData.json";
    const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(file));
    // Apart from the marker "missing", each entry is JSON text: "0" becomes a number, while the
    // quoted abc becomes a string. This covers wrong types as well as wrong values.
    for (const char* value : {"missing", "0", "-5", "\"abc\"", "\"\"", "null"}) {
        SCOPED_TRACE(value);
        nlohmann::json table = shipped;
        if (std::string(value) == "missing") {
            table["boy_3"].erase("MaxLikeValue");
        } else {
            table["boy_3"]["MaxLikeValue"] = nlohmann::json::parse(value);
        }
        // The unnamed stream closes at the end of this statement, so the whole table is on disk
        // before the checks. Nothing here asks for a reload; the lookups must pick up the new file
        // themselves.
        std::ofstream(file) << table.dump(2);
        Looks().SaveCharacterAttractiveForce(eCharacterType::boy_3, 1000);
        // Cleared in each round, or the message logged for an earlier value would satisfy the
        // check below.
        booted->game().log().Clear();
        EXPECT_FALSE(IsHappyEnding(eCharacterType::boy_3));
        EXPECT_EQ(GetLikeValueRate(eCharacterType::boy_3), 0.0f);
        EXPECT_TRUE(booted->game().log().Contains("MaxLikeValue of boy_3 is missing or not positive"));
        auto* pop = Open<LikePointCheckPopup>(LikePointCheckPopup::kTemplatePath);
        ASSERT_NE(pop, nullptr);
        // Rows follow the boys' order, so child 2 belongs to boy_3.
        auto* row = pop->unitRoot->GetChild(2)->GetComponent<LikePointCheckUnit>();
        EXPECT_EQ(row->attractiveValue->text(), "0");
        EXPECT_EQ(row->curAttractiveType->text(), LocalizeText("LIKE_POINT_TYPE_2"));
        pop->OnClosePopup();
        Run(2);
    }
    // The warning leaves him out of the chain; the others keep theirs.
    SetAffectionFromMax(eCharacterType::boy_1, 0);
    // The last round's table is still in place and boy_3 still has 1000 affection, so it is his
    // unusable maximum that keeps him out.
    ASSERT_TRUE(GoOnFromTheWarning());
    EXPECT_EQ(Stored("HappyEndingBoyArr"), "boy_1");
    EXPECT_EQ(Stored("ConnectingEndStory_Ending"), "EndingData/Ending_boy_1,EndingData/Ending_girl");
}

// The colour content/Art/pictures.txt gives a drawn picture ("colour=rrggbb"); white when none.
Color ListedColour(const std::string& picture) {
    std::ifstream in(SourceContentDir() / "Art" / "pictures.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string bundle, name;
        if (!(words >> bundle >> name) || name != picture) continue;
        // The prefix is seven characters long, so "colour=ff8000" is cut to "ff8000" and read as
        // base 16. The first colour on the line wins.
        for (std::string word; words >> word;)
            if (word.starts_with("colour=")) return Color::FromRgb24(static_cast<uint32_t>(std::stoul(word.substr(7), nullptr, 16)));
    }
    // A name that is not listed, or a list that cannot be opened, also ends here, so a misspelt
    // picture is measured as white without any error.
    return Color::FromRgb24(0xffffff);
}

// The contrast ratio of two colours as the web's accessibility guidelines count it (1 to 21).
float Contrast(const Color& a, const Color& b) {
    auto lum = [](const Color& c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        // The weights add up to 1, so black gives 0 and white gives 1.
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

TEST_F(StoryEnding, TheAffectionRowsShowTheShareOfTheMaximum) {
    const float attraction = Looks().GetGirlAttractionValue();
    const float max = Max(eCharacterType::boy_1);
    struct Case { float rate; const char* value; const char* state; };
    for (const Case& c : {Case{0.8f, "80", "LIKE_POINT_TYPE_2"}, Case{1.2f, "100", "COMMON_END_TYPE_1"},
                          Case{1.0f, "100", "COMMON_END_TYPE_1"}}) {
        // Inverts the share: with a maximum of 100 and an attraction of 30, a rate of 0.8 stores
        // 50, which the popup shows as 80.
        Looks().SaveCharacterAttractiveForce(eCharacterType::boy_1, c.rate * max - attraction);
        auto* pop = Open<LikePointCheckPopup>(LikePointCheckPopup::kTemplatePath);
        ASSERT_NE(pop, nullptr);
        ASSERT_EQ(pop->unitRoot->childCount(), 6u);
        auto* row = pop->unitRoot->GetChild(0)->GetComponent<LikePointCheckUnit>();
        EXPECT_EQ(row->attractiveValue->text(), c.value) << c.rate;
        EXPECT_EQ(row->curAttractiveType->text(), LocalizeText(c.state)) << c.rate;
        EXPECT_EQ(row->characterPic->spriteName(), "profile_p9_1");
        EXPECT_EQ(row->characterName->text(), Looks().GetBoyName(eCharacterType::boy_1));
        // True below the full share. A rate of exactly 1 falls on the reached side, as in the
        // ending rule.
        const bool naff = c.rate < 1;
        EXPECT_EQ(row->attractiveValueBG->spriteName(), naff ? "percent_p9_1" : "percent_p9_2");
        EXPECT_EQ(row->curAttractiveType->color, row->typeColorArr[naff ? 0 : 1]);
        // Both labels can be read on the tag and the pill they sit on.
        EXPECT_GE(Contrast(row->curAttractiveType->color, ListedColour(row->attractiveTypeBG->spriteName())), 3.0f) << c.rate;
        // 3 is the lowest ratio the guidelines accept for large text.
        EXPECT_GE(Contrast(row->attractiveValue->color, ListedColour(row->attractiveValueBG->spriteName())), 3.0f) << c.rate;
        EXPECT_FLOAT_EQ(row->progress->value(), std::min(c.rate, 1.0f));
        pop->OnClosePopup();
        Run(2);
    }
}

TEST(LikePointCheckUnitPercent, HalvesGoToTheEvenNeighbourAndTheBarStopsAtOne) {
    struct Case { float rate; int shown; };
    // 62.5 goes down to 62 and 37.5 up to 38. Both rates are exact in binary, so these are true
    // ties. Values outside 0 to 1 are clamped.
    for (const Case& c : {Case{0.625f, 62}, Case{0.375f, 38}, Case{1.5f, 100}, Case{0, 0}, Case{-0.2f, 0}})
        EXPECT_EQ(LikePointCheckUnit::ShownPercent(c.rate), c.shown) << c.rate;
}

}  // namespace
}  // namespace hl::test
