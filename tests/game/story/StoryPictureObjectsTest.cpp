// The picture and effect objects: each one's show, hold and release of the page; the previous
// cut rule; mini-cut records; door tints; the heart's steps; the scripted-look and school-age
// figures; the illustrations' taps and buttons; and the keys each path leaves.
#include <gtest/gtest.h>

#include "game/looks/BoyObjectUnit.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "game/story/StoryPictureObjects.h"
#include "tests/game/story/StoryObjectsFixture.h"

namespace hl::test {
namespace {

using Slot = StoryObjectManager::eAniObjectType;

class StoryPictures : public StoryObjectsFixture {
protected:
    bool PageTapOn() { return Player().nextBtnCollider->enabled(); }
    bool TapObject(const std::string& path) {
        const bool tapped = booted->game().Tap("Scene_Story/StoryCamera/ObjectRoot/" + path);
        Run(1);
        return tapped;
    }
    template <class Unit>
    Unit& Template(Slot slot) {
        return *dynamic_cast<Unit*>(Player().objectMng->storyObjUnitArr[static_cast<size_t>(slot)].get());
    }
};

TEST_F(StoryPictures, CutsHoldThePageUntilTheirAnimationEndsAndTheSamePictureShowsAtOnce) {
    WriteScript("Episode/Cuts", {R"(CurStoryObjType="StoryObjectCut" FilePath="object_cut_1" Script_1="a")",
                                 R"(CurStoryObjType="StoryObjectCut" FilePath="object_cut_1" Script_1="b")",
                                 R"(CurStoryObjType="Shake,MiniCut" FilePath="x,minicut_3" Script_1="c")",
                                 R"(CurStoryObjType="MiniCut" FilePath="minicut_3" Script_1="d")", R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Cuts"));
    CloseCover();
    auto* cut = PageObject<StoryImageCutObject>();
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(PageTapOn());
    EXPECT_TRUE(cut->frameSprite->gameObject()->activeSelf());
    EXPECT_EQ(cut->objectSprite->atlas(), "object_cut");
    EXPECT_EQ(cut->objectSprite->spriteName(), "object_cut_1");
    EXPECT_TRUE(cut->cutTweener[0]->IsRunning());
    Run(30);
    EXPECT_TRUE(PageTapOn());

    Next();
    cut = PageObject<StoryImageCutObject>();
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(PageTapOn());
    EXPECT_FALSE(cut->cutTweener[0]->IsRunning());

    Next();
    cut = PageObject<StoryImageCutObject>();
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->frameSprite->gameObject()->activeSelf());
    EXPECT_EQ(cut->objectSprite->atlas(), "minicut");
    EXPECT_FALSE(PageTapOn());
    EXPECT_EQ(Stored("RecordMinicutArr"), "3");
    Run(30);
    // The same mini-cut again: shown at once, and recorded once.
    Next();
    EXPECT_TRUE(PageTapOn());
    EXPECT_EQ(Stored("RecordMinicutArr"), "3");
}

TEST_F(StoryPictures, LocalizedPicturesComeFromTheGlobalBundleInTheGamesLanguage) {
    WriteScript("Episode/Mini", {R"(CurStoryObjType="MiniCut" FilePath="minicut_29" Script_1="a")",
                                 R"(CurStoryObjType="StoryObjectCut" FilePath="photo_44" Script_1="b")", R"(Script_1="end")"});
    booted->root()->m_Lang = "ChineseTraditional";
    ASSERT_TRUE(LaunchEpisode("Mini"));
    CloseCover();
    auto* cut = PageObject<StoryImageCutObject>();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->objectSprite->atlas(), "Global_Image");
    EXPECT_EQ(cut->objectSprite->spriteName(), "minicut_29_tw");
    EXPECT_EQ(Stored("RecordMinicutArr"), "29");
    Run(30);
    Next();
    cut = PageObject<StoryImageCutObject>();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->objectSprite->spriteName(), "photo_44");
    EXPECT_EQ(cut->Localize_Object("photo_36", BundleTypes::BundleName::object_cut), "photo_36_tw");
    booted->root()->m_Lang = "English";
    EXPECT_EQ(cut->Localize_Object("photo_44", BundleTypes::BundleName::object_cut), "photo_44_en");
    EXPECT_EQ(cut->Localize_Object("object_cut_1", BundleTypes::BundleName::object_cut), "object_cut_1");
    EXPECT_EQ(cut->m_bundleName, BundleTypes::BundleName::object_cut);
}

TEST_F(StoryPictures, DoorsPlayTheirAnimationTintedByTheirColourAndHoldNothing) {
    WriteScript("Episode/Doors", {R"(CurStoryObjType="ClassDoorOpen" FilePath="ClassDoor1" Script_1="open")",
                                  R"(CurStoryObjType="ClassDoorClose" FilePath="ClassDoor" Script_1="close")",
                                  R"(CurStoryObjType="ElevatorOpen" Script_1="lift")", R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Doors"));
    CloseCover();
    const auto& classDoor = Template<StoryDoorObject>(Slot::ClassDoor);
    auto* door = PageObject<StoryDoorObject>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(PageTapOn());
    EXPECT_EQ(door->doorSpriteArr[0]->color, classDoor.doorColor[1]);
    EXPECT_TRUE(door->openTweenArr[0]->IsRunning());
    EXPECT_FALSE(door->closeTweenArr[0]->IsRunning());
    Run(60);
    EXPECT_EQ(door->doorSpriteArr[0]->gameObject()->localPosition.x, 580);

    Next();
    door = PageObject<StoryDoorObject>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->doorSpriteArr[0]->color, classDoor.doorColor[0]);
    EXPECT_TRUE(door->closeTweenArr[0]->IsRunning());

    Next();
    door = PageObject<StoryDoorObject>();
    ASSERT_NE(door, nullptr);
    // The elevator names no colour: its doors keep their own tint.
    const auto& lift = Template<StoryDoorObject>(Slot::Elevator);
    EXPECT_EQ(door->doorSpriteArr[0]->color, lift.doorSpriteArr[0]->color);
    EXPECT_EQ(door->openTweenArr.size(), 2u);
    EXPECT_TRUE(door->openTweenArr[1]->IsRunning());
    EXPECT_TRUE(PageTapOn());
}

TEST_F(StoryPictures, TheTextBoxAndTheSchoolAgePictureHoldThePageUntilTheirOwnTap) {
    WriteScript("Episode/Box", {R"(CurStoryObjType="MentBox" Script_1="UserName waits. [c2185b]Alone.[-]")",
                                R"(CurStoryObjType="BoySchoolLookWholeBody" CharacterType="boy_3" ShowEffectType="1" Script_1="young")",
                                R"(CurStoryObjType="ForceChangeLookWholeBody" CharacterType="boy_2" Script_1="dressed")",
                                R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Box"));
    CloseCover();
    auto* box = PageObject<StoryBoxMentObject>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mentLabel->text(), "UserName waits. [c2185b]Alone.[-]");
    // A tap anywhere lands on the box, which steps the page.
    ASSERT_TRUE(booted->game().Tap("Scene_Story/NextBtn"));
    Run(1);
    ASSERT_EQ(Page(), 1);

    auto* school = PageObject<StorySchoolLookWholeBody>();
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->boySprite->atlas(), "highschool_boy_3");
    EXPECT_EQ(school->boySprite->spriteName(), "WholeBody");
    EXPECT_TRUE(school->showTweener[1].tweener[0]->IsRunning());
    EXPECT_FALSE(school->showTweener[0].tweener[0]->IsRunning());
    EXPECT_FALSE(Stage().figureShown);
    ASSERT_TRUE(TapObject("BoySchoolLookWholeBody/TapArea"));
    ASSERT_EQ(Page(), 2);

    auto* look = PageObject<StoryForceLookBoyObject>();
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->boyRoot->childCount(), 1u);
    auto* boy = look->boyRoot->GetChild(0)->GetComponent<BoyObjectUnit>();
    ASSERT_NE(boy, nullptr);
    // The scripted look's own pose, from the scripted-look data.
    EXPECT_EQ(boy->m_CurPoseType(), CommonDefine::eBoyPoseType::Pose_WholeBody);
    EXPECT_TRUE(PageTapOn());
}

TEST_F(StoryPictures, TheHeartOpensStepByStepThenStepsThePage) {
    WriteScript("Episode/Heart", {R"(CurStoryObjType="HeartScreenEffect" Script_1="a")", R"(Script_1="b")",
                                  R"(CurStoryObjType="HeartScreenEffect" Script_1="c")", R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Heart"));
    auto& templ = Template<StoryHeartOpenScreenEffect>(Slot::HeartScreenEffect);
    templ.maskInitVector = {10, 20, 201, 101};
    templ.scaleSpeed = 1;
    CloseCover();
    // What the heart showed on the last frame of its page (it goes with the page).
    Ref<StoryHeartOpenScreenEffect> heart = PageObject<StoryHeartOpenScreenEffect>();
    ASSERT_TRUE(heart);
    int steps = 0;
    Vec2 clip, centre;
    auto watch = [&] {
        for (int frame = 0; frame < 40 && heart; ++frame) {
            steps = heart->growSteps();
            clip = heart->maskPanel->clipSize;
            centre = heart->maskPanel->clipCenter;
            Run(1);
        }
    };
    // Nothing steps the page while it opens: the tap lands on the heart.
    ASSERT_TRUE(booted->game().Tap("Scene_Story/NextBtn"));
    watch();
    ASSERT_EQ(Page(), 1);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(clip, (Vec2{201, 201}));
    EXPECT_EQ(centre, (Vec2{10, 20}));

    // Already as large as asked: it steps at once, a frame later, without growing.
    templ.maskInitVector = {0, 0, 1, 1};
    Player().OnNextEpisodePageBtn(false, -1);
    ASSERT_EQ(Page(), 2);
    heart = PageObject<StoryHeartOpenScreenEffect>();
    ASSERT_TRUE(heart);
    watch();
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(clip, (Vec2{1, 1}));
}

TEST_F(StoryPictures, ScriptIllustrationsWaitForTheirAnimationAndTheSamePictureTapsAtOnce) {
    WriteScript("Episode/Illust", {R"(CurStoryObjType="Illust" FilePath="illust_boy_2,illust_b2_1" Script_1="a")",
                                   R"(CurStoryObjType="Illust" FilePath="illust_boy_2,illust_b2_1" Script_1="b")",
                                   R"(CurStoryObjType="Illust_NoScript" FilePath="bg,cover_episode_3")", R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Illust"));
    CloseCover();
    auto* illust = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(illust->illustSprite->atlas(), "illust_boy_2");
    EXPECT_EQ(illust->illustSprite->spriteName(), "illust_b2_1");
    EXPECT_FALSE(illust->endIllustObj);
    EXPECT_FALSE(illust->isCanNext);
    ASSERT_TRUE(TapObject("ScriptIllust/TapArea"));
    EXPECT_EQ(Page(), 0);
    Run(30);
    ASSERT_TRUE(TapObject("ScriptIllust/TapArea"));
    ASSERT_EQ(Page(), 1);
    // The dialogue line shows over a script illustration.
    EXPECT_EQ(Stage().line.text, "b");
    illust = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(illust, nullptr);
    EXPECT_TRUE(illust->isCanNext);
    ASSERT_TRUE(TapObject("ScriptIllust/TapArea"));
    ASSERT_EQ(Page(), 2);

    illust = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(illust, nullptr);
    EXPECT_FALSE(illust->endIllustObj->activeSelf());
    Run(30);
    ASSERT_TRUE(TapObject("Illust/TapArea"));
    EXPECT_EQ(Page(), 3);
    // Neither is the story's end illustration.
    EXPECT_EQ(Stored("OpenIllust_Episode_Test_1"), "absent");
}

// The plain script illustration, put on a page by hand (no slot makes it): its picture tap
// steps the page, its button steps and hides it, both called by name as the template would.
TEST_F(StoryPictures, ThePlainScriptIllustrationStepsAndItsButtonStepsAndHides) {
    WriteScript("Episode/Plain", {R"(Script_1="a")", R"(Script_1="b")", R"(Script_1="c")", R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Plain"));
    CloseCover();
    GameObject* object = booted->engine().CreateObject("PlainIllust");
    auto* unit = object->AddComponent<ScriptIllustObjectUnit>();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(object->SendMessage("OnIllustSelect"));
    Run(1);
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(object->activeSelf());
    ASSERT_TRUE(object->SendMessage("OnGoWaitRoomBtn"));
    Run(1);
    EXPECT_EQ(Page(), 2);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(StoryPictures, TheEndIllustrationTogglesItsButtonsAndGoesOnByItsButton) {
    WriteScript("Episode/End", {R"(Script_1="before")", R"(CurStoryObjType="Illust_End" FilePath="illust_boy_2,illust_b2_1")"});
    ASSERT_TRUE(LaunchEpisode("End"));
    CloseCover();
    Next();
    auto* illust = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(Stored("OpenIllust_Episode_Test_1"), "True");
    EXPECT_TRUE(illust->endIllustObj->activeSelf());
    // A main episode's boy has no share data: no share button, and a line says why.
    EXPECT_FALSE(illust->twitterBtn->activeSelf());
    EXPECT_TRUE(booted->game().log().Contains("No share data for Undefine Episode: the share button is hidden"));
    Run(30);
    auto alpha = [&] { return illust->endIllustObj->GetComponent<Panel>()->alpha; };
    EXPECT_FLOAT_EQ(alpha(), 1);
    ASSERT_TRUE(TapObject("Illust/TapArea"));
    Run(30);
    EXPECT_EQ(Page(), 1);
    EXPECT_FLOAT_EQ(alpha(), 0);
    ASSERT_TRUE(TapObject("Illust/TapArea"));
    Run(30);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(Page(), 1);
    // Its buttons stand in the bottom rows a whole-screen picture keeps to the floor, clear of
    // the people it draws.
    for (const char* button : {"GoBtn", "TwitterBtn"}) {
        GameObject* b = booted->game().Find(std::string("Scene_Story/StoryCamera/ObjectRoot/Illust/EndIllustObj/Btns/") + button);
        ASSERT_NE(b, nullptr) << button;
        const Rect r = b->GetComponent<Sprite>()->WorldRect();
        EXPECT_GE(r.y, -640) << button;
        EXPECT_LE(r.y + r.h, -640 + 140) << button;
    }
    illust->OnGoWaitRoomBtn();
    // Past the last page the story ends: no panel is due, so it goes back at once, the end
    // picture staying without its buttons until it has.
    EXPECT_TRUE(Player().isAllStoryObjEnd);
    EXPECT_TRUE(illust->gameObject()->activeSelf());
    EXPECT_FALSE(illust->btnGrid->gameObject()->activeSelf());
    EXPECT_TRUE(BackInWaitRoom());
}

}  // namespace
}  // namespace hl::test
