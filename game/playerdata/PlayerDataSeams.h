// PlayerDataSeams: what the player models call in parts of the game that are built
// elsewhere (sound, the common popup, the popup manager, scene changes, localized texts, the
// language folder, the product catalogue, deadlines). Each is a hook the owning part installs
// when it lands; an empty hook goes to the root object's manager where that part exists
// (sound, the popups, scene changes, localized texts, the language folder), else does nothing
// and answers its stated default.
//
// Rules: hooks are process-wide; tests install them and call Reset() when they are done.
// Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class GameObject;
class RPopupController;

// The common two-button popup: texts are localization keys, methods are called by name on
// every component of the target.
struct CommonPopupRequest {
    GameObject* target = nullptr;
    std::string okMethod;
    std::string cancelMethod;  // empty: none
    std::string titleKey;
    std::string messageKey;
    std::string okKey;
    std::string cancelKey;
    bool closeButton = false;
};

struct PlayerDataSeams {
    static inline std::function<void(const std::string& audioId)> PlaySFX;
    static inline std::function<void(const CommonPopupRequest&)> CreateCommonPopup;
    // Opens a copy of the popup template at once, above everything.
    static inline std::function<void(RPopupController& popupTemplate)> OpenPopupForce;
    static inline std::function<void(CommonDefine::eScene scene, bool unloadFirst)> OnChangeScene;
    // Localized text of a key; empty hook: the key itself.
    static inline std::function<std::string(const std::string& key)> Localize;
    // The language folder of the tables ("EN", "TW"); empty hook: "EN".
    static inline std::function<std::string()> LanguageFolder;
    // The game's data key of a store product id; empty hook: empty text.
    static inline std::function<std::string(const std::string& productId)> GetDataKeyByInAppKey;
    // Stores under key a deadline of `days` calendar days counting today, from midnight.
    static inline std::function<void(const std::string& key, int days)> SaveLimitedDay;

    // The rows of a story list table by resource path; empty hook: the XML table reader.
    static inline std::function<std::vector<StoryInfo>(const std::string& path)> LoadStoryInfoTable;
    // The story scene's bonus like points for a script type; empty hook: 0.
    static inline std::function<int(CommonDefine::eScriptType)> GetCurScriptBatchLikePoint;

    // The calls the models make: the hook when one is installed, else the fallback above.
    static void OpenCommonPopup(const CommonPopupRequest& request);
    static void OpenPopupAtOnce(RPopupController& popupTemplate);
    static void PlayEffect(const std::string& audioId);
    static void ChangeScene(CommonDefine::eScene scene, bool unloadFirst);
    static std::string LocalizedText(const std::string& key);
    static std::string Language();

    static void Reset() {
        PlaySFX = nullptr;
        CreateCommonPopup = nullptr;
        OpenPopupForce = nullptr;
        OnChangeScene = nullptr;
        Localize = nullptr;
        LanguageFolder = nullptr;
        GetDataKeyByInAppKey = nullptr;
        SaveLimitedDay = nullptr;
        LoadStoryInfoTable = nullptr;
        GetCurScriptBatchLikePoint = nullptr;
    }
};

}  // namespace hl
