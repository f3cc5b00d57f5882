// BoyObjectUnit: a boy's layered figure: one pose object per body pose dressed from the
// boy-look file of his saved look, a face per emotion, decorations, the spin-off accessory,
// default accessories, scar and band, and the school-age group with faces of its own.
//
// Rules: the pose map is built the first time the figure is switched on; before that
// InitBoyPose does nothing. Each redraw reads the saved look and the look file again; a
// look or pose the file lacks leaves the figure as it was, with a log line. The figure
// saves nothing: the look rules save in their own handlers, which run first.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/looks/CharacterObjectController.h"
#include "game/looks/EmotionMark.h"

namespace hl {

// One pose entry of a look row of the boy-look file.
struct BoyLookObjectInfo {
    std::string HairSpriteName, TopSpriteName, BottomSpriteName;
    bool IsUseEmotionFace = false;
    std::string DecoPrefabObj;
    bool IsUseDefaultAccCloth = false;
};

class BoyPoseUnit : public ComponentT<BoyPoseUnit> {
public:
    using eBoyPoseType = CommonDefine::eBoyPoseType;
    using BundleName = BundleTypes::BundleName;

    eBoyPoseType thisPoseType = eBoyPoseType::Pose_0;
    Ref<Sprite> hairSprite, topPoseSprite, bottomSprite;
    Ref<Sprite> accSprite, scarSprite, bandSprite;  // optional
    Ref<GameObject> commonGroup;                    // optional
    std::vector<Ref<GameObject>> defaultAccObjs;
    std::vector<Ref<GameObject>> hideObjsByDefaultAcc;
    CommonDefine::eCharacterType m_ThisBoyType = CommonDefine::eCharacterType::Undefine;
    bool isActiveOnDefaultAccDefaultState = true;
    bool isUseCommonGroup = true;
    bool m_IsUseDefaultAccCloth = false;

    void InitPose(CommonDefine::eCharacterType _boyType, const BoyLookObjectInfo& _info, BundleName _bundle,
                  bool _isUseSpinOffAcc, bool _defaultAccState);
    void SetSprite(BundleName _bundle, Sprite* _slot, const std::string& _name);
    // A look file's picture name as a picture is named: without its quotes.
    static std::string PictureName(const std::string& _name);
    void SetDefaultObj(bool _state);
    void SetSpinOffAcc(bool _isUse, bool _isForce);
    bool IsWearSpinOffACC() const;
    void SetScar(bool _isScarOn, bool _isBandOn);

protected:
    void OnEnable() override { SetScar(false, false); }
};

class BoySchoolPoseUnit : public ComponentT<BoySchoolPoseUnit> {
public:
    Ref<Sprite> emotionSprite;
    std::string emotionHeader = "high_b{0}_face_{1}";
    void SetPose(CommonDefine::eCharacterType _boyType, int _emotionNum, BundleTypes::BundleName _bundle);
    std::string FaceName(CommonDefine::eCharacterType _boyType, int _emotionNum) const;
};

class BoySchoolUnit : public ComponentT<BoySchoolUnit> {
public:
    std::string emotionBundleType;
    // By eBoyPoseType value.
    std::vector<Ref<BoySchoolPoseUnit>> poseUnitArr;
    void InitBoyUnit(CommonDefine::eCharacterType _boyType, CommonDefine::eBoyPoseType _poseType, int _emotionNum);
    void SetPoseVisible(CommonDefine::eBoyPoseType _poseType);
};

class BoyObjectUnit : public ComponentT<BoyObjectUnit, CharacterObjectController> {
public:
    using eBoyPoseType = CommonDefine::eBoyPoseType;
    using eBoyLookType = CommonDefine::eBoyLookType;
    using eOldType = CommonDefine::eOldType;

