// Rewarded video stand-in.
#include "engine/platform/StandInRewardedVideo.h"

#include "engine/core/Log.h"

namespace hl {

// Plays the life of a rewarded ad through queued events. Load posts a fill or a failure, and
// m_Loaded turns true only on delivery, so a Show directly after Load is refused. Show uses up the
// ad and posts its events.
StandInRewardedVideo::StandInRewardedVideo(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask)
    : m_Queue(std::move(queue)), m_Ask(std::move(ask)) {}

void StandInRewardedVideo::Load(const std::string& adUnitId) {
    loadRequests.push_back(adUnitId);
    if (holdLoads) {
        ++m_Pending;
        return;
    }
    CompleteLoad();
}

void StandInRewardedVideo::FinishPendingLoads() {
    // Each held load gets its own answer, from fill and failMessage as they stand now, not as they
    // stood at Load.
    for (; m_Pending > 0; --m_Pending) CompleteLoad();
}

void StandInRewardedVideo::CompleteLoad() {
    bool filled = fill;
    std::string message = failMessage;
    m_Queue->Post([this, filled, message] {
        if (filled) {
            m_Loaded = true;
            Raise(&RewardedVideoEvents::loaded);
        } else {
            Raise(&RewardedVideoEvents::failedToLoad, message);
        }
    });
}

void StandInRewardedVideo::Show() {
    if (!m_Loaded) {
        Log::Warning("Rewarded video: Show without a loaded ad");
        return;
    }
    // One load allows one show; the next needs a new Load.
    m_Loaded = false;
    ++shows;
    const Question question{local::BoxText("STANDIN_VIDEO_TITLE", "Rewarded video"),
                            local::BoxText("STANDIN_VIDEO_MESSAGE", "A video ad would play here."),
                            {local::Button("Watch", "STANDIN_VIDEO_WATCH"), local::Button("Close", "STANDIN_VIDEO_CLOSE")}};
    bool watched = local::Asked(m_Ask, question, watchToReward);
    // All events of a show are raised in one delivery, with closed last whether or not the reward
    // was earned.
    m_Queue->Post([this, watched] {
        Raise(&RewardedVideoEvents::opening);
        Raise(&RewardedVideoEvents::started);
        if (watched) Raise(&RewardedVideoEvents::rewarded);
        Raise(&RewardedVideoEvents::closed);
    });
}

}  // namespace hl
