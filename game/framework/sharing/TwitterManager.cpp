// TwitterManager: sign-in, compose and the result of each post.
#include "game/framework/sharing/TwitterManager.h"

#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/SocialPostService.h"

namespace hl {

namespace {
SocialPostService* Service() { return Engine::Current().GetService<SocialPostService>(); }
}  // namespace

// Starts one post at a time and answers its id, or 0 while another is under way. The result
// arrives later through OnTwitterPostSuccess under the same id.
int TwitterManager::TwitterPostSend(const std::string& message, PicturePtr picture) {
    if (mIsPostingFlag) return 0;
    mIsPostingFlag = true;
    m_CurPostId = ++m_LastPostId;
    mShareMessage = message;
    mShareTexture = std::move(picture);
    SocialPostService* service = Service();
    if (!service) {
        Log::Error("TwitterPostSend: no posting service");
        // Released at once, since no service callback will come to do it.
        mIsPostingFlag = false;
        // The caller learns the id first, then the result.
        StartStep(ReportLater(m_CurPostId, false));
        return m_CurPostId;
    }
    // Once a sign-in has succeeded, later posts skip the login check.
    if (mIsTwitterAuntifivated) {
        Compose();
        return m_CurPostId;
    }
    // Tells OnLoginSuccess that a message is waiting, so it must be set before either path below
    // reaches it.
    mIsPosting = true;
    if (service->IsLoggedIn()) {
        OnLoginSuccess("");
        return m_CurPostId;
    }
    // The answer may come after this component is gone; the Ref then reads as empty and the answer
    // is ignored.
    Ref<TwitterManager> self(this);
    service->LogIn([self](bool ok, const std::string& userOrError) {
        TwitterManager* manager = self.get();
        if (!manager) return;
        if (ok)
            manager->OnLoginSuccess(userOrError);
        else
            manager->OnLoginFail(userOrError);
    });
    return m_CurPostId;
}

void TwitterManager::OnLoginSuccess(const std::string& userId) {
    Log::Info("OnLoginSuccess : " + userId);
    mIsTwitterAuntifivated = true;
    // With no message waiting, a sign-in only frees the posting flag.
    if (!mIsPosting) {
        mIsPostingFlag = false;
        return;
    }
    mIsPosting = false;
    Compose();
}

void TwitterManager::OnLoginFail(const std::string& error) {
    // The signed-in mark is not set here, so the next post goes through the login check again.
    mIsPostingFlag = false;
    mIsPosting = false;
    Log::Info("Twitter Login Fail : " + error);
}

void TwitterManager::Compose() {
    SocialPost post;
    post.text = mShareMessage;
    std::vector<uint8_t> png;
    // A missing or zero-sized picture is left out and the text is posted alone.
    if (mShareTexture && mShareTexture->width() > 0 && mShareTexture->height() > 0) {
        if (EncodePng(mShareTexture->Pixels(), png))
            post.imageBase64 = EncodeBase64(png);
        else
            Log::Warning("TwitterPostSend: the picture could not be encoded; posting the text alone");
    }
    // The id is copied into the callback so the result is reported under the post it belongs to,
    // whatever m_CurPostId holds by then.
    const int id = m_CurPostId;
    Ref<TwitterManager> self(this);
    Service()->Post(post, [self, id](const SocialPostResult& result) {
        TwitterManager* manager = self.get();
        if (!manager) return;
        // Freed before Report, so a listener can start the next post from inside the event.
        manager->mIsPostingFlag = false;
        switch (result.status) {
            case SocialPostResult::Status::Success:
                Log::Info("OnComposeSuccess : " + result.detail);
                manager->Report(id, true);
                break;
            case SocialPostResult::Status::Failure:
                Log::Info("OnComposeFail [" + std::to_string(result.errorCode) + "] message : " + result.errorMessage);
                manager->Report(id, false);
                break;
            // A cancelled post raises no event, so listeners cannot count on one for each id.
            case SocialPostResult::Status::Cancelled: Log::Info("OnComposeCancle"); break;
        }
    });
}

void TwitterManager::Report(int postId, bool posted) { OnTwitterPostSuccess.Raise(postId, posted); }

Step TwitterManager::ReportLater(int postId, bool posted) {
    // Waiting a frame lets TwitterPostSend return the id before the event names it.
    co_await NextFrame{};
    Report(postId, posted);
}

}  // namespace hl
