// NPCObjectUnit and NPCPoseUnit: a side character's figure, one pose object per age group,
// with a face picture per emotion out of the "npc" bundle.
#pragma once
#include <array>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/looks/CharacterObjectController.h"

namespace hl {

class NPCPoseUnit : public ComponentT<NPCPoseUnit> {
public:
    using eOldType = CommonDefine::eOldType;
    static constexpr const char* EMOTION_HEADER = "Emotion_{0}_{1}_{2}";

    // A template's own name pattern, {0} the emotion number; empty: EMOTION_HEADER.
    std::string emotionFileHeader;
    bool isSingleTexture = false;
    Ref<Sprite> emotionSprite;

    void SetPose(eOldType _oldType, CommonDefine::eCharacterType _characterType, int _emotionNum,
                 bool _isUseVariableEmotion);
    std::string EmotionName(eOldType _oldType, CommonDefine::eCharacterType _characterType, int _emotionNum,
                            bool _isUseVariableEmotion) const;
};

class NPCObjectUnit : public ComponentT<NPCObjectUnit, CharacterObjectController> {
public:
    using eOldType = CommonDefine::eOldType;

    // By eOldType: SchoolLook 0, Default 1; an entry may be empty.
    std::array<Ref<NPCPoseUnit>, 2> poseArr;
    bool isUseVariableEmotion = true;

    void SetNPC(int _emotionNum, eOldType _oldType);
    void ResetPose(eOldType _oldType);
    // The age group SetNPC shows for the one asked: that one when the figure has it, else Default.
    eOldType ShownAge(eOldType _oldType) const;
};

}  // namespace hl
