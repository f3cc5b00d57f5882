// TurtlActionController: the mascot's moods and its result animation.
#include "game/gacha/TurtlActionController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gacha/GotyaSceneManager.h"

namespace hl {

TurtlActionController::TurtlActionController() {
    RegisterMethod("EndAction", &TurtlActionController::EndAction);
    RegisterMethod("EndResultAction", &TurtlActionController::EndResultAction);
}

std::string TurtlActionController::AniName(eAniType _type) {
    static const char* const kNames[] = {"TurtleEmotion_0", "TurtleEmotion_1", "TurtleEmotion_2", "TurtleEmotion_3",
                                         "TurtleEmotion_4", "RaondomMaxCount", "ResutEggAni"};
    const int i = static_cast<int>(_type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

std::string TurtlActionController::EggSpriteName(eGotyaItemType _type) {
    return EGG_SPRITE + std::to_string(static_cast<int>(_type));
}

void TurtlActionController::EndAction() {
    Log::Info("TurtlActionController EndAction");
    GotyaSceneManager* scene = GotyaSceneManager::FindInstance();
    if (scene && scene->IsUseGotyaBtn()) PlayRandomAction();
}

void TurtlActionController::PlayRandomAction() {
    const int n = Engine::Current().random().Range(0, static_cast<int>(eAniType::RaondomMaxCount));
    Replay(static_cast<eAniType>(n));
}

void TurtlActionController::DoResultAction(const std::vector<eGotyaItemType>& _list) {
    if (_list.empty()) return;
    if (resultEggSprite) resultEggSprite->SetSpriteName(EggSpriteName(_list.front()));
    Replay(eAniType::ResutEggAni);
}

void TurtlActionController::EndResultAction() {
    EndAction();
    if (GotyaSceneManager* scene = GotyaSceneManager::FindInstance()) scene->DoShowResultEffect();
}

void TurtlActionController::Replay(eAniType _type) {
    if (!turAni) return;
    // Playing from the start already begins the state afresh; switching a shown mascot off and
    // on again would only rebuild the screen's draw plan every mood for the same picture.
    GameObject* obj = turAni->gameObject();
    if (!obj->activeSelf()) obj->SetActive(true);
    turAni->Play(AniName(_type), 0);
}

}  // namespace hl
