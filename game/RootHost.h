// RootHost: the root's answers to what the player models ask (PlayerDataHost): the sound
// manager, the popup manager, the scene manager, the localization table, the game language's
// folder, the product catalogue, the deadline rules and the table reader.
//
// Rules: it holds no state; every call finds the live root, and does nothing without one.
// The bonus like points come from the live story scene; outside it they are 0. Without a live
// catalogue a product's key is empty.
#pragma once
#include "game/playerdata/PlayerDataHost.h"

namespace hl {

class RootHost : public PlayerDataHost {
public:
    void PlaySFX(const std::string& audioId) override;
    void OpenCommonPopup(const CommonPopupRequest& request) override;
    void OpenPopupForce(RPopupController& popupTemplate) override;
    void ChangeScene(CommonDefine::eScene scene, bool unloadFirst) override;
    std::string Localize(const std::string& key) override;
    std::string LanguageFolder() override;
    std::string GetDataKeyByInAppKey(const std::string& productId) override;
    void SaveLimitedDay(const std::string& key, int days) override;
    std::vector<StoryInfo> LoadStoryInfoTable(const std::string& path) override;
    int GetCurScriptBatchLikePoint(CommonDefine::eScriptType type) override;
};

}  // namespace hl
