// The page dispatch as one table: each row is one page of a script, with the page objects it
// must make (slot and call with its arguments, as the stage records them), the line and the
// figure shown, the boy's scar and band, and whether the page is held (page tap area off).
#include <gtest/gtest.h>

#include <map>

#include "game/story/StoryObjectManager.h"
#include "game/story/StoryStage.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {
namespace {

struct Case {
    const char* page;                                  // the page's attributes
    std::map<std::string, std::string> objects;        // stage objects by entry name
    const char* line;                                  // the dialogue line shown
    bool figure = true;                                // the figure shown
    bool scar = false, band = false, forced = false;   // the boy's marks and scripted look
    bool held = false;                                 // an object switched the page tap off
};

const Case kCases[] = {
    {R"(Script_1="plain" CharacterType="boy_1")", {}, "plain"},
    {R"(CurStoryObjType="Message_Script,Call,Ah,Normal" Script_1="no-ops" CharacterType="boy_1")", {}, "no-ops"},
    {R"(CurStoryObjType="Answer" Script_1="yes" Script_2="no" CharacterType="boy_1")", {{"Answer", "Answer(0)"}}, "yes"},
    {R"(CurStoryObjType="Message_Ring_Receive" Script_1="x")",
     {{"Message_Ring_Receive", "PhoneRing(Message,Message received,vibrate)"}}, "", false, false, false, false, true},
    {R"(CurStoryObjType="Message_Ring_Send" Script_1="x")", {{"Message_Ring_Send", "PhoneRing(Message,Message sent)"}}, "",
     false, false, false, false, true},
    {R"(CurStoryObjType="Calling_Ring" Script_1="x")", {{"Calling_Ring", "PhoneRing(Calling,Incoming call,vibrate)"}}, "",
     false, false, false, false, true},
    {R"(CurStoryObjType="Message_Me" FilePath="pic" Name="Ren" Script_1="hey" CharacterType="boy_1")",
     {{"Message_Me", "Message(hey,Ren,pic,boy_1)"}}, "", false},
    {R"(CurStoryObjType="StoryObjectCut" FilePath="cut_a" Script_1="cut")",
     {{"StoryObjectCut", "Object_Cut.SetObject(cut_a,object_cut,animate)"}}, "cut", false, false, false, false, true},
    // The same picture on the next page shows without its animation.
    {R"(CurStoryObjType="StoryObjectCut" FilePath="cut_a" Script_1="again")",
     {{"StoryObjectCut", "Object_Cut.SetObject(cut_a,object_cut,still)"}}, "again", false},
    {R"(CurStoryObjType="MiniCut,MiniCut" FilePath="m1,m2" Script_1="two")",
     {{"MiniCut", "Object_Cut.SetObject(m1,minicut,animate)"}, {"MiniCut_1", "Object_Cut.SetObject(m2,minicut,animate)"}},
     "two", false, false, false, false, true},
    // One FilePath part gives every object the whole text.
    {R"(CurStoryObjType="ClassDoorOpen,ClassDoorClose" FilePath="red" Script_1="door")",
     {{"ClassDoorOpen", "ClassDoor.DoPlayAni(open,red)"}, {"ClassDoorClose", "ClassDoor.DoPlayAni(close,red)"}}, "door", false},
    {R"(CurStoryObjType="ElevatorOpen,ElevatorClose" Script_1="lift")",
     {{"ElevatorOpen", "Elevator.DoPlayAni(open)"}, {"ElevatorClose", "Elevator.DoPlayAni(close)"}}, "lift", false},
    {R"(CurStoryObjType="Memory,Focus,Camera" Script_1="look" CharacterType="npc_1")",
     {{"Memory", "Memory.Memory()"}, {"Focus", "Focus.Focus()"}, {"Camera", "Camera.Camera()"}}, "look"},
    {R"(CurStoryObjType="Illust" FilePath="bg,cover_episode_1" Script_1="pic" CharacterType="boy_1")",
     {{"Illust", "ScriptIllust.SetIllust(bg,cover_episode_1,animate)"}}, "pic", false},
    {R"(CurStoryObjType="Illust_End" FilePath="bg,cover_episode_3" Script_1="end" CharacterType="boy_1")",
     {{"Illust_End", "Illust.SetIllust(bg,cover_episode_3,end)"}}, "end", false},
    {R"(CurStoryObjType="Illust_NoScript" FilePath="bg,cover_episode_3" CharacterType="boy_1")",
     {{"Illust_NoScript", "Illust.SetIllust(bg,cover_episode_3)"}}, "", false},
    {R"(CurStoryObjType="Scar" Script_1="ow" CharacterType="boy_1")", {}, "ow", true, true, false},
    {R"(CurStoryObjType="Scar,Band" Script_1="band" CharacterType="boy_1")", {}, "band", true, false, true},
    {R"(CurStoryObjType="Band,Scar" Script_1="scar" CharacterType="boy_1")", {}, "scar", true, true, false},
    {R"(CurStoryObjType="Shake" Script_1="quake" CharacterType="boy_2")", {{"Shake", "DoCameraShake()"}}, "quake"},
    // A competition's files are no line: the line before it stays until its screen speaks; it
    // draws both of its figures itself.
    {R"(CurStoryObjType="Competition" Script_1="Win_1" Script_2="Lose_1" CharacterType="npc_2")",
     {{"Competition", "Competition.InitCompetition(1,npc_2,Win_1,Lose_1)"}}, "quake", false, false, false, false, true},
    // The text box shows the line itself; the dialogue box is hidden under it.
    {R"(CurStoryObjType="MentBox" Script_1="a box" CharacterType="boy_1")", {{"MentBox", "MentBox.SetMent(a box)"}},
     "a box", false},
    {R"(CurStoryObjType="HeartScreenEffect" Script_1="love")", {{"HeartScreenEffect", "HeartScreenEffect.StartHeartEffect()"}},
     "love", false},
    {R"(CurStoryObjType="BoySchoolLookWholeBody" ShowEffectType="2" CharacterType="boy_1" Script_1="tall")",
     {{"BoySchoolLookWholeBody", "BoySchoolLookWholeBody.SetBoyObject(boy_1,2)"}}, "tall", false},
    // The scripted look: the stage dresses the boy, and the page's scar is not applied.
    {R"(CurStoryObjType="ForceChangeLookBoy,Scar" CharacterType="boy_3" Script_1="suit")", {}, "suit", true, false, false,
     true},
    {R"(CurStoryObjType="ForceChangeLookWholeBody" CharacterType="boy_1" Script_1="whole")",
     {{"ForceChangeLookWholeBody", "ForceChangeLookBoy.SetBoyLookForce(boy_1,0)"}}, "whole", false},
    // The prologue's page objects hold their pages: their rows are tested with them.
    {R"(Script_1="last")", {}, "last", false},
};

class StoryDispatch : public StoryFixture {};

TEST_F(StoryDispatch, EveryRowMakesItsObjectWithItsArguments) {
    std::vector<std::string> pages;
    for (const Case& c : kCases) pages.emplace_back(c.page);
    WriteScript("Episode/Dispatch", pages);
    ASSERT_TRUE(LaunchEpisode("Dispatch"));
    CloseCover();
    GameObject* objectRoot = Player().objectMng->objectRoot.get();
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.page);
        ASSERT_EQ(Page(), static_cast<int>(i));
        EXPECT_EQ(Stage().objects, c.objects);
        EXPECT_EQ(Stage().line.text, c.line);
        EXPECT_EQ(Stage().figureShown, c.figure);
        if (c.figure && !Stage().figures.empty()) {
            EXPECT_EQ(Stage().figures[0].scar, c.scar);
            EXPECT_EQ(Stage().figures[0].band, c.band);
            EXPECT_EQ(Stage().figures[0].forcedLook, c.forced);
        }
        // A slot row leaves its copy under the object root; the previous page's go at its end.
        size_t made = 0;
        for (auto& child : objectRoot->children()) made += child->IsPendingDestroy() ? 0 : 1;
        size_t slots = 0;
        for (auto& [name, call] : c.objects) slots += call.find('.') != std::string::npos ? 1 : 0;
        EXPECT_EQ(made, slots);
        EXPECT_EQ(Player().nextBtnCollider->enabled(), !c.held);
        // The objects' own release is tested with each object; here the page just moves on.
        Player().SetNextPageColliderEnable(true);
        Next();
    }
}

