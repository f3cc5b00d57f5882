// RetentionReport: hears the retention report of a purchase named by its item. The ads register
// it as an engine service; without one the look shops report nothing.
#pragma once
#include <string>

namespace hl {

// Hears the retention report of a purchase named by its item; the ads register it.
class RetentionReport {
public:
    virtual ~RetentionReport() = default;
    virtual void SendRetention(const std::string& eventName) = 0;
};

}  // namespace hl
