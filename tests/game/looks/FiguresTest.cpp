// The figures: each one's slots for a look, a pose, an age group and an emotion, missing
// pictures, the scripted look, and the nested chain of a couple look put on and taken off.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/vocabulary/EventManager.h"
#include "tests/game/looks/FigureTestSupport.h"

namespace hl::test {
namespace {

using eCharacterType = CommonDefine::eCharacterType;
using eBoyLookType = CommonDefine::eBoyLookType;
using eBoyPoseType = CommonDefine::eBoyPoseType;
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using eOldType = CommonDefine::eOldType;
using S = CommonDefine::eGirlNormalLookType;
using P = CommonDefine::eNormalLookParts;

TEST_F(FigureTest, BoyDrawsHisSavedLookInEachPose) {
    auto* boy = Make<BoyObjectUnit>(eCharacterType::boy_2);
    ASSERT_TRUE(boy);
    const GameObject* o = boy->gameObject();
    boy->SetPose(eBoyPoseType::Pose_0, false);
    EXPECT_TRUE(Shown(o, "Default/Pose_0"));
    EXPECT_FALSE(Shown(o, "Default/Pose_1"));
    EXPECT_EQ(Picture(o, "Default/Pose_0/Top"), "b2_top_1.png");
    EXPECT_EQ(Picture(o, "Default/Pose_0/Hair"), "b2_hair_1.png");
    EXPECT_EQ(Picture(o, "Default/Pose_0/Bottom"), "b2_bottom_1.png");
    EXPECT_TRUE(Shown(o, "Default/Pose_0/DefaultAcc"));
    EXPECT_FALSE(Shown(o, "Default/Pose_0/SpinOffAcc"));  // never worn

    // The spin-off accessory look hides the default accessories and, once worn, shows his.
    EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(eCharacterType::boy_2, true);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_2, eBoyLookType::SpinOffLook, 0);
    EXPECT_EQ(Stored("LookType_boy_2"), "SpinOffLook");
    EXPECT_FALSE(Shown(o, "Default/Pose_0/DefaultAcc"));
    EXPECT_TRUE(Shown(o, "Default/Pose_0/BareNeck"));
    EXPECT_TRUE(Shown(o, "Default/Pose_0/SpinOffAcc"));
    EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(eCharacterType::boy_2, false);
    EXPECT_FALSE(Shown(o, "Default/Pose_0/SpinOffAcc"));

    // The special look brings its decoration; the couple pose moves him beside her.
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_2, eBoyLookType::SpecialLook, 0);
    EXPECT_EQ(Picture(o, "Default/Pose_0/Top"), "b2_top_3.png");
    EXPECT_EQ(boy->decoPrefabRoot->childCount(), 1u);
    boy->SetPose(eBoyPoseType::Pose_Couple, true);
    EXPECT_FLOAT_EQ(o->localPosition.x, boy->couplePosition_X);
    EXPECT_TRUE(Shown(o, "Default/Pose_Couple"));
    EXPECT_EQ(Picture(o, "Default/Pose_Couple/Top"), "b2_top_3.png");

    // The default pose reads no look file: template pictures, and the decoration stays.
    boy->SetPose(eBoyPoseType::DefaultPose, false);
    w.game->RunFrames(1);
    EXPECT_TRUE(Shown(o, "Default/DefaultPose"));
    EXPECT_EQ(Picture(o, "Default/DefaultPose/Top"), "b2_top_1.png");
    EXPECT_EQ(boy->decoPrefabRoot->childCount(), 1u);
}

