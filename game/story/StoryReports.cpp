// StoryReports: the story's first-time reports.
#include "game/story/StoryReports.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hl {

void SendStoryFirstTimeExperience(const std::string& eventName) {
    // Logged before the lookup, so the event name reaches the log even when there is no engine or
    // no registered service.
    Log::Info("SendFirstTimeExperience : " + eventName);
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* reports = engine->GetService<StoryReports>()) reports->SendFirstTimeExperience(eventName);
}

}  // namespace hl
