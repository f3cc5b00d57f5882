// The ad library's phone bridge stand-in.
#include "engine/platform/StandInAdBridge.h"

#include <sstream>

#include "engine/core/Log.h"

namespace hl {

// Empty parts are dropped, so "a,,b," gives "a" and "b"; spaces around a name stay part of it.
std::vector<std::string> StandInAdBridge::Split(const std::string& joined) {
    std::vector<std::string> out;
    std::stringstream ss(joined);
    for (std::string part; std::getline(ss, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

bool StandInAdBridge::IsInstalledApplication(const std::string& packageName) {
    calls.push_back("isInstalledApplication(" + packageName + ")");
    return installed.count(packageName) != 0;
}

void StandInAdBridge::AppInstallReady(const std::string& appId, const std::string& adType, const std::string& packageName) {
    calls.push_back("appInstallReady(" + appId + "," + adType + "," + packageName + ")");
}

bool StandInAdBridge::CheckPermission() {
    calls.push_back("checkPermission()");
    return defaultSetGranted;
}

void StandInAdBridge::RequestPermission() {
    calls.push_back("requestPermission()");
    // A request can only grant: with grantOnRequest off, the earlier answer stays as it was, be it
    // yes or no.
    if (grantOnRequest) defaultSetGranted = true;
}

bool StandInAdBridge::CheckPermissionArr(const std::string& joinedPermissions) {
    calls.push_back("checkPermissionArr(" + joinedPermissions + ")");
    // One missing permission makes the answer no; an empty list asks for nothing and gets yes.
    for (auto& p : Split(joinedPermissions))
        if (!granted.count(p)) return false;
    return true;
}

// These names go into the granted set, which is separate from defaultSetGranted: granting here
// never changes what CheckPermission answers, nor the other way round.
void StandInAdBridge::RequestPermissionArr(const std::string& joinedPermissions) {
    calls.push_back("requestPermissionArr(" + joinedPermissions + ")");
    if (grantOnRequest)
        for (auto& p : Split(joinedPermissions)) granted.insert(p);
}

}  // namespace hl
