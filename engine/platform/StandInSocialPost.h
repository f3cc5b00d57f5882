// Social posting stand-in: the log-in is scripted, a post is kept in memory and, with an outbox
// folder, written there as text and picture. Nothing is published and no account is used.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StandInSupport.h"
#include "engine/platform/SocialPostService.h"

namespace hl {

class StandInSocialPost final : public SocialPostService {
public:
    // outbox empty: posts are only kept in posts.
    StandInSocialPost(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path outbox = {});

    bool IsLoggedIn() const override { return m_LoggedIn; }
    void LogIn(std::function<void(bool, const std::string&)> done) override;
    void Post(const SocialPost& post, std::function<void(const SocialPostResult&)> done) override;

    // Script: the log-in's answer, and the answers of the next posts (then Success).
    bool logInSucceeds = true;
    std::string userId = "local-player";
    std::deque<SocialPostResult> nextResults;
    std::vector<SocialPost> posts;  // every post that was sent

private:
    std::string WriteOutbox(const SocialPost& post);

    std::shared_ptr<ServiceResultQueue> m_Queue;
    std::filesystem::path m_Outbox;
    bool m_LoggedIn = false;
};

}  // namespace hl
