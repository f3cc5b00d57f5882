// NPCObjectUnit: side-character figures.
#include "game/looks/NPCObjectUnit.h"

#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// Shows one of a side character's age figures and puts the face for an emotion number on it.
// SetNPC settles the age through ShownAge first, so ResetPose and SetPose work on the same entry;
// SetPose then loads the picture whose name EmotionName builds.
std::string NPCPoseUnit::EmotionName(eOldType _oldType, CommonDefine::eCharacterType _characterType, int _emotionNum,
                                     bool _isUseVariableEmotion) const {
    const std::string emotion = std::to_string(_emotionNum);
    // With variable emotion off, SchoolLook asks for the same picture as Default.
    const eOldType age = _isUseVariableEmotion ? _oldType : eOldType::Default;
    return emotionFileHeader.empty() ? SaveText::Format(EMOTION_HEADER, {EnumName(age), EnumName(_characterType), emotion})
                                     : SaveText::Format(emotionFileHeader, {emotion});
}

void NPCPoseUnit::SetPose(eOldType _oldType, CommonDefine::eCharacterType _characterType, int _emotionNum,
                          bool _isUseVariableEmotion) {
    // A single-texture figure keeps its picture whatever emotion is asked.
    if (isSingleTexture) return;
    if (!emotionSprite) return;
    const bool found = CharacterObjectController::LoadPicture(
        emotionSprite.get(), EmotionName(_oldType, _characterType, _emotionNum, _isUseVariableEmotion),
        BundleTypes::BundleName::npc);
    CharacterObjectController::ShowSlot(emotionSprite.get(), found);
}

void NPCObjectUnit::ResetPose(eOldType _oldType) {
    for (size_t i = 0; i < poseArr.size(); ++i)
        if (poseArr[i]) poseArr[i]->gameObject()->SetActive(static_cast<int>(i) == EnumValue(_oldType));
}

NPCObjectUnit::eOldType NPCObjectUnit::ShownAge(eOldType _oldType) const {
    const int requested = EnumValue(_oldType);
    // An index below 0, an index of 2 or more and an empty entry count as missing; the range tests
    // must stay ahead of the array access.
    const bool present = requested >= 0 && requested < static_cast<int>(poseArr.size()) && poseArr[static_cast<size_t>(requested)];
    return present ? _oldType : eOldType::Default;
}

void NPCObjectUnit::SetNPC(int _emotionNum, eOldType _oldType) {
    const eOldType age = ShownAge(_oldType);
    ResetPose(age);
    // The Default entry may be empty too; then no figure shows.
    if (NPCPoseUnit* pose = poseArr[static_cast<size_t>(EnumValue(age))].get())
        pose->SetPose(age, thisCharacterType, _emotionNum, isUseVariableEmotion);
}

}  // namespace hl
