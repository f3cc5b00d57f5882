// IAdBridge: what the ad library asks of the device through the maker's bridge: whether an app
// is installed, and the runtime permissions. The app or a test sets one as an engine service;
// without one no app counts as installed and every permission counts as granted.
#pragma once
#include <string>
#include <vector>

namespace hl {

class IAdBridge {
public:
    virtual ~IAdBridge() = default;
    virtual bool isInstalledApplication(const std::string& package) = 0;
    // Permission names as passed to the device ("android.permission.WRITE_EXTERNAL_STORAGE").
    virtual bool checkPermission(const std::vector<std::string>& permissions) = 0;
    // Asks at once and returns; the answer is not reported. Empty asks for the defaults.
    virtual void requestPermission(const std::vector<std::string>& permissions) = 0;
};

}  // namespace hl