TEST_F(FigureTest, BoyFacesMarksAndSchoolGroup) {
    auto* boy = Make<BoyObjectUnit>(eCharacterType::boy_3);
    const GameObject* o = boy->gameObject();
    boy->SetPose(eBoyPoseType::Pose_0, false);
    boy->SetEmotion(2);
    EXPECT_EQ(Picture(o, "Default/Pose_0/Face"), "b3_face_2.png");
    EXPECT_FALSE(Shown(o, "Default/EmotionMarks/Mark_0"));
    EXPECT_TRUE(Shown(o, "Default/EmotionMarks/Mark_1"));
    EXPECT_TRUE(Shown(o, "Default/EmotionMarks/Mark_2"));
    // A missing face keeps the last one shown; the marks follow the number.
    boy->SetEmotion(3);
    EXPECT_EQ(Picture(o, "Default/Pose_0/Face"), "b3_face_2.png");
    EXPECT_TRUE(Shown(o, "Default/Pose_0/Face"));
    EXPECT_TRUE(Shown(o, "Default/EmotionMarks/Mark_3"));
    EXPECT_EQ(log().Count("Bundle Resource is Null! : character_boy_3 / b3_face_3"), 1);
    // The special pose has no face slot: face and marks stay as they were.
    boy->SetPose(eBoyPoseType::SpecialPose, false);
    boy->SetEmotion(1);
    EXPECT_TRUE(Shown(o, "Default/EmotionMarks/Mark_3"));
    EXPECT_FALSE(Shown(o, "Default/EmotionMarks/Mark_0"));

    boy->SetOldGroup(eOldType::SchoolLook);
    boy->SetHighSchool(eBoyPoseType::Pose_0, 1);
    EXPECT_FALSE(Shown(o, "Default"));
    EXPECT_EQ(Picture(o, "School/Pose_0/Face"), "high_b3_face_1.png");
    EXPECT_TRUE(Shown(o, "School/Pose_0/Face"));
    EXPECT_FALSE(Shown(o, "School/Pose_1"));
    boy->SetHighSchool(eBoyPoseType::Pose_0, 2);  // no such school face: hidden
    EXPECT_FALSE(Shown(o, "School/Pose_0/Face"));
}

// Posed without an emotion (the date invitation, the album's hint), every pose shows the calm
// face, not the bare head under his hair.
TEST_F(FigureTest, BoyPosedWithoutAnEmotionShowsTheCalmFaceInEveryPose) {
    for (eBoyPoseType pose : {eBoyPoseType::Pose_0, eBoyPoseType::Pose_1, eBoyPoseType::Pose_2, eBoyPoseType::Pose_Couple,
                              eBoyPoseType::Pose_WholeBody, eBoyPoseType::DefaultPose}) {
        auto* boy = Make<BoyObjectUnit>(eCharacterType::boy_3);
        ASSERT_TRUE(boy);
        boy->SetPose(pose, false);
        const std::string face = "Default/" + std::string(EnumName(pose)) + "/Face";
        EXPECT_TRUE(Shown(boy->gameObject(), face)) << face;
        EXPECT_EQ(Picture(boy->gameObject(), face), "b3_face_0.png") << face;
    }
}

TEST_F(FigureTest, BoyScarBandAndDefaultAccessoryFollowThePoseByPosition) {
    auto* boy = Make<BoyObjectUnit>(eCharacterType::boy_1);
    const GameObject* o = boy->gameObject();
    boy->SetPose(eBoyPoseType::Pose_1, false);
    EXPECT_FALSE(Shown(o, "Default/Pose_1/Scar"));
    boy->SetScarObject(true, false);
    EXPECT_TRUE(Shown(o, "Default/Pose_1/Scar"));
    EXPECT_FALSE(Shown(o, "Default/Pose_1/Band"));
    boy->SetBoyDefaultAcc(false);  // the state asked for is not the template's
    EXPECT_FALSE(Shown(o, "Default/Pose_1/DefaultAcc"));
    EXPECT_TRUE(Shown(o, "Default/Pose_1/BareNeck"));
    boy->SetBoyDefaultAcc(true);
    EXPECT_TRUE(Shown(o, "Default/Pose_1/DefaultAcc"));
}

