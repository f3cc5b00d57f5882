// The mini stories: the list by the special-attendance count, new marks and their shared key,
// a story page's slots, bubbles and narration (names escaped), the way back to the list by the
// last tap and by the back key, test mode, stories that cannot play, and the pieces other
// screens place (the small figure, the popup that leads to the scene).
#include <gtest/gtest.h>

#include "engine/core/TemplateRegistry.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RLayerManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/testtools/TestPages.h"
#include "game/story/MiniStoryList.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/StoryStage.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

using C = CommonDefine::eCharacterType;

// Drives the mini story scene from small tables that SetUp writes into the test's content copy, so
// every expected title, slot and page number below comes from those rows. Helpers that can fail
// return a bool and are wrapped in ASSERT_TRUE by the tests, which stops a test at the first step
// that did not work.
class MiniStory : public StoryFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up ends this one too, so no table is written on top of a
        // half-built fixture.
        ASSERT_NO_FATAL_FAILURE(StoryFixture::SetUp());
        // Story 3 shares story 1's character, so both have one read mark.
        Write("SpecialAttendanceData", "AttendanceUnit",
              {R"(SDCharacterType="boy_1" PrizeType="Gold" PrizeValue="1")", R"(SDCharacterType="boy_2")",
               R"(SDCharacterType="boy_1")"});
        // Titles go by position: row 1 is story 1's. The attendance rows above pair with the
        // stories in the same way.
        Write("MiniStory/MiniStoryScriptInfo", "MiniStoryScriptInfo",
              {R"(StoryTitle="First")", R"(StoryTitle="Second")", R"(StoryTitle="Third")"});
        // Five pages, index 0 to 4: narration, three figures, one figure, no figures, and an
        // Undefine page. CharacterTransform and ShowCharacterType pair up by position, so "0,1,2"
        // with "girl,boy_1,boy_2" puts girl in slot 0, boy_1 in slot 1 and boy_2 in slot 2.
        Write("MiniStory/MiniStoryScript_1", "MiniStoryInfo",
              {R"(BG="ministory_1_1" ScriptType="Narration" Script="Hi UserName, or FullName")",
               R"(BG="ministory_1_2" ScriptType="Talk" CharacterTransform="0,1,2" ShowCharacterType="girl,boy_1,boy_2" TellCharacterType="boy_1" Script="Hello FullName" CurStoryObjType="Shake")",
               R"(ScriptType="Talk" CharacterTransform="1" ShowCharacterType="girl" TellCharacterType="boy_1" Script="unheard")",
               R"(ScriptType="Talk" TellCharacterType="girl" Script="nobody")", R"(ScriptType="Undefine")"});
        // Two pages here and one in story 3. The tests count taps by this: story 3 ends on its
        // first tap, story 2 on its second.
        Write("MiniStory/MiniStoryScript_2", "MiniStoryInfo",
              {R"(ScriptType="Narration" Script="one")", R"(ScriptType="Narration" Script="two")"});
        Write("MiniStory/MiniStoryScript_3", "MiniStoryInfo", {R"(ScriptType="Narration" Script="three")"});
    }
    // Each row is attribute text put into the element as it stands, so it must already be valid
    // XML. Opening the stream truncates the file, so a second call for the same table replaces all
    // its rows. Tests that change a table do it before OpenScene.
    void Write(const std::string& rel, const char* element, const std::vector<std::string>& rows) {
        const auto file = content.path() / "Datas" / "EN" / (rel + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<List>\n";
        for (const auto& r : rows) out << "  <" << element << " " << r << "/>\n";
        out << "</List>\n";
    }
    // A count of n opens the first n + 1 stories: -1 opens none, 0 opens story 1, 1 opens stories
    // 1 and 2.
    void SetCount(int count) { DataManager::Get().SaveCurData("SpecialAttendDayCheck", std::to_string(count)); }
    // The room's way in: no unloading first.
    [[nodiscard]] bool OpenScene() {
        // ASSERT macros return from a void function, so the steps sit in a lambda and the bool
        // carries their result out.
        return PassedSteps([&] {
            ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_MiniStory, false));
            ASSERT_TRUE(booted->RunUntilScene("Scene_MiniStory"));
            Run(2);
        });
    }
    // Needs the scene loaded, since the instance is dereferenced as found. Page, ListShown,
    // StoryShown and Slot depend on it too, so OpenScene comes first.
    MiniStorySceneManager& Scene() { return *MiniStorySceneManager::FindInstance(); }
    MiniStoryPageController& Page() { return *Scene().miniStoryPageCtrl; }
    bool ListShown() { return Scene().pageGroupArr[0]->gameObject()->activeSelf(); }
    bool StoryShown() { return Page().gameObject()->activeSelf(); }
    // Looked up afresh on each call, because one test opens the scene several times and a kept
    // reference would belong to an earlier list.
    std::vector<Ref<MiniStoryBtnUnit>>& Buttons() {
        return booted->engine().FindObjectOfType<StoryUnitController>()->m_BtnList;
    }
    // The index counts from 0, so Press(2) taps story 3. The tap must land on the button even when
    // the story is locked; what it leads to is for the test to check.
    [[nodiscard]] bool Press(size_t i) { return PassedSteps([&] { ASSERT_TRUE(booted->game().Tap(Buttons()[i]->gameObject()->Path())); }); }
    [[nodiscard]] bool TapStory() { return PassedSteps([&] { ASSERT_TRUE(booted->game().Tap("Scene_MiniStory/StoryPage/TapArea")); }); }
    // Of the button's sprites, 2 is the new mark, 0 the character's picture and 1 the plate that
    // changes when the story is locked.
    bool NewMark(size_t i) { return Buttons()[i]->spriteArr[2]->gameObject()->activeSelf(); }
    MiniStoryScriptUnit& Slot(size_t i) { return *Page().characterUnit[i]; }
    // Per slot: its figure shown, its character, its bubble's text (empty when none shows).
    struct SlotState {
        bool figure;
        C who;
        std::string bubble;
        // Lets EXPECT_EQ compare all the slots as one vector, so a figure left over in the wrong
        // slot fails as well as a missing one.
        friend bool operator==(const SlotState&, const SlotState&) = default;
    };
    std::vector<SlotState> Slots() {
        std::vector<SlotState> out;
        for (auto& s : Page().characterUnit) {
            // Both flags are needed: activeSelf ignores the parents, and a bubble object stays
            // active inside a hidden figure.
            const bool bubble = s->enableRoot->activeSelf() && s->speechBubbleObject->activeSelf();
            out.push_back({s->enableRoot->activeSelf(), s->m_CurCharacterType, bubble ? s->speechBubbleLabel->text() : ""});
        }
        return out;
    }
    std::string Narration() { return Page().narrationUnit->scriptLabel->text(); }
};

