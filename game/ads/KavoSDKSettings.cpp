// KavoSDKSettings: reading the network keys from the settings.
#include "game/ads/KavoSDKSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace hl {

// Builds the network settings by laying the stored values over the struct's defaults. Two local
// helpers, one for flags and one for texts, join the prefix to a field's name and read that
// setting into the field. The result is a plain copy that keeps no link to the settings it came
// from. A new field needs its own line here, or it stays at its default whatever the settings say.
KavoSDKSettings KavoSDKSettings::FromSettings(const Settings& settings) {
    KavoSDKSettings s;
    // The field's present value is also the fallback, so the defaults live only in the struct:
    // without "kavoSdk.OfferwallTapjoyPlacementName" that text stays "offerwall_unit".
    auto flag = [&](const char* name, bool& field) { field = settings.GetBool(kPrefix + std::string(name), field); };
    auto text = [&](const char* name, std::string& field) {
        field = settings.GetString(kPrefix + std::string(name), field);
    };
    flag("OfferwallsAdGroup", s.OfferwallsAdGroup);
    flag("OfferwallsAPI", s.OfferwallsAPI);
    flag("OfferwallTnkAPI", s.OfferwallTnkAPI);
    text("OfferwallTnkKey", s.OfferwallTnkKey);
    flag("OfferwallAdpopcornAPI", s.OfferwallAdpopcornAPI);
    text("OfferwallAdpopcornAppKey", s.OfferwallAdpopcornAppKey);
    text("OfferwallAdpopcornHashKey", s.OfferwallAdpopcornHashKey);
    flag("OfferwallAdpopcornLiveOps", s.OfferwallAdpopcornLiveOps);
    flag("OfferwallAdpopcornNotiPopup", s.OfferwallAdpopcornNotiPopup);
    text("OfferwallAdpopcornNotiPopupKey", s.OfferwallAdpopcornNotiPopupKey);
    flag("OfferwallNasAPI", s.OfferwallNasAPI);
    text("OfferwallNasAppKey", s.OfferwallNasAppKey);
    text("OfferwallNasItemId", s.OfferwallNasItemId);
    flag("OfferwallTapjoyAPI", s.OfferwallTapjoyAPI);
    text("OfferwallTapjoyPlacementName", s.OfferwallTapjoyPlacementName);
    flag("VideoAdGroup", s.VideoAdGroup);
    flag("VideoAdAPI", s.VideoAdAPI);
    text("VideoAdKey", s.VideoAdKey);
    flag("URLSchemesGroup", s.URLSchemesGroup);
    text("URLSchemes", s.URLSchemes);
    return s;
}

// Reads all the settings again at each call and caches nothing, so a caller sees the values of the
// engine running at that moment.
KavoSDKSettings KavoSDKSettings::Instance() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? FromSettings(engine->settings()) : KavoSDKSettings{};
}

}  // namespace hl