TEST_F(FigureTest, BoyLeavesAMissingLookOrPictureAsItWas) {
    auto* boy = Make<BoyObjectUnit>(eCharacterType::boy_6);
    const GameObject* o = boy->gameObject();
    boy->SetPose(eBoyPoseType::Pose_0, false);
    boy->SetBoyLook(eCharacterType::boy_6, eBoyLookType::CoupleLook, 7, true);
    EXPECT_EQ(log().Count("No look CoupleLook 7 in pose Pose_0 for boy_6"), 1);
    EXPECT_EQ(Picture(o, "Default/Pose_0/Top"), "b6_top_1.png");
    // Special look 1 names a top the bundle lacks: that slot keeps its picture.
    boy->SetBoyLook(eCharacterType::boy_6, eBoyLookType::SpecialLook, 1, true);
    EXPECT_EQ(log().Count("Bundle Resource is Null! : character_boy_6 / b6_top_9"), 1);
    EXPECT_EQ(Picture(o, "Default/Pose_0/Top"), "b6_top_1.png");
    EXPECT_EQ(Picture(o, "Default/Pose_0/Bottom"), "b6_bottom_2.png");
    // A bad saved look kind draws the default look.
    data->SaveCurData("LookType_boy_6", "Tuxedo");
    boy->SetPose(eBoyPoseType::Pose_0, false);
    EXPECT_EQ(Picture(o, "Default/Pose_0/Bottom"), "b6_bottom_1.png");
}

TEST_F(FigureTest, ScriptedLookIsDrawnWithoutBeingSaved) {
    auto* boy = Make<BoyObjectUnit>(eCharacterType::boy_4);
    const GameObject* o = boy->gameObject();
    boy->SetChangeLookForce(eCharacterType::boy_4, 0, true, 0, eBoyPoseType::Pose_0);
    EXPECT_EQ(boy->m_CurPoseType(), eBoyPoseType::Pose_WholeBody);
    EXPECT_EQ(Picture(o, "Default/Pose_WholeBody/Top"), "b4_top_4.png");
    EXPECT_EQ(Picture(o, "Default/Pose_WholeBody/Face"), "b4_face_1.png");
    EXPECT_TRUE(Shown(o, "Default/Pose_WholeBody/SpinOffAcc"));  // never bought, shown anyway
    EXPECT_EQ(Stored("LookType_boy_4"), "absent");
    // The second entry gives its kind in quotes and uses the caller's pose.
    boy->SetChangeLookForce(eCharacterType::boy_4, 1, false, 2, eBoyPoseType::Pose_2);
    EXPECT_EQ(Picture(o, "Default/Pose_2/Top"), "b4_top_2.png");
    EXPECT_FALSE(Shown(o, "Default/Pose_2/SpinOffAcc"));
    EXPECT_EQ(Stored("LookType_boy_4"), "absent");
}

TEST_F(FigureTest, HeroineDrawsHerNormalLookPartByPart) {
    auto* girl = Make<GirlObjectUnit>(eCharacterType::girl);
    const GameObject* o = girl->gameObject();
    girl->SetChangeGirlPose(eGirlLookType::NowLook, eCouplePoseType::NowPose, eOldType::Default);
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/MainHair"), "g_hair_basic.png");
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/BackHair"), "g_hairpart_basic.png");
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/Top"), "g_top_basic.png");
    EXPECT_FALSE(Shown(o, "Default/NormalItemGroup/TopPart"));
    EXPECT_FALSE(Shown(o, "Default/NormalItemGroup/Acc"));  // Basic has no accessory picture
    EXPECT_EQ(Picture(o, "Default/NormalPoseArm/NormalArm_Cloth"), "g_arm_basic.png");
    EXPECT_FALSE(Shown(o, "Default/SetItemGroup"));

    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Spring, P::Set, true);
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/MainHair"), "g_hair_spring.png");
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/Acc"), "g_acc_spring.png");
    EXPECT_EQ(girl->normalPartsDecoRoot->childCount(), 1u);  // the Spring ribbon
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Summer, P::Hair, true);
    EXPECT_FALSE(Shown(o, "Default/NormalItemGroup/BackHair"));
    w.game->RunFrames(1);
    EXPECT_EQ(girl->normalPartsDecoRoot->childCount(), 0u);
    // The Fairy top is not in the bundle: the slot keeps the Spring top.
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Fairy, P::Top, true);
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/Top"), "g_top_spring.png");
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/TopPart"), "g_toppart_fairy.png");
    EXPECT_EQ(log().Count("Bundle Resource is Null! : girl_top / g_top_fairy"), 1);

    girl->SetEmotion(1);
    EXPECT_EQ(Picture(o, "Default/Face"), "g1_face_1.png");
    EXPECT_TRUE(Shown(o, "Default/EmotionMarks/Mark_0"));
    girl->SetChangeGirlPose(eGirlLookType::NormalLook, eCouplePoseType::Normal, eOldType::SchoolLook);
    EXPECT_FALSE(Shown(o, "Default"));
    EXPECT_TRUE(Shown(o, "School"));
    girl->SetHischoolPose(1);
    EXPECT_TRUE(Shown(o, "School/Highschool_Face"));
    girl->SetHischoolPose(2);  // not in the bundle: hidden
    EXPECT_FALSE(Shown(o, "School/Highschool_Face"));
}

