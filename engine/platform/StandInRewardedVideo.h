// Rewarded video stand-in: a load fills (or fails) as scripted, and a shown "video" is a
// question to the player, watched to the reward or closed. No video plays, no ad network is
// asked and nothing is counted anywhere.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StandInSupport.h"
#include "engine/platform/RewardedVideoService.h"

namespace hl {

class StandInRewardedVideo final : public RewardedVideoService {
public:
    StandInRewardedVideo(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask = {});

    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return m_Loaded; }
    void Show() override;

    // Script: whether a load fills, the failure's message, whether a shown video is watched to
    // its reward; holdLoads keeps loads pending until FinishPendingLoads.
    bool fill = true;
    std::string failMessage = "No fill";
    bool watchToReward = true;
    bool holdLoads = false;
    void FinishPendingLoads();
    std::vector<std::string> loadRequests;  // ad unit ids, in order
    int shows = 0;

private:
    void CompleteLoad();

    std::shared_ptr<ServiceResultQueue> m_Queue;
    AskPlayer m_Ask;
    bool m_Loaded = false;
    int m_Pending = 0;
};

}  // namespace hl
