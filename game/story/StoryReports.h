// StoryReports: what the story player tells the analytics hooks of the ads (the offerwall's
// first-time reports). The ads implement it and register it as an engine service; without
// one nothing is reported.
#pragma once
#include <string>

namespace hl {

class StoryReports {
public:
    virtual ~StoryReports() = default;
    virtual void SendFirstTimeExperience(const std::string& eventName) = 0;
};

// Logs the report and hands it to the registered service, if any.
void SendStoryFirstTimeExperience(const std::string& eventName);

}  // namespace hl