TEST_F(FigureTest, HeroineSetLooksAndTheCoupleLookLeftWithoutABoy) {
    auto* girl = Make<GirlObjectUnit>(eCharacterType::girl);
    const GameObject* o = girl->gameObject();
    looks->SaveGirlSpecialLook(CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_1);
    girl->SetChangeGirlPose(eGirlLookType::SpecialLook, eCouplePoseType::Normal, eOldType::Default);
    EXPECT_EQ(Stored("GirlLookType"), "SpecialLook");
    EXPECT_TRUE(Shown(o, "Default/SetItemGroup"));
    EXPECT_FALSE(Shown(o, "Default/NormalItemGroup"));
    EXPECT_EQ(Picture(o, "Default/SetItemGroup/SetLook"), "g_set_special_1.png");
    EXPECT_EQ(girl->setDecoRoot->childCount(), 1u);

    // Saved in a couple look with no couple boy: back to the outfit put aside.
    data->SaveCurData("GirlLookType", "CoupleLook");
    data->SaveCurData("GirlPrevWearLookIndexList", "4,4,4,4,4");
    girl->m_CurLookType = eGirlLookType::CoupleLook;
    girl->SetChangeGirlPose(eGirlLookType::NowLook, eCouplePoseType::Normal, eOldType::Default);
    EXPECT_EQ(Stored("GirlLookType"), "NormalLook");
    EXPECT_EQ(Stored("GirlWearLookIndexList"), "4,4,4,4,4");
    EXPECT_EQ(Stored("GirlCoupleLookIndex"), "13");
    EXPECT_EQ(Picture(o, "Default/NormalItemGroup/Top"), "g_top_fall.png");
    EXPECT_TRUE(Shown(o, "Default/NormalItemGroup"));

    // Switched off and on: one subscription of each handler.
    const size_t before = EventManager::EVENT_CHANGE_GIRL_POSE.Count();
    girl->gameObject()->SetActive(false);
    girl->gameObject()->SetActive(true);
    EXPECT_EQ(EventManager::EVENT_CHANGE_GIRL_POSE.Count(), before);
}

// The opaque part of a shown picture of a figure, in the figure's own units (y up).
struct Opaque {
    std::string name;
    float left, bottom, right, top;
    bool Touches(const Opaque& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
};

// Every shown picture below o; decorations are props beside the figure and left out.
void CollectOpaque(const GameObject* o, Vec2 at, Vec2 scale, std::vector<Opaque>& out) {
    if (!o->activeSelf() || o->name == "PartsDeco" || o->name == "SetDeco") return;
    at = at + o->localPosition * scale;
    scale = scale * o->localScale;
    const Sprite* s = o->GetComponent<Sprite>();
    if (PicturePtr picture = s ? s->picture() : nullptr) {
        const Image& image = picture->image();
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y)[3] > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        const float w = s->width() * scale.x, h = s->height() * scale.y;
        const float left = at.x - w / 2, top = at.y + h / 2, px = w / image.width, py = h / image.height;
        if (x1 >= 0) out.push_back({o->name, left + x0 * px, top - (y1 + 1) * py, left + (x1 + 1) * px, top - y0 * py});
    }
    for (const auto& child : o->children()) CollectOpaque(child.get(), at, scale, out);
}

