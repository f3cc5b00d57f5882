// CommonDefine: the game-wide vocabulary. Member names are written into save keys, saved
// values, scene, table, picture and localization-key names, and parsed back, so a name never
// changes once data has been saved with it.
//
// Rules: every enumeration has a 32-bit signed value; values are those listed (most are the
// declaration positions). Lookups by name or value go through EnumNames.h and reject anything
// that is no member. This eWaitRoomPopType is not the wait room's own popup-slot list.
#pragma once
#include "game/framework/vocabulary/EnumNames.h"

namespace hl::CommonDefine {

// clang-format off
#define HL_ENUM_eGoodsType(X) X(Gold, 0) X(GotyaTicket, 1) X(AlbumKey, 2) X(BoyTicket, 3) \
    X(GOODS_MAXCOUNT, 4) X(Look, 5) X(LikePoint, 6) X(Undefine, 7)
// Undefine is 15 but not the last member: Scene_Permission is 16. A loop or range check that stops
// at Undefine leaves Scene_Permission out. TestScene also has no "Scene_" prefix, so a scene name
// can't be built by adding that prefix to a word.
#define HL_ENUM_eScene(X) X(Scene_Base, 0) X(Scene_Main, 1) X(Scene_ResourceDown, 2) X(Scene_WaitRoom, 3) \
    X(Scene_Story, 4) X(Scene_Gotya, 5) X(Scene_MiniStory, 6) X(Scene_Album, 7) X(Scene_SelectDate, 8) \
    X(Scene_HisRoom, 9) X(Scene_Record, 10) X(Scene_Prologue, 11) X(Scene_Intro, 12) X(Scene_BrandCover, 13) \
    X(TestScene, 14) X(Undefine, 15) X(Scene_Permission, 16)
#define HL_ENUM_eWaitRoomPopType(X) X(SpecialAttendance, 0) X(Attendance, 1) X(Undefine, 2)
// The same five words appear in eNormalLookParts under other numbers: Acc is 0 here and 1 there,
// Set is 4 here and 0 there. Convert between the two by name or by an explicit table; a numeric
// cast turns Acc into Set.
#define HL_ENUM_eClothItemType(X) X(Acc, 0) X(Hair, 1) X(Top, 2) X(Bottom, 3) X(Set, 4) X(Undefine, 5)
#define HL_ENUM_eCondition(X) X(Day, 0) X(AttendanceCount, 1) X(CurScene, 2) X(ShowCount, 3) X(OpenCount, 4) \
    X(Undefine, 5)
#define HL_ENUM_eFinalSaveData(X) X(FinalDate, 0) X(Undefine, 1)
// Value 2 loads whole objects; its name is never used as text.
#define HL_ENUM_eLoadResourceType(X) X(Sprite, 0) X(Sound, 1) X(WholeObject, 2) X(Undefine, 3)
// eScriptType has these two names as well, with the values 2 and 3 instead of 0 and 1, so a cast
// between them picks the wrong member.
#define HL_ENUM_eAlbumType(X) X(Album_Nineteen, 0) X(Album_Twenty, 1) X(Undefine, 2)
// BOY_MAXCOUNT takes the value 6 between the boys and the others, so boy_n is n - 1 while npc_n is
// n + 6: boy_3 is 2, npc_3 is 9. A loop from 0 to Undefine passes through BOY_MAXCOUNT, which is a
// count and no character.
#define HL_ENUM_eCharacterType(X) X(boy_1, 0) X(boy_2, 1) X(boy_3, 2) X(boy_4, 3) X(boy_5, 4) X(boy_6, 5) \
    X(BOY_MAXCOUNT, 6) X(npc_1, 7) X(npc_2, 8) X(npc_3, 9) X(npc_4, 10) X(npc_5, 11) X(npc_6, 12) \
    X(npc_7, 13) X(npc_8, 14) X(npc_9, 15) X(girl, 16) X(Undefine, 17)
#define HL_ENUM_eShowEffectType(X) X(OutToLeft, 0) X(OutToRight, 1) X(CenterSmallToBig, 2) X(CenterToLeft, 3) \
    X(CenterToRight, 4) X(LeftToOut, 5) X(RightToOut, 6) X(Left, 7) X(Center, 8) X(Right, 9) X(Undefine, 10)
// Undefine is 0 here, so a value-initialised variable reads as Undefine. In the other enumerations
// that have Undefine it is a higher number, and it must be set explicitly.
#define HL_ENUM_eFXSoundType(X) X(Undefine, 0)
// Normal is 0, which makes it the value of a zero-initialised variable; "nothing set" has to be
// stored as Undefine, 40.
#define HL_ENUM_eStoryObjectType(X) X(Normal, 0) X(Selection, 1) X(Selection_Date, 2) X(Answer, 3) \
    X(Message_Ring_Receive, 4) X(Message_Ring_Send, 5) X(Message_Me, 6) X(Message_Friend, 7) \
    X(Message_Script, 8) X(Calling_Ring, 9) X(Call, 10) X(StoryObjectCut, 11) X(MiniCut, 12) \
    X(ElevatorOpen, 13) X(ElevatorClose, 14) X(ClassDoorOpen, 15) X(ClassDoorClose, 16) X(Memory, 17) \
    X(Illust, 18) X(Illust_End, 19) X(Scar, 20) X(Band, 21) X(Shake, 22) X(Focus, 23) X(Camera, 24) \
    X(Message_Image_Me, 25) X(Message_Image_Friend, 26) X(Ah, 27) X(Competition, 28) X(Prologue, 29) \
    X(MentBox, 30) X(HeartScreenEffect, 31) X(BoySchoolLookWholeBody, 32) X(BoyIntroduceObj, 33) \
    X(Prologue_Nineteen, 34) X(StoryBubbleScript, 35) X(ForceChangeLookBoy, 36) X(PrologueEndObj, 37) \
    X(Illust_NoScript, 38) X(ForceChangeLookWholeBody, 39) X(Undefine, 40)
// The four date names repeat those of eDateType, shifted by 6: SpecialDate_1 is 8 here and 2
// there. Inserting a member before NormalDate_1 changes that distance, so going by name is the
// steadier way.
#define HL_ENUM_eScriptType(X) X(Episode, 0) X(Competition, 1) X(Album_Nineteen, 2) X(Album_Twenty, 3) \
    X(NormalEnding, 4) X(HappyEnding, 5) X(NormalDate_1, 6) X(NormalDate_2, 7) X(SpecialDate_1, 8) \
    X(SpecialDate_2, 9) X(Ending, 10) X(Prologue, 11) X(SpinOffStory, 12) X(Undefine, 13)
#define HL_ENUM_eStoryInfoType(X) X(EpisodeStoryInfo, 0) X(SpecialEpisodeStoryInfo, 1) X(Undefine, 2)
// No member has the value 0.
#define HL_ENUM_eGotyaItemType(X) X(DecoInterior, 1) X(DecoItem, 2) X(AlbumKey, 3) X(SpecialCloth, 4) \
    X(InviteTicket, 5) X(MAXCOUNT, 6) X(Undefine, 7)
// MAXCOUNT equals the number of real members before it, so a loop from 0 to below MAXCOUNT visits
// the four date types. EnumMemberCount gives 6, because it counts MAXCOUNT and Undefine too, and
// ParseEnum accepts both of those names as members.
#define HL_ENUM_eDateType(X) X(NormalDate_1, 0) X(NormalDate_2, 1) X(SpecialDate_1, 2) X(SpecialDate_2, 3) \
    X(MAXCOUNT, 4) X(Undefine, 5)
// There is neither MAXCOUNT nor Undefine here, so parsing "Undefine" gives an empty result and a
// caller needs another way to say "none".
#define HL_ENUM_eLookItemType(X) X(Unit, 0) X(Set, 1)
#define HL_ENUM_eNormalLookParts(X) X(Set, 0) X(Acc, 1) X(Hair, 2) X(Top, 3) X(Bottom, 4) X(MAXCOUNT, 5)
#define HL_ENUM_eCouplePoseType(X) X(Normal, 0) X(ArmCouple, 1) X(ShoulderCouple, 2) X(HandCouple, 3) \
    X(NowPose, 4) X(Undefine, 5)
// The seasons start at 2 here and at 0 in eEpisodeConcept: Summer is 3 here and 1 there.
#define HL_ENUM_eGirlNormalLookType(X) X(Basic, 0) X(Premium, 1) X(Spring, 2) X(Summer, 3) X(Fall, 4) \
    X(Winter, 5) X(Fairy, 6) X(MAXCOUNT, 7) X(Undefine, 8)
// Two looks for each boy, in boy order, so the value is 2 * (boy number - 1) + look index: boy_4_1
// is 2 * 3 + 1 = 7. A third look for one boy would break this pattern.
#define HL_ENUM_eGirlCoupleLookType(X) X(boy_1_0, 0) X(boy_1_1, 1) X(boy_2_0, 2) X(boy_2_1, 3) X(boy_3_0, 4) \
    X(boy_3_1, 5) X(boy_4_0, 6) X(boy_4_1, 7) X(boy_5_0, 8) X(boy_5_1, 9) X(boy_6_0, 10) X(boy_6_1, 11) \
    X(MAXCOUNT, 12) X(Undefine, 13)
#define HL_ENUM_eOldType(X) X(SchoolLook, 0) X(Default, 1) X(MAXCOUNT, 2) X(Undefine, 3)
#define HL_ENUM_eBoyPoseType(X) X(Pose_0, 0) X(Pose_1, 1) X(Pose_2, 2) X(Pose_Couple, 3) X(Pose_WholeBody, 4) \
    X(DefaultPose, 5) X(SpecialPose, 6) X(MAXCOUNT, 7) X(Undefine, 8)
#define HL_ENUM_eBoyLookType(X) X(DefaultLook, 0) X(CoupleLook, 1) X(SpinOffLook, 2) X(SpecialLook, 3) \
    X(MAXCOUNT, 4) X(Undefine, 5)
#define HL_ENUM_eSpinOffItemType(X) X(ACC, 0) X(Cloth, 1) X(Undefine, 2)
// CoupleLook is 1 here and in eBoyLookType, but SpecialLook is 2 here and 3 there, so the two look
// types can't be cast into each other.
#define HL_ENUM_eGirlLookType(X) X(NormalLook, 0) X(CoupleLook, 1) X(SpecialLook, 2) X(NowLook, 3) X(Undefine, 4)
#define HL_ENUM_eGirlSpecialLookType(X) X(SPECIAL_LOOK_0, 0) X(SPECIAL_LOOK_1, 1) X(MAXCOUNT, 2) X(Undefine, 3)
#define HL_ENUM_eActorType(X) X(boy, 0) X(girl, 1) X(npc, 2) X(MAXCOUNT, 3) X(Undefine, 4)
#define HL_ENUM_eSpecialRewardType(X) X(GirlLook, 0) X(BoyLook, 1) X(Episode, 2) X(Gotya, 3) X(NormalDate, 4) \
    X(SpecialDate, 5) X(Ending, 6) X(OfferWall, 7) X(MovAds, 8) X(ChargePopMovAds, 9) X(MAXCOUNT, 10) \
    X(Undefine, 11)
// boy_1 to boy_6 have the same numbers as in eCharacterType, but the match ends there: 6 is Normal
// here and BOY_MAXCOUNT there.
#define HL_ENUM_eEndingType(X) X(boy_1, 0) X(boy_2, 1) X(boy_3, 2) X(boy_4, 3) X(boy_5, 4) X(boy_6, 5) \
    X(Normal, 6) X(MAXCOUNT, 7) X(Undefine, 8)
#define HL_ENUM_eEpisodeConcept(X) X(Spring, 0) X(Summer, 1) X(Fall, 2) X(Winter, 3) X(MAXCOUNT, 4) X(Undefine, 5)
#define HL_ENUM_eSpinOffStoryType(X) X(Story_1, 0) X(Story_2, 1) X(MAXCOUNT, 2) X(Undefine, 3)
// These names begin in lower case and lookups are case-sensitive: "gold" is a member here, while
// eGoodsType knows only "Gold".
#define HL_ENUM_eChargeType(X) X(package, 0) X(gold, 1) X(gotya, 2) X(eventPage, 3) X(MAXCOUNT, 4) X(Undefine, 5)
#define HL_ENUM_eLoginType(X) X(CloudLogin, 0) X(Guest, 1) X(MAXCOUNT, 2) X(Undefine, 3)

// Every enumeration, in declaration order; F(name) is applied to each.
#define HL_COMMONDEFINE_ENUMS(F) F(eGoodsType) F(eScene) F(eWaitRoomPopType) F(eClothItemType) F(eCondition) \
    F(eFinalSaveData) F(eLoadResourceType) F(eAlbumType) F(eCharacterType) F(eShowEffectType) F(eFXSoundType) \
    F(eStoryObjectType) F(eScriptType) F(eStoryInfoType) F(eGotyaItemType) F(eDateType) F(eLookItemType) \
    F(eNormalLookParts) F(eCouplePoseType) F(eGirlNormalLookType) F(eGirlCoupleLookType) F(eOldType) \
    F(eBoyPoseType) F(eBoyLookType) F(eSpinOffItemType) F(eGirlLookType) F(eGirlSpecialLookType) F(eActorType) \
    F(eSpecialRewardType) F(eEndingType) F(eEpisodeConcept) F(eSpinOffStoryType) F(eChargeType) F(eLoginType)
// clang-format on

#define HL_COMMONDEFINE_DECLARE_(NAME) HL_DEFINE_ENUM(NAME, HL_ENUM_##NAME)
// Writes the enum types. A new enumeration needs both its HL_ENUM_ list and an entry in
// HL_COMMONDEFINE_ENUMS; with the list alone, no type is declared.
HL_COMMONDEFINE_ENUMS(HL_COMMONDEFINE_DECLARE_)
#undef HL_COMMONDEFINE_DECLARE_

// The six boys, boy_1 to boy_6.
inline constexpr eCharacterType kBoys[] = {eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_3,
                                           eCharacterType::boy_4, eCharacterType::boy_5, eCharacterType::boy_6};

}  // namespace hl::CommonDefine

namespace hl {
// The bare name is pasted onto HL_ENUM_ to find the list, while the type itself needs the
// CommonDefine:: qualifier, since this code stands in namespace hl, where EnumInfo must be
// specialised.
#define HL_COMMONDEFINE_INFO_(NAME) HL_ENUM_INFO(CommonDefine::NAME, HL_ENUM_##NAME)
// This second pass writes the name tables. Without it the types would exist, but EnumInfo would
// stay undefined for them and any name lookup would fail to compile.
HL_COMMONDEFINE_ENUMS(HL_COMMONDEFINE_INFO_)
#undef HL_COMMONDEFINE_INFO_
}  // namespace hl
