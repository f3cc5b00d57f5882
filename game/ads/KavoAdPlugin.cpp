// KavoAdPlugin: permission names and the calls to the phone side.
#include "game/ads/KavoAdPlugin.h"

#include <memory>

#include "engine/core/Engine.h"

namespace hl {

namespace {
// The bridge of the engine it was found in; a new engine (a new run) finds its own.
struct FoundBridge {
    // Only compared with the current engine and never dereferenced, so it may outlast the engine
    // it points at.
    const Engine* engine = nullptr;
    // Weak, so this cache does not keep the service alive; once it expires, Android() looks again.
    std::weak_ptr<AdBridgeService> bridge;
};
FoundBridge g_Found;
}  // namespace

std::string KavoAdPlugin::GetPermissionString(PERMISSION permission) {
    return "android.permission." + std::string(EnumName(permission));
}

AdBridgeService* KavoAdPlugin::AndroidInterface::Android() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // When no bridge was found the weak pointer stays expired, so the lookup repeats at each call
    // and a bridge that appears later is still picked up.
    if (g_Found.engine != engine || g_Found.bridge.expired()) g_Found = {engine, engine->GetServiceShared<AdBridgeService>()};
    // The lock lasts only for this statement: the returned pointer owns nothing, and callers use
    // it at once without storing it.
    return g_Found.bridge.lock().get();
}

std::string KavoAdPlugin::AndroidInterface::Joined(const std::vector<PERMISSION>& permissions) {
    std::string out;
    // The comma goes before each name but the first, as out is empty only then: GET_ACCOUNTS and
    // READ_PHONE_STATE give "android.permission.GET_ACCOUNTS,android.permission.READ_PHONE_STATE".
    for (PERMISSION p : permissions) out += (out.empty() ? "" : ",") + GetPermissionString(p);
    return out;
}

bool KavoAdPlugin::AndroidInterface::isInstalledApplication(const std::string& packageName) {
    AdBridgeService* bridge = Android();
    return bridge && bridge->IsInstalledApplication(packageName);
}

void KavoAdPlugin::AndroidInterface::appInstallReady(const std::string& appId, const std::string& adType,
                                                    const std::string& packageName) {
    if (AdBridgeService* bridge = Android()) bridge->AppInstallReady(appId, adType, packageName);
}

bool KavoAdPlugin::AndroidInterface::checkPermission() {
    AdBridgeService* bridge = Android();
    // A missing bridge counts as granted here, whereas isInstalledApplication answers false
    // without one.
    return !bridge || bridge->CheckPermission();
}

void KavoAdPlugin::AndroidInterface::requestPermission() {
    if (AdBridgeService* bridge = Android()) bridge->RequestPermission();
}

bool KavoAdPlugin::AndroidInterface::checkPermission(const std::vector<PERMISSION>& permissions) {
    // Answered before the bridge is looked up, so the phone side is not asked about an empty name
    // list.
    if (permissions.empty()) return true;
    AdBridgeService* bridge = Android();
    return !bridge || bridge->CheckPermissionArr(Joined(permissions));
}

void KavoAdPlugin::AndroidInterface::requestPermission(const std::vector<PERMISSION>& permissions) {
    if (permissions.empty()) return;
    if (AdBridgeService* bridge = Android()) bridge->RequestPermissionArr(Joined(permissions));
}

}  // namespace hl
