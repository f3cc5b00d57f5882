// GameBase: the root object. It stands in the first scene, survives every scene load, and
// holds the one instance of each manager; everything reaches shared state through
// GameBase::Instance() and the manager field it needs.
//
// Rules: the manager fields are scene data of the first scene (components on the root object
// or below it) and never change; nothing holds a second copy of a manager. A field may be
// empty only in a test that builds a partial root. The root only holds them: each step that
// works on a manager (the first scene change, the game language, the top bar's start) is in
// the manager's own room, so nothing here includes a room that includes the root.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/root/Singleton.h"

namespace hl {

class RSceneManager;
class RBackManager;
class RPopupManager;
class RGoodsManager;
class TopBarManager;
class RBundleResourceLoadManager;
class DataManager;
class RPageEffectManager;
class PreLoadDataManager;
class RLayerManager;
class SoundManager;
class LoadingObject;
class RSDKManager;
class RConditionManager;
class CommonParticleManager;
class TimeCheckManager;

class GameBase : public Singleton<GameBase> {
public:
    Ref<RSceneManager> sceneManager;
    Ref<RBackManager> backManager;
    Ref<RPopupManager> popupManager;
    Ref<RGoodsManager> goodsManager;
    Ref<TopBarManager> topBarManager;
    Ref<RBundleResourceLoadManager> bundleManager;
    Ref<DataManager> dataManager;
    Ref<RPageEffectManager> pageEffectManager;
    Ref<PreLoadDataManager> preLoadDataManager;
    Ref<RLayerManager> layerManager;
    Ref<SoundManager> soundManager;
    Ref<LoadingObject> loadingObj;
    Ref<RSDKManager> SDKManager;
    Ref<RConditionManager> conditionManager;
    Ref<CommonParticleManager> commonParticleManager;
    Ref<TimeCheckManager> timeCheckManager;
    Ref<GameObject> testPop;
    // Its direct children are the open popups.
    Ref<GameObject> popupRoot;
    // The first scene sets it from the test-mode setting.
    bool isTestMode = true;
    // The start-up background, shown until the first scene change.
    Ref<GameObject> BGGroup;
    // The game language, a device language name ("English", "ChineseTraditional", ...); chosen
    // by the root's Global_Base when the root switches on.
    std::string m_Lang = "English";

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
