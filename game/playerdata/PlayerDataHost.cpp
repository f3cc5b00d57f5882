// PlayerDataHost: the registered host, or one that does nothing.
#include "game/playerdata/PlayerDataHost.h"

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/XmlParser.h"

namespace hl {

namespace {

// Gives the player models one way to reach the surrounding game, whether or not a host is
// registered. Host looks for the engine's service and otherwise answers the fallback, so callers
// need no null check. The fallback swallows actions and answers fixed values, but still reads
// story tables for real. TellPlayer builds an alert on top of whichever host is found.
class NoHost final : public PlayerDataHost {
public:
    void PlaySFX(const std::string&) override {}
    void OpenCommonPopup(const CommonPopupRequest&) override {}
    void OpenPopupForce(RPopupController&) override {}
    void ChangeScene(CommonDefine::eScene, bool) override {}
    std::string Localize(const std::string& key) override { return key; }
    std::string LanguageFolder() override { return "EN"; }
    std::string GetDataKeyByInAppKey(const std::string&) override { return ""; }
    void SaveLimitedDay(const std::string&, int) override {}
    std::vector<StoryInfo> LoadStoryInfoTable(const std::string& path) override { return XmlParser::Read<StoryInfo>(path); }
    int GetCurScriptBatchLikePoint(CommonDefine::eScriptType) override { return 0; }
};

}  // namespace

// Looks the service up on each call, so a host registered or replaced later is picked up; keeping
// the reference for long would miss that.
PlayerDataHost& Host() {
    Engine* engine = Engine::CurrentOrNull();
    if (PlayerDataHost* host = engine ? engine->GetService<PlayerDataHost>() : nullptr) return *host;
    static NoHost none;  // stateless
    return none;
}

void TellPlayer(GameObject* target, const std::string& messageKey) {
    CommonPopupRequest r;
    r.target = target;
    r.title = Host().Localize("COMMON_ALERT");
    r.message = Host().Localize(messageKey);
    // Passed on as a key, while title and message are already localized above.
    r.okCaption = "COMMON_OK";
    Host().OpenCommonPopup(r);
}

}  // namespace hl
