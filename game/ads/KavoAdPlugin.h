// KavoAdPlugin: the ad library's bridge to its companion on the phone's side (the engine's
// AdBridgeService): whether an app is installed, the install notice after a tap on an ad, and
// runtime permissions.
//
// Rules: every call answers at once on the main thread. Permissions are passed as
// "android.permission.NAME", several joined with "," and no spaces; an empty list asks nothing
// (a check answers true). Without a bridge (no phone side) nothing is installed, every check
// answers true and requests and notices do nothing, so no caller is held up.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/AdBridgeService.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/EnumNames.h"

namespace hl {

class KavoAdPlugin : public Singleton<KavoAdPlugin> {
public:
#define HL_ENUM_KavoPermission(X) X(GET_ACCOUNTS, 0) X(READ_PHONE_STATE, 1) X(WRITE_EXTERNAL_STORAGE, 2)
    HL_DEFINE_ENUM(PERMISSION, HL_ENUM_KavoPermission)

    // The phone-side object's calls, by the names the phone side answers to.
    class AndroidInterface {
    public:
        // The phone-side object: the engine's bridge, found once and kept; none without one.
        static AdBridgeService* Android();
        static bool isInstalledApplication(const std::string& packageName);
        static void appInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName);
        static bool checkPermission();
        static void requestPermission();
        static bool checkPermission(const std::vector<PERMISSION>& permissions);
        static void requestPermission(const std::vector<PERMISSION>& permissions);
        // The permission names joined with ",".
        static std::string Joined(const std::vector<PERMISSION>& permissions);
    };
    class IOSInterface {};

    bool isInstalledApplication(const std::string& packageName) {
        return AndroidInterface::isInstalledApplication(packageName);
    }
    void appInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName) {
        AndroidInterface::appInstallReady(appId, adType, packageName);
    }
    static std::string GetPermissionString(PERMISSION permission);
};

HL_ENUM_INFO(KavoAdPlugin::PERMISSION, HL_ENUM_KavoPermission)

}  // namespace hl
