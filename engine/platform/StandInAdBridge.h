// The ad library's phone bridge stand-in: installed applications and granted permissions come
// from its script (settings in play) and every call is recorded. It installs nothing, opens no
// store page and asks the player for no real permission.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/StandInSupport.h"
#include "engine/platform/AdBridgeService.h"

namespace hl {

class StandInAdBridge final : public AdBridgeService {
public:
    bool IsInstalledApplication(const std::string& packageName) override;
    void AppInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName) override;
    bool CheckPermission() override;
    void RequestPermission() override;
    bool CheckPermissionArr(const std::string& joinedPermissions) override;
    void RequestPermissionArr(const std::string& joinedPermissions) override;

    // Script.
    std::set<std::string> installed;
    std::set<std::string> granted;  // permission names
    bool defaultSetGranted = true;
    bool grantOnRequest = true;
    std::vector<std::string> calls;  // "method(arguments)", in order

private:
    static std::vector<std::string> Split(const std::string& joined);
};

}  // namespace hl