TEST_F(StoryDispatch, TheFigureIsBuiltAnewWithItsEmotionAgeAndAccessory) {
    WriteScript("Episode/Figures",
                {R"(CharacterType="boy_1" EmotionType="1" DefaultAcc="OFF" ShowEffectType="8")",
                 R"(CharacterType="boy_1" LookType="SchoolLook" EmotionType="0,1")",
                 R"(CharacterType="girl" LookType="SchoolLook")", R"(CharacterType="npc_5" LookType="SchoolLook" EmotionType="2")",
                 R"(CharacterType="girl" EmotionType="1")", R"(Script_1="none")"});
    ASSERT_TRUE(LaunchEpisode("Figures"));
    CloseCover();
    struct Want {
        CommonDefine::eCharacterType who;
        int emotion;
        const char* age;
    };
    using C = CommonDefine::eCharacterType;
    const Want wants[] = {{C::boy_1, 1, "Default"}, {C::boy_1, 0, "SchoolLook"}, {C::girl, 0, "SchoolLook"},
                          {C::npc_5, 2, "SchoolLook"}, {C::girl, 1, "Default"}};
    GameObject* root = Player().characterMng->characterRoot.get();
    for (const Want& w : wants) {
        ASSERT_EQ(Stage().figures.size(), 1u);
        EXPECT_EQ(Stage().figures[0].character, w.who);
        EXPECT_EQ(Stage().figures[0].emotion, w.emotion);
        EXPECT_EQ(Stage().figures[0].age, w.age);
        size_t live = 0;
        for (auto& child : root->children()) live += child->IsPendingDestroy() ? 0 : 1;
        EXPECT_EQ(live, 1u);
        Next();
    }
    EXPECT_FALSE(Stage().figureShown);
    EXPECT_FALSE(root->activeSelf());
}

TEST(StoryDefaultAcc, OnTrueInAnyCaseAndEmptyWearTheAccessory) {
    // The switch words are upper case only; the boolean after them reads in any case, blanks
    // around it ignored, like every other boolean of the game.
    const std::pair<const char*, bool> cases[] = {
        {"", true},       {"ON", true},     {"true", true},     {"tRUE", true},  {" true ", true}, {" ON ", true},
        {"TRUE", true},   {"OFF", false},   {"false", false},   {"on", false},   {"yes", false},   {" OFF ", false},
        {"ONE", false},   {"t rue", false}};
    for (auto [text, on] : cases) EXPECT_EQ(StoryCharacterManager::ReadDefaultAcc(text), on) << text;
}

}  // namespace
}  // namespace hl::test
