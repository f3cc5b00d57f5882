// PlayerDataHost: what the player models ask of the game around them (sound, the common
// popup, opening a popup at once, scene changes, localized texts, the language folder, the
// product catalogue, deadlines, the story list table, the story scene's bonus). The root
// implements it and registers it as an engine service; tests register a fake.
//
// Rules: Host() answers the registered one; without one, a host that does nothing and
// answers the key itself, "EN", an empty product key, the table reader's rows and 0.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "game/framework/screens/CommonPopupRequest.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class GameObject;
class RPopupController;

class PlayerDataHost {
public:
    virtual ~PlayerDataHost() = default;

    virtual void PlaySFX(const std::string& audioId) = 0;
    virtual void OpenCommonPopup(const CommonPopupRequest& request) = 0;
    // Opens a copy of the popup template at once, above everything.
    virtual void OpenPopupForce(RPopupController& popupTemplate) = 0;
    virtual void ChangeScene(CommonDefine::eScene scene, bool unloadFirst) = 0;
    virtual std::string Localize(const std::string& key) = 0;
    // The language folder of the tables ("EN", "TW").
    virtual std::string LanguageFolder() = 0;
    // The game's data key of a store product id; empty when the product is unknown.
    virtual std::string GetDataKeyByInAppKey(const std::string& productId) = 0;
    // Stores under key a deadline of `days` calendar days counting today, from midnight.
    virtual void SaveLimitedDay(const std::string& key, int days) = 0;
    // The rows of a story list table by resource path.
    virtual std::vector<StoryInfo> LoadStoryInfoTable(const std::string& path) = 0;
    // The story scene's bonus like points for a script type.
    virtual int GetCurScriptBatchLikePoint(CommonDefine::eScriptType type) = 0;
};

PlayerDataHost& Host();

// Tells the player in the common alert (its message by localization key, with OK only).
void TellPlayer(GameObject* target, const std::string& messageKey);

}  // namespace hl