// Checks that the shown pictures make one standing person: every piece reaches every other
// through pieces it overlaps, all inside the figure frame, together a whole person's height.
[[nodiscard]] bool ExpectOnePerson(const GameObject* figure, const char* look) {
    return PassedSteps([&] {
        SCOPED_TRACE(look);
        std::vector<Opaque> pieces;
        for (const auto& child : figure->children()) CollectOpaque(child.get(), {}, {1, 1}, pieces);
        ASSERT_GE(pieces.size(), 2u);
        std::vector<bool> reached(pieces.size(), false);
        std::vector<size_t> next{0};
        reached[0] = true;
        while (!next.empty()) {
            const size_t at = next.back();
            next.pop_back();
            for (size_t i = 0; i < pieces.size(); ++i)
                if (!reached[i] && pieces[at].Touches(pieces[i])) reached[i] = true, next.push_back(i);
        }
        float low = 1e9f, high = -1e9f;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Opaque& p = pieces[i];
            EXPECT_TRUE(reached[i]) << p.name << " stands apart";
            EXPECT_TRUE(p.left >= -300 && p.right <= 300 && p.bottom >= -550 && p.top <= 550) << p.name;
            low = std::min(low, p.bottom), high = std::max(high, p.top);
        }
        EXPECT_GT(high - low, 900) << "not a whole person's height";
    });
}

TEST_F(FigureTest, HeroinesPiecesMakeOneStandingPersonInEveryLook) {
    auto* girl = Make<GirlObjectUnit>(eCharacterType::girl);
    const GameObject* o = girl->gameObject();
    girl->SetChangeGirlPose(eGirlLookType::NowLook, eCouplePoseType::NowPose, eOldType::Default);
    girl->SetEmotion(1);
    ASSERT_TRUE(ExpectOnePerson(o, "Basic"));
    EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(S::Premium, P::Set, true);
    ASSERT_TRUE(ExpectOnePerson(o, "Premium"));
    looks->SaveGirlSpecialLook(CommonDefine::eGirlSpecialLookType::SPECIAL_LOOK_1);
    girl->SetChangeGirlPose(eGirlLookType::SpecialLook, eCouplePoseType::Normal, eOldType::Default);
    ASSERT_TRUE(ExpectOnePerson(o, "special look"));
    girl->SetChangeGirlPose(eGirlLookType::NormalLook, eCouplePoseType::Normal, eOldType::SchoolLook);
    girl->SetHischoolPose(1);
    ASSERT_TRUE(ExpectOnePerson(o, "school days"));
    EXPECT_TRUE(Shown(o, "School/Uniform"));
}

