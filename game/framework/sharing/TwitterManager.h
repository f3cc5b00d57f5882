// TwitterManager: the one poster of the game's shares: a text with an optional picture, sent
// through the engine's social-posting service, signing the player in first when needed.
//
// Rules: one post at a time; a request while one is in progress (its sign-in included) is
// ignored and gets no id. Every accepted post has an id of its own, which the result carries
// (OnTwitterPostSuccess: true posted, false failed), so a screen pays only for the post it
// asked for. A cancelled post or a failed sign-in reports nothing. Results arrive on a later
// frame, on the main thread. Without a posting service every post fails. The picture goes to
// the service as the Base64 text of its PNG encoding, straight from memory; nothing is written
// to the device's storage.
#pragma once
#include <string>

#include "engine/render/Picture.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

class TwitterManager : public Singleton<TwitterManager> {
public:
    // (post id, posted): subscribers add themselves while switched on.
    Event<int, bool> OnTwitterPostSuccess;

    bool mIsTwitterAuntifivated = false;  // signed in during this run
    bool mIsPosting = false;              // a post waits for the sign-in
    bool mIsPostingFlag = false;          // a post or its sign-in is in progress
    std::string mShareMessage;
    PicturePtr mShareTexture;
    // Whether a post's picture must first be written to the device's storage (so a screen asks
    // for the storage permission before posting). The pictures go from memory, so not here.
    bool picturesNeedStorage = false;

    // The accepted post's id (1, 2, ...), or 0 when another post is still in progress.
    int TwitterPostSend(const std::string& message, PicturePtr picture);
    // The id of the post in progress; 0 when none.
    int curPostId() const { return mIsPostingFlag ? m_CurPostId : 0; }

private:
    void OnLoginSuccess(const std::string& userId);
    void OnLoginFail(const std::string& error);
    void Compose();
    void Report(int postId, bool posted);
    Step ReportLater(int postId, bool posted);

    int m_LastPostId = 0;
    int m_CurPostId = 0;
};

}  // namespace hl
