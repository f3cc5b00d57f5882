// AdBridgeService: the house-ad library's companion on the phone's side: whether an app is
// installed, the install notice, and runtime permissions. Every call answers at once (the
// ad list asks once per ad while it reads), so nothing here goes through the result queue.
// Permission names are passed as the phone spells them ("android.permission.X"), several
// joined with "," as one text.
#pragma once
#include <string>

namespace hl {

class AdBridgeService {
public:
    virtual ~AdBridgeService() = default;
    virtual bool IsInstalledApplication(const std::string& packageName) = 0;
    virtual void AppInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName) = 0;
    // The default set of permissions.
    virtual bool CheckPermission() = 0;
    virtual void RequestPermission() = 0;
    virtual bool CheckPermissionArr(const std::string& joinedPermissions) = 0;
    virtual void RequestPermissionArr(const std::string& joinedPermissions) = 0;
};

}  // namespace hl