// The scene is opened anew for every count. The cases take in both ends: -1 with nothing open, and
// 5, which is more than the three stories need.
TEST_F(MiniStory, TheListOpensStoriesByTheSpecialAttendanceCount) {
    struct Case {
        int count;
        std::vector<bool> open;
    } cases[] = {{-1, {false, false, false}}, {0, {true, false, false}}, {1, {true, true, false}}, {5, {true, true, true}}};
    const char* who[] = {"boy_1", "boy_2", "boy_1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetCount(c.count);
        ASSERT_TRUE(OpenScene());
        EXPECT_TRUE(ListShown());
        EXPECT_FALSE(StoryShown());
        ASSERT_EQ(Buttons().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            MiniStoryBtnUnit& b = *Buttons()[i];
            EXPECT_EQ(b.m_IsOpen, c.open[i]) << i;
            EXPECT_EQ(b.storyNum, static_cast<int>(i) + 1);
            EXPECT_EQ(b.storyTitleLabel->text(), "Story " + std::to_string(i + 1));
            EXPECT_EQ(b.spriteArr[1]->spriteName(), c.open[i] ? "btn_p23_1" : "btn_p11_1_lock");
            EXPECT_EQ(b.spriteArr[0]->gameObject()->activeSelf(), c.open[i]);
            if (c.open[i]) {
                EXPECT_EQ(b.spriteArr[0]->spriteName(), std::string("btn_p23_1_") + who[i]);
            }
            // Nothing has been read yet, so each open story carries the mark and each locked one
            // does not.
            EXPECT_EQ(NewMark(i), c.open[i]);
        }
        // A locked story does nothing and marks nothing.
        if (!c.open[2]) {
            // Reached for counts -1, 0 and 1; at 5 story 3 is open and the tap would start it.
            ASSERT_TRUE(Press(2));
            EXPECT_TRUE(ListShown());
            EXPECT_FALSE(StoryShown());
            EXPECT_EQ(Stored("IsOpenMiniStory_boy_1"), "absent");
        }
        ASSERT_TRUE(booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
        ASSERT_TRUE(BackInWaitRoom());
    }
    // The list reads the attendance table's rows whole: their prize members are no stranger.
    EXPECT_EQ(booted->game().log().Count("XmlParser: Type [AttendanceUnit] does not contain"), 0);
}

TEST_F(MiniStory, ReadingAStoryClearsTheNewMarkOfEveryStoryOfItsCharacter) {
    // A count of 2 is the lowest that opens story 3, which shares boy_1 with story 1.
    SetCount(2);
    ASSERT_TRUE(OpenScene());
    EXPECT_EQ((std::vector<bool>{NewMark(0), NewMark(1), NewMark(2)}), (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(Press(2));
    EXPECT_TRUE(StoryShown());
    EXPECT_FALSE(ListShown());
    // Checked before any page is tapped: opening the story stores the mark, not finishing it.
    EXPECT_EQ(Stored("IsOpenMiniStory_boy_1"), "true");
    EXPECT_EQ(Page().narrationUnit->titleLabel->text(), "Third");
    ASSERT_TRUE(TapStory());  // the last page's tap: back to the list, refilled
    EXPECT_TRUE(ListShown());
    EXPECT_EQ((std::vector<bool>{NewMark(0), NewMark(1), NewMark(2)}), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Story().IsOpenMiniStory("boy_1"));
    EXPECT_FALSE(Story().IsOpenMiniStory("boy_2"));
}

// Every slot's bubble, the side ones too, lies whole on the screen once it has popped up.
TEST_F(MiniStory, EverySlotsBubbleStaysOnTheScreen) {
    SetCount(0);
    ASSERT_TRUE(OpenScene());
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(TapStory());  // the page with a figure in each of the three slots
    Run(30);
    ASSERT_EQ(Page().characterUnit.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const GameObject* bubble = Slot(i).speechBubbleObject.get();
        const auto* box = bubble->Find("Bg")->GetComponent<Sprite>();
        ASSERT_NE(box, nullptr);
        // At its full size: the slot's own scale, whatever the pop-up tween left on the bubble.
        const float middle = bubble->WorldPosition().x, half = box->width() * bubble->parent()->WorldScale().x / 2;
        // The visible width runs from -360 to 360 around the centre. A box 300 wide in a slot
        // scaled 0.8 has a half width of 120, so its middle must lie between -240 and 240.
        EXPECT_GE(middle - half, -360) << "slot " << i;
        EXPECT_LE(middle + half, 360) << "slot " << i;
    }
}

TEST_F(MiniStory, APageSetsItsSlotsBubbleAndNarrationWithTheNamesEscaped) {
    DataManager::Get().SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
    // This name holds colour markup, so a page that put it in unescaped would not match the texts
    // expected below.
    DataManager::Get().SaveCurData(CharacterData::GIRL_LAST_NAME, "[ff0000]Mina[-]");
    CharacterData& looks = *DataManager::Get().characterData;
    // UserName in a script stands for the short form (false) and FullName for the full one (true).
    const std::string given = EscapeMarkup(looks.GetUserName(false)), full = EscapeMarkup(looks.GetUserName(true));
    SetCount(0);
    ASSERT_TRUE(OpenScene());
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(StoryShown());
    EXPECT_EQ(Page().m_CurPageIndex, 0);
    EXPECT_EQ(Page().narrationUnit->titleLabel->text(), "First");
    EXPECT_EQ(Page().storyBGSprite->spriteName(), "ministory_1_1");
    // Narration: the text box; the empty slots' bubbles stay inside their hidden figures.
    EXPECT_EQ(Narration(), "Hi " + given + ", or " + full);
    const SlotState none{false, C::Undefine, ""};
    EXPECT_EQ(Slots(), (std::vector<SlotState>{none, none, none}));
    EXPECT_TRUE(Slot(0).speechBubbleObject->activeSelf());

    ASSERT_TRUE(TapStory());
    EXPECT_EQ(Page().m_CurPageIndex, 1);
    EXPECT_EQ(Page().storyBGSprite->spriteName(), "ministory_1_2");
    // The speaker is boy_1, who stands in slot 1, so only that slot shows a bubble.
    EXPECT_EQ(Slots(), (std::vector<SlotState>{{true, C::girl, ""}, {true, C::boy_1, "Hello " + full}, {true, C::boy_2, ""}}));
    EXPECT_EQ(Slot(0).characterSprite->spriteName(), "SD_girl");
    EXPECT_EQ(Slot(2).characterSprite->spriteName(), "SD_boy_2");
    EXPECT_TRUE(Slot(1).speechTweenAni->IsRunning());
    EXPECT_EQ(Narration(), "");
    // Started by this page's CurStoryObjType="Shake".
    EXPECT_TRUE(Page().camCtrl->cameraTweener->IsRunning());

    // The heroine alone in slot 1; her line's speaker stands in no slot, so no bubble shows.
    ASSERT_TRUE(TapStory());
    // Slot 1 held boy_1, this line's speaker, on the page before. "unheard" would show here if the
    // speaker were matched against the old figure.
    EXPECT_EQ(Slots(), (std::vector<SlotState>{none, {true, C::girl, ""}, none}));
    EXPECT_EQ(Slot(1).characterSprite->spriteName(), "SD_girl");
    // No slots listed: everybody leaves.
    ASSERT_TRUE(TapStory());
    EXPECT_EQ(Slots(), (std::vector<SlotState>{none, none, none}));
    ASSERT_TRUE(TapStory());
    // The Undefine row still counts as a page: it takes a tap of its own before the story ends.
    EXPECT_EQ(Page().m_CurPageIndex, 4);
    EXPECT_TRUE(StoryShown());
    // The last page's tap returns to the list.
    ASSERT_TRUE(TapStory());
    EXPECT_FALSE(StoryShown());
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(booted->ActiveScene(), "Scene_MiniStory");
}

TEST_F(MiniStory, TheBackKeyTakesTheStoryPageBackToTheListThenLeavesTheScene) {
    SetCount(1);
    ASSERT_TRUE(OpenScene());
    RLayerManager& layers = *booted->root()->layerManager;
    EXPECT_TRUE(layers.IsNullList());  // the list is the scene's ground
    ASSERT_TRUE(Press(1));
    ASSERT_TRUE(TapStory());
    EXPECT_EQ(Page().m_CurPageIndex, 1);
    // The open story page is on the layer list, which is why the back key closes it before it can
    // leave the scene.
    EXPECT_FALSE(layers.IsNullList());
    booted->game().PressBack();
    Run(2);
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(StoryShown());
    EXPECT_TRUE(layers.IsNullList());
    EXPECT_EQ(booted->ActiveScene(), "Scene_MiniStory");
    // Opening it again starts over.
    ASSERT_TRUE(Press(1));
    EXPECT_EQ(Page().m_CurPageIndex, 0);
    EXPECT_EQ(Narration(), "one");
    ASSERT_TRUE(TapStory());
    ASSERT_TRUE(TapStory());
    EXPECT_TRUE(ListShown());
    // The story was closed by its last tap this time, and the key now leaves the scene at once, so
    // that way out must clear the layer too.
    booted->game().PressBack();
    ASSERT_TRUE(BackInWaitRoom());
}

TEST_F(MiniStory, TheTestersPageOpensTheSceneInTestModeOnly) {
    const TestPages::Page* page = TestPages::Of(booted->engine()).Find("Mini stories");
    ASSERT_TRUE(page);
    GameObject* built = page->build(booted->engine().ActiveScene()->marker());
    built->SendMessage("Open");
    Run(5);
    // Without test mode the same message leaves the player in the waiting room.
    EXPECT_EQ(booted->ActiveScene(), "Scene_WaitRoom");
    booted->root()->isTestMode = true;
    built->SendMessage("Open");
    EXPECT_TRUE(booted->RunUntilScene("Scene_MiniStory"));
}

TEST_F(MiniStory, TestModeOpensEveryStory) {
    booted->root()->isTestMode = true;
    // This count alone would lock all three stories, so only test mode can have opened them.
    SetCount(-1);
    ASSERT_TRUE(OpenScene());
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Buttons()[i]->m_IsOpen) << i;
    ASSERT_TRUE(Press(1));
    EXPECT_TRUE(StoryShown());
    EXPECT_EQ(Narration(), "one");
}

TEST_F(MiniStory, AStoryWithoutPagesOrTitleStaysOnTheList) {
    SetCount(5);
    std::filesystem::remove(content.path() / "Datas" / "EN" / "MiniStory" / "MiniStoryScript_2.xml");
    // Two titles for three stories: story 3 keeps its script but has no title row, while story 2
    // has a title but no script.
    Write("MiniStory/MiniStoryScriptInfo", "MiniStoryScriptInfo", {R"(StoryTitle="First")", R"(StoryTitle="Second")"});
    ASSERT_TRUE(OpenScene());
    ASSERT_TRUE(Press(1));  // no script file
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(StoryShown());
    ASSERT_TRUE(Press(2));  // no title row
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(StoryShown());
    // A story that is complete still opens after the two refused taps.
    ASSERT_TRUE(Press(0));
    EXPECT_TRUE(StoryShown());
}

TEST_F(MiniStory, TheSmallFigureAndTheAttendancePopupFromTheirTemplates) {
    GameObject* figure = booted->engine().templates().Instantiate(MiniStoryCharacterUnit::kTemplatePath,
                                                                  booted->engine().ActiveScene()->marker());
    ASSERT_TRUE(figure);
    figure->SetActive(true);
    auto* unit = figure->GetComponent<MiniStoryCharacterUnit>();
    unit->SetCharacterType(C::boy_3);
    EXPECT_EQ(unit->curCharacterType, C::boy_3);
    EXPECT_EQ(unit->characterSprite->spriteName(), "SD_boy_3");
    // Setting the character leaves the tween at rest; the tap below starts it.
    EXPECT_FALSE(unit->tweener->IsRunning());
    ASSERT_TRUE(booted->game().Tap(figure->Path()));
    EXPECT_TRUE(unit->tweener->IsRunning());

    GameObject* popTemplate = booted->engine().templates().Instantiate(MiniStoryAttendCompletePop::kTemplatePath,
                                                                       booted->engine().ActiveScene()->marker());
    ASSERT_TRUE(popTemplate);
    RPopupManager& popups = *booted->root()->popupManager;
    RPopupController* pop = popups.OpenPopupForce(popTemplate->GetComponent<RPopupController>(), false);
    ASSERT_TRUE(pop);
    Run(2);
    // The path is built from the controller that OpenPopupForce returned, not from the template
    // handed to it.
    ASSERT_TRUE(booted->game().Tap(pop->gameObject()->Path() + "/Window/GoBtn"));
    ASSERT_TRUE(booted->RunUntilScene("Scene_MiniStory"));
    // The popup must not outlive the change of scene it caused.
    EXPECT_EQ(popups.GetCurPopupCount(), 0);
    EXPECT_TRUE(ListShown());
}

}  // namespace
}  // namespace hl::test
