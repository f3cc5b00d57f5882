// GirlObjectUnit: the heroine's figure: a normal look of four parts chosen per part from the
// series, or a couple or special look drawn as one outfit picture, with arms, decorations
// and couple objects that follow the pose she takes beside a boy; in her school-age group
// only a school face.
//
// Rules: every redraw reads the look state again; the figure keeps only the kind and pose
// it drew. A redraw outside a couple look ends any couple (EVENT_SELECT_COUPLE_BOY with
// Undefine). Handlers live while the figure is switched on.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/looks/CharacterObjectController.h"
#include "game/looks/EmotionMark.h"

namespace hl {

struct GirlNormalLookInfo;

class GirlObjectUnit : public ComponentT<GirlObjectUnit, CharacterObjectController> {
public:
    using eGirlLookType = CommonDefine::eGirlLookType;
    using eCouplePoseType = CommonDefine::eCouplePoseType;
    using eOldType = CommonDefine::eOldType;

    enum class eGirlParts {
        NormalArm = 0, NormalArm_Cloth = 1, CoupleArm = 2, SetLook = 3, MainHair = 4, BackHair = 5, Top = 6,
        TopPart = 7, Bottom = 8, BottomPart = 9, Acc = 10, Face = 11, Highschool_Face = 12, Undefine = 13
    };
    enum class eLookGroupType { NormalItemGroup = 0, SetItemGroup = 1 };
    enum class eIndividualPartsObjType { NormalPoseArm = 0, CouplePoseArm = 1 };
    enum class eCoupleObj { ShoulderCouple = 0 };

    std::array<Ref<GameObject>, 2> oldTypeObjectArr;  // by eOldType
    std::vector<eCouplePoseType> couplePoseTypeArr;
    std::vector<eGirlLookType> setItemTypeArr;
    std::array<Ref<Sprite>, 13> girlPartArr;  // by eGirlParts
    std::array<Ref<GameObject>, 2> lookGroupArr;
    std::array<Ref<GameObject>, 2> partsPoseType;
    Ref<GameObject> normalPartsDecoRoot;
    Ref<GameObject> setDecoRoot;
    std::array<Ref<GameObject>, 1> coupleObject;
    std::map<eGirlParts, Ref<GameObject>> decoObjList;
    std::vector<eCouplePoseType> objectPose;
    std::vector<eCouplePoseType> coupleArmPose;
    std::vector<std::string> m_CurGirlWearData;
    eGirlLookType m_CurLookType = eGirlLookType::NormalLook;
    eCouplePoseType m_CurCouplePoseType = eCouplePoseType::Normal;
    Ref<EmotionMarkController> emotionMarkCtrl;

    void SetChangeGirlPose(eGirlLookType _girlLookType, eCouplePoseType _girlPoseType, eOldType _oldType);
    void SaveNowLook(eGirlLookType _girlLookType, eCouplePoseType _girlPoseType);
    void SetEmotion(int _emotionNum);
    void SetHischoolPose(int _emotionNum);
    // Her face of an emotion, in her grown-up and her school-age group alike.
    static std::string FaceName(int _emotionNum) { return "g1_face_" + std::to_string(_emotionNum); }
    bool IsSetItem(eGirlLookType _lookType) const;
    bool IsCouplePose(eCouplePoseType _poseType) const;
    bool IsCoupleArmPose(eCouplePoseType _poseType) const;
    GameObject* GetDecoObj(const std::string& _decoName, GameObject* _parent) { return MakeDeco(_decoName, _parent); }
    Sprite* Part(eGirlParts part) const { return girlPartArr[static_cast<size_t>(part)].get(); }

    void EventChangeGirlPose(eGirlLookType _girlLookType, eCouplePoseType _girlPoseType);
    void EventSelectCoupleBoy(eCharacterType _boyType);
    void EventGirlWearItem();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawNormalLook();
    void DrawSetLook();
    void DrawPart(eGirlParts partSlot, eGirlParts mainSlot, const std::string& partName, const std::string& mainName,
                  const std::string& deco, BundleName bundle, bool shown = true);
    void DrawArm(const std::string& basicArm, const std::string& coupleArm);
    void SetCurPose(eCouplePoseType pose);
};

}  // namespace hl
