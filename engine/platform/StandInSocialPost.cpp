// Social posting stand-in.
#include "engine/platform/StandInSocialPost.h"

#include <chrono>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"

namespace hl {

// Takes posts without publishing them. Post picks a scripted result or Success, decodes a Base64
// picture, records the post and writes it to the outbox if there is one; each of the last steps
// runs only while the result is still Success. Callbacks run from the result queue, and LogIn
// changes the logged-in state there too.
StandInSocialPost::StandInSocialPost(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path outbox)
    : m_Queue(std::move(queue)), m_Outbox(std::move(outbox)) {}

void StandInSocialPost::LogIn(std::function<void(bool, const std::string&)> done) {
    bool ok = logInSucceeds;
    std::string answer = ok ? userId : "log-in refused";
    m_Queue->Post([this, ok, answer, done = std::move(done)] {
        if (ok) m_LoggedIn = true;
        if (done) done(ok, answer);
    });
}

std::string StandInSocialPost::WriteOutbox(const SocialPost& post) {
    // Names from a clock and a counter only: nothing the post says reaches a path.
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // Post has already added the post to posts, so the count differs between two posts of the same
    // millisecond.
    std::string base = "post_" + std::to_string(stamp.count()) + "_" + std::to_string(posts.size());
    // An empty return means failure, which Post turns into a Failure result.
    if (!local::WriteFileAtomically(m_Outbox / (base + ".txt"), post.text.data(), post.text.size())) return {};
    if (!post.png.empty() && !local::WriteFileAtomically(m_Outbox / (base + ".png"), post.png.data(), post.png.size())) return {};
    return (m_Outbox / (base + ".txt")).string();
}

void StandInSocialPost::Post(const SocialPost& sent, std::function<void(const SocialPostResult&)> done) {
    SocialPostResult result;
    result.status = SocialPostResult::Status::Success;
    if (!nextResults.empty()) {
        result = nextResults.front();
        nextResults.pop_front();
    }
    SocialPost post = sent;
    // Raw PNG bytes take precedence; the Base64 text is decoded only without them.
    if (post.png.empty() && !post.imageBase64.empty()) {
        // A picture the network could not read fails the post, as a real one would.
        if (auto bytes = DecodeBase64(post.imageBase64)) {
            post.png = std::move(*bytes);
        } else {
            // The scripted result is dropped whole, so a bad picture decides the answer even when
            // the script had another.
            result = {};
            result.status = SocialPostResult::Status::Failure;
            result.errorCode = 400;
            result.errorMessage = "the picture is not Base64";
        }
    }
    if (result.status == SocialPostResult::Status::Success) {
        // Recorded before the outbox write, so a post whose write fails stays in posts.
        posts.push_back(post);
        if (!m_Outbox.empty()) {
            std::string file = WriteOutbox(post);
            if (file.empty()) {
                result.status = SocialPostResult::Status::Failure;
                result.errorMessage = "the outbox could not be written";
            } else {
                // The path of the text file replaces any scripted detail.
                result.detail = file;
            }
        } else if (result.detail.empty()) {
            result.detail = "posted";
        }
    }
    m_Queue->Post([result, done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace hl
