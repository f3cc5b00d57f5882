// KavoSDKSettings: the keys and identifiers of the ad and offerwall networks. Every value is a
// setting ("kavoSdk." followed by the field name); none is compiled in, and a missing text
// reads empty. At run time only OfferwallTapjoyPlacementName and VideoAdKey are read.
#pragma once
#include <string>

namespace hl {

class Settings;

struct KavoSDKSettings {
    bool OfferwallsAdGroup = true;
    bool OfferwallsAPI = true;
    bool OfferwallTnkAPI = false;
    std::string OfferwallTnkKey;
    bool OfferwallAdpopcornAPI = false;
    std::string OfferwallAdpopcornAppKey;
    std::string OfferwallAdpopcornHashKey;
    bool OfferwallAdpopcornLiveOps = false;
    bool OfferwallAdpopcornNotiPopup = false;
    std::string OfferwallAdpopcornNotiPopupKey;
    bool OfferwallNasAPI = false;
    std::string OfferwallNasAppKey;
    std::string OfferwallNasItemId;
    bool OfferwallTapjoyAPI = false;
    std::string OfferwallTapjoyPlacementName = "offerwall_unit";
    bool VideoAdGroup = true;
    bool VideoAdAPI = false;
    std::string VideoAdKey;
    bool URLSchemesGroup = true;
    std::string URLSchemes;

    static constexpr const char* kPrefix = "kavoSdk.";
    static KavoSDKSettings FromSettings(const Settings& settings);
    // From the current engine's settings (defaults without an engine).
    static KavoSDKSettings Instance();
};

}  // namespace hl