TEST_F(FigureTest, OneCouplePutOnAndTakenOffRunsItsNestedChainInOrder) {
    auto* girl = Make<GirlObjectUnit>(eCharacterType::girl);
    auto* boy1 = Make<BoyObjectUnit>(eCharacterType::boy_1);
    auto* boy2 = Make<BoyObjectUnit>(eCharacterType::boy_2);
    boy1->SetPose(eBoyPoseType::Pose_0, false);
    boy2->SetPose(eBoyPoseType::Pose_0, false);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_2, eBoyLookType::SpinOffLook, 1);
    girl->SetChangeGirlPose(eGirlLookType::NowLook, eCouplePoseType::NowPose, eOldType::Default);
    std::vector<std::string> chain;
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, 1, [&](eCharacterType b, eBoyLookType k, int i) {
        chain.push_back("look " + std::string(EnumName(b)) + " " + std::string(EnumName(k)) + " " + std::to_string(i) +
                        " saved " + Stored("LookType_" + std::string(EnumName(b))));
    });
    EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, 2, [&](eCharacterType b) {
        chain.push_back("couple " + std::string(EnumName(b)) + " saved " + Stored("CoupleLookBoyType"));
    });

    // Put on, as the couple looks do it.
    EventManager::EVENT_SELECT_COUPLE_BOY.Raise(eCharacterType::boy_1);
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_1, eBoyLookType::CoupleLook, 1);
    looks->SaveGirlCoupleLook(CommonDefine::eGirlCoupleLookType::boy_1_1);
    EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::CoupleLook, eCouplePoseType::ShoulderCouple);
    // This listener subscribed last, so a nested raise reaches it before the raise around it:
    // boy_2's figure put his last non-couple look back on inside the couple event.
    EXPECT_EQ(chain, (std::vector<std::string>{
                         "look boy_2 SpinOffLook 1 saved SpinOffLook",
                         "couple boy_1 saved boy_1",
                         "look boy_1 CoupleLook 1 saved CoupleLook",
                     }));
    const GameObject* g = girl->gameObject();
    EXPECT_EQ(Picture(g, "Default/SetItemGroup/SetLook"), "g_set_couple_1_1.png");
    EXPECT_EQ(girl->setDecoRoot->childCount(), 1u);  // the couple pose's heart
    EXPECT_TRUE(Shown(g, "Default/ShoulderCouple"));
    EXPECT_TRUE(Shown(g, "Default/CouplePoseArm"));
    EXPECT_EQ(Picture(g, "Default/CouplePoseArm/CoupleArm"), "g_arm_couple.png");
    EXPECT_EQ(Picture(boy1->gameObject(), "Default/Pose_0/Top"), "b1_top_3.png");
    EXPECT_EQ(Picture(boy2->gameObject(), "Default/Pose_0/Top"), "b2_top_4.png");

    // Off: boy_1 takes a spin-off look, which ends the couple before it is saved.
    chain.clear();
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(eCharacterType::boy_1, eBoyLookType::SpinOffLook, 1);
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, 1);
    EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, 2);
    // The model ends the couple; the heroine's handler restores her outfit and redraws, which
    // ends it once more inside; each time both boys' figures put their last non-couple looks
    // back on; the outer call's own write comes last.
    EXPECT_EQ(chain, (std::vector<std::string>{
                         "look boy_1 DefaultLook 0 saved DefaultLook",
                         "look boy_2 SpinOffLook 1 saved SpinOffLook",
                         "couple Undefine saved Undefine",
                         "look boy_1 DefaultLook 0 saved DefaultLook",
                         "look boy_2 SpinOffLook 1 saved SpinOffLook",
                         "couple Undefine saved Undefine",
                         "look boy_1 SpinOffLook 1 saved SpinOffLook",
                     }));
    EXPECT_EQ(Stored("LookType_boy_1"), "SpinOffLook");
    EXPECT_EQ(Stored("GirlLookType"), "NormalLook");
    EXPECT_EQ(Stored("GirlCoupleLookIndex"), "13");
    EXPECT_EQ(Stored("CoupleLookBoyType"), "Undefine");
    EXPECT_TRUE(Shown(g, "Default/NormalItemGroup"));
    EXPECT_FALSE(Shown(g, "Default/SetItemGroup"));
    EXPECT_EQ(Picture(boy1->gameObject(), "Default/Pose_0/Top"), "b1_top_4.png");
}

TEST_F(FigureTest, SideCharactersByAgeGroupEmotionAndTemplate) {
    struct Case {
        eCharacterType npc;
        int emotion;
        eOldType age;
        const char* shownPose;
        const char* picture;  // empty: the face is hidden
    };
    const Case cases[] = {
        {eCharacterType::npc_3, 2, eOldType::Default, "Default", "Emotion_Default_npc_3_2.png"},
        {eCharacterType::npc_3, 1, eOldType::SchoolLook, "SchoolLook", "Emotion_SchoolLook_npc_3_1.png"},
        {eCharacterType::npc_7, 2, eOldType::SchoolLook, "Default", "Emotion_Default_npc_7_2.png"},  // grown-up only
        {eCharacterType::npc_8, 1, eOldType::SchoolLook, "SchoolLook", "Emotion_Default_npc_8_1.png"},  // fixed age
        {eCharacterType::npc_9, 2, eOldType::Default, "Default", "npc_9_face.png"},  // one picture whatever the face
        {eCharacterType::npc_6, 1, eOldType::Default, "Default", "npc6_face_1.png"},  // its own name pattern
        {eCharacterType::npc_5, 2, eOldType::Default, "Default", ""},                 // not in the bundle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.npc)) + " " + std::to_string(c.emotion));
        auto* npc = Make<NPCObjectUnit>(c.npc);
        ASSERT_TRUE(npc);
        w.game->RunFrames(1);  // template pictures load when switched on
        npc->SetNPC(c.emotion, c.age);
        const GameObject* o = npc->gameObject();
        const std::string other = std::string(c.shownPose) == "Default" ? "SchoolLook" : "Default";
        EXPECT_TRUE(Shown(o, c.shownPose));
        EXPECT_FALSE(Shown(o, other));
        const std::string face = std::string(c.shownPose) + "/Face";
        if (*c.picture) {
            EXPECT_TRUE(Shown(o, face));
            EXPECT_EQ(Picture(o, face), c.picture);
        } else {
            EXPECT_FALSE(Shown(o, face));
        }
    }
}

