// SocialPostService: posting a text with an optional picture to a social network, with the
// player's log-in to it. Results arrive on a later frame on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

struct SocialPost {
    std::string text;
    // The picture's PNG bytes; a stand-in fills them from imageBase64 when a post has only that.
    std::vector<uint8_t> png;
    // The picture as the network takes it: the Base64 text of its PNG encoding; empty: none.
    std::string imageBase64;
};

struct SocialPostResult {
    enum class Status { Success, Failure, Cancelled } status = Status::Failure;
    std::string detail;  // what the network answered on success
    int errorCode = 0;
    std::string errorMessage;
};

class SocialPostService {
public:
    virtual ~SocialPostService() = default;
    virtual bool IsLoggedIn() const = 0;
    // success with the user id, or failure with the error text.
    virtual void LogIn(std::function<void(bool success, const std::string& userOrError)> done) = 0;
    virtual void Post(const SocialPost& post, std::function<void(const SocialPostResult&)> done) = 0;
};

}  // namespace hl