    static constexpr const char* EMOTION_SPRITE_HEADER = "b{0}_face_{1}";
    static constexpr const char* CHARACTER_BUNDLE_HEADER = "character_{0}";
    static constexpr const char* DECO_PATH = "Prefab/CharacterPrefabs/CharacterDeco/{0}";
    static constexpr const char* LOOK_FILE_PATH = "JsonDatas/{3}/Boy{0}/{1}_{2}";
    static constexpr const char* FORCE_LOOK_PATH = "JsonDatas/{0}/PrologueData/BoyForceLookData";

    Ref<GameObject> decoPrefabRoot;
    CommonDefine::eCouplePoseType couplePoseType = CommonDefine::eCouplePoseType::Normal;
    std::vector<Ref<Sprite>> faceSprite;  // by eBoyPoseType value; an entry may be empty
    std::vector<Ref<BoyPoseUnit>> boyPoseUnitList;
    std::vector<eBoyLookType> useSpinOffAccType;
    std::map<eBoyPoseType, Ref<BoyPoseUnit>> m_PoseUnitDic;
    float couplePosition_X = 0;
    std::array<Ref<GameObject>, 2> oldGroupObjArr;  // by eOldType
    Ref<BoySchoolUnit> boySchoolUnit;
    Ref<EmotionMarkController> emotionMarkCtrl;

    eBoyPoseType m_CurPoseType() const { return m_CurPose; }
    void m_CurPoseType(eBoyPoseType _poseType) { m_CurPose = _poseType; }

    void SetPose(eBoyPoseType _poseType, bool _isCouple);
    void InitBoyPose();
    void SetPoseObjVisible();
    void SetLookBySaveData();
    void SetEmotion(int _emotionNum);
    // The face of a pose's slot, without the marks; false when the pose has no face slot.
    bool SetFace(eBoyPoseType _poseType, int _emotionNum);
    void SetOldGroup(eOldType _oldType);
    void SetHighSchool(eBoyPoseType _poseType, int _emotionNum);
    void SetScarObject(bool _isScarOn, bool _isBandOn);
    void SetBoyDefaultAcc(bool _isOn);
    void SetBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex, bool _isForce);
    void SetChangeLookForce(eCharacterType _characterType, int _LookIndex, bool _isUseDataPose, int _emotion,
                            eBoyPoseType _poseType);
    // One pose entry of the boy-look file; none for DefaultPose and SpecialPose, and none (with
    // a log line, unless told to be quiet) when the file lacks the look or the pose.
    static std::optional<BoyLookObjectInfo> GetBoyLookObjectInfo(eCharacterType _boyType, eBoyLookType _lookType,
                                                                 int _lookIndex, eBoyPoseType _poseType,
                                                                 bool _quiet = false);
    // The boy's number in picture names: boy_1 is 1.
    int BoyNumber() const { return EnumValue(thisCharacterType) + 1; }
    // The poses dressed from the boy-look file: all but DefaultPose and SpecialPose.
    static bool IsBodyPose(eBoyPoseType _poseType);
    // The face of an emotion, the same in every pose.
    static std::optional<BundlePictureName> FacePicture(eCharacterType _boyType, int _emotionNum);
    // The scripted look of "BoyForceLookData" at that index; none (with a log line) without one.
    struct ForcedLook {
        eBoyLookType kind;
        int index;
        bool spinOffAcc;
        std::string pose;  // its own pose and emotion, for a caller that takes them
        int emotion;
    };
    static std::optional<ForcedLook> GetForcedLook(eCharacterType _characterType, int _LookIndex, bool _quiet = false);
    // The pose units by their pose, as the figure finds them once switched on.
    BoyPoseUnit* PoseUnitOf(eBoyPoseType _poseType) const;

    void EventSelectBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex);
    void EventWearSpinOffAcc(eCharacterType _characterType, bool _isWear);
    void EventSelectCoupleBoy(eCharacterType _boyType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BoyPoseUnit* PoseAt(eBoyPoseType pose) const;
    BoyPoseUnit* CurrentPoseUnit() const;
    eBoyPoseType m_CurPose = eBoyPoseType::Pose_0;
};

}  // namespace hl