TEST_F(FigureTest, EmotionMarksShowTheirNumberAndAllGoOff) {
    GameObject* root = stage->CreateChild("Marks");
    auto* ctrl = root->AddComponent<EmotionMarkController>();
    for (int index : {1, 3, 3, -1}) {
        auto* mark = root->CreateChild("Mark")->AddComponent<EmotionMarkUnit>();
        mark->m_markEmotionIndex = index;
        ctrl->emotionMarkArr.push_back(mark);
    }
    ctrl->SetEmotionMark(3);
    std::vector<bool> shown;
    for (auto& m : ctrl->emotionMarkArr) shown.push_back(m->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    ctrl->emotionMarkArr[3]->gameObject()->SetActive(true);
    ctrl->DoEmotionMarkOff();
    for (auto& m : ctrl->emotionMarkArr) EXPECT_FALSE(m->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

TEST_F(FigureTest, TheModelHandsOutTheScenesFiguresElseTheTemplates) {
    using eCharacterType = CommonDefine::eCharacterType;
    const BoyObjectUnit* boy = looks->GetBoyObjectUnit(eCharacterType::boy_3);
    ASSERT_TRUE(boy);
    EXPECT_EQ(boy->thisCharacterType, eCharacterType::boy_3);
    EXPECT_EQ(boy->resourceBundleName, "character_boy_3");
    ASSERT_TRUE(looks->GetGirlUnit());
    EXPECT_EQ(looks->GetGirlUnit()->thisCharacterType, eCharacterType::girl);
    const NPCObjectUnit* npc = looks->GetNPCUnit(eCharacterType::npc_7);
    ASSERT_TRUE(npc);
    EXPECT_FALSE(npc->poseArr[0]);  // grown-up only
    EXPECT_FALSE(looks->GetNPCUnit(eCharacterType::Undefine));
    // A figure object of the scene takes the place of the template.
    GameObject* own = MakeFigure(eCharacterType::boy_5, stage);
    looks->boyObjectUnitList[2] = own;
    EXPECT_EQ(looks->GetBoyObjectUnit(eCharacterType::boy_3), own->GetComponent<BoyObjectUnit>());
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A shown picture of a figure placed in the figure's own units (y up).
struct Placed {
    const Image* image = nullptr;
    float left = 0, top = 0, px = 1, py = 1, width = 0, height = 0;
    bool OpaqueAt(float x, float y) const {
        const int ix = static_cast<int>((x - left) / px), iy = static_cast<int>((top - y) / py);
        return ix >= 0 && iy >= 0 && ix < image->width && iy < image->height && image->At(ix, iy)[3] > 0;
    }
};

// The picture on the slot at `path`, placed through every object from the figure down.
std::optional<Placed> PlacedPicture(const GameObject* figure, const std::string& path) {
    const GameObject* o = figure->Find(path);
    const Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    PicturePtr picture = s ? s->picture() : nullptr;
    if (!picture || !o->activeInHierarchy()) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* at = o; at && at != figure; at = at->parent()) chain.push_back(at);
    Vec2 at{}, scale{1, 1};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        at = at + (*it)->localPosition * scale;
        scale = scale * (*it)->localScale;
    }
    Placed p;
    p.image = &picture->image();
    p.width = s->width() * scale.x, p.height = s->height() * scale.y;
    p.left = at.x - p.width / 2, p.top = at.y + p.height / 2;
    p.px = p.width / p.image->width, p.py = p.height / p.image->height;
    return p;
}

// The share of the accessory's opaque pixels that lie on the body's pieces of the pose, or
// close by (a cap's brim, an earring's drop).
double ShareOnBody(const GameObject* figure, const Placed& acc, const std::string& pose) {
    std::vector<Placed> body;
    for (const char* slot : {"Top", "Bottom", "Face", "Hair"})
        if (auto p = PlacedPicture(figure, "Default/" + pose + "/" + slot)) body.push_back(*p);
    int on = 0, all = 0;
    for (int y = 0; y < acc.image->height; y += 2)
        for (int x = 0; x < acc.image->width; x += 2) {
            if (acc.image->At(x, y)[3] == 0) continue;
            const float fx = acc.left + (x + 0.5f) * acc.px, fy = acc.top - (y + 0.5f) * acc.py;
            ++all;
            const float r = 15;
            on += std::any_of(body.begin(), body.end(), [&](const Placed& b) {
                for (float dx : {-r, 0.0f, r})
                    for (float dy : {-r, 0.0f, r})
                        if (b.OpaqueAt(fx + dx, fy + dy)) return true;
                return false;
            });
        }
    return all ? static_cast<double>(on) / all : 0;
}

// Every boy's accessories (the spin-off one, the default one and the special look's pin) are
// pieces of his figure: whole-frame pictures over the frame's middle, worn on the body.
TEST_F(FigureTest, EveryBoysAccessoriesAreWornOnHisBody) {
    using B = CommonDefine::eCharacterType;
    using Pose = CommonDefine::eBoyPoseType;
    for (int b = EnumValue(B::boy_1); b <= EnumValue(B::boy_6); ++b) {
        const auto boy = static_cast<B>(b);
        const std::string n = std::to_string(b - EnumValue(B::boy_1) + 1);
        SCOPED_TRACE(EnumName(boy));
        auto* unit = Make<BoyObjectUnit>(boy);
        ASSERT_TRUE(unit);
        const GameObject* o = unit->gameObject();
        EventManager::EVENT_WEAR_SPINOFF_ACC.Raise(boy, true);
        unit->SetPose(Pose::Pose_0, false);
        w.game->RunFrames(1);
        const auto frame = PlacedPicture(o, "Default/Pose_0/Top");
        ASSERT_TRUE(frame);
        const struct {
            std::string slot, picture;
        } worn[] = {{"SpinOffAcc", "b" + n + "_acc_1.png"}, {"DefaultAcc", "b" + n + "_defacc_1.png"}};
        for (const auto& [slot, picture] : worn) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(Picture(o, "Default/Pose_0/" + slot), picture);
            const auto acc = PlacedPicture(o, "Default/Pose_0/" + slot);
            ASSERT_TRUE(acc);
            // The frame's size (not an icon's tile), its middle on the frame's middle.
            EXPECT_FLOAT_EQ(acc->width, 600);
            EXPECT_FLOAT_EQ(acc->height, 1100);
            EXPECT_FLOAT_EQ(acc->left, -300);
            EXPECT_FLOAT_EQ(acc->top, 550);
            EXPECT_GE(ShareOnBody(o, *acc, "Pose_0"), 0.9);
        }
        // The special look's pin, in the whole-body pose, at that pose's size.
        unit->SetPose(Pose::Pose_WholeBody, false);
        unit->SetBoyLook(boy, CommonDefine::eBoyLookType::SpecialLook, 0, true);
        w.game->RunFrames(1);
        ASSERT_EQ(unit->decoPrefabRoot->childCount(), 1u);
        const std::string pin = "Default/Deco/" + unit->decoPrefabRoot->GetChild(0)->name + "/Picture";
        EXPECT_EQ(Picture(o, pin), "deco_star.png");
        const auto star = PlacedPicture(o, pin);
        ASSERT_TRUE(star);
        EXPECT_FLOAT_EQ(star->height, 1100 * 0.8f);
        EXPECT_GE(ShareOnBody(o, *star, "Pose_WholeBody"), 0.9);
        unit->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace hl::test
