// NPCObjectUnit: side-character figures.
#include "game/looks/NPCObjectUnit.h"

#include "game/framework/vocabulary/SaveText.h"

namespace hl {

void NPCPoseUnit::SetPose(eOldType _oldType, CommonDefine::eCharacterType _characterType, int _emotionNum,
                          bool _isUseVariableEmotion) {
    if (isSingleTexture) return;
    const std::string emotion = std::to_string(_emotionNum);
    const eOldType age = _isUseVariableEmotion ? _oldType : eOldType::Default;
    const std::string name = emotionFileHeader.empty()
                                 ? SaveText::Format(EMOTION_HEADER, {EnumName(age), EnumName(_characterType), emotion})
                                 : SaveText::Format(emotionFileHeader, {emotion});
    if (!emotionSprite) return;
    const bool found = CharacterObjectController::LoadPicture(emotionSprite.get(), name, BundleTypes::BundleName::npc);
    CharacterObjectController::ShowSlot(emotionSprite.get(), found);
}

void NPCObjectUnit::ResetPose(eOldType _oldType) {
    for (size_t i = 0; i < poseArr.size(); ++i)
        if (poseArr[i]) poseArr[i]->gameObject()->SetActive(static_cast<int>(i) == EnumValue(_oldType));
}

void NPCObjectUnit::SetNPC(int _emotionNum, eOldType _oldType) {
    const int requested = EnumValue(_oldType);
    const bool present = requested >= 0 && requested < static_cast<int>(poseArr.size()) && poseArr[static_cast<size_t>(requested)];
    const eOldType age = present ? _oldType : eOldType::Default;
    ResetPose(age);
    if (NPCPoseUnit* pose = poseArr[static_cast<size_t>(EnumValue(age))].get())
        pose->SetPose(age, thisCharacterType, _emotionNum, isUseVariableEmotion);
}

}  // namespace hl
