// SocialShare: the shop's event share button (TwitterShareUnit), the Instagram poster
// (InstagramManager, nothing in the game calls it) and the expandable box of share buttons
// (btnShareBox, nothing in the game calls it).
//
// Rules:
// - TwitterShareUnit posts the event picture "Texture/Main/share_00_{en|tw}" with the texts of
//   "TWITTER_EVENT_SHARE" and "SHARE_URL_ALL"; without the storage permission it asks for it
//   first and posts what it kept at the tap once the player says OK. It pays rewardValue gold
//   once ("twitShareComplete"), only for a post it started itself: another screen's post, or
//   a second one, pays nothing here. The result counts only while it is switched on.
// - InstagramManager reports true for RESULT_OK, else false with the result logged; without
//   the plugin (a desktop) the answer is NO_APPLICATION_INSTALLED.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Picture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/Event.h"

namespace hl {

class TwitterShareUnit : public ComponentT<TwitterShareUnit> {
public:
    static constexpr const char* SHARE_COMPLETE_KEY = "twitShareComplete";
    static constexpr const char* kSharePicture = "Texture/Main/share_00_{0}";

    int rewardValue = 0;
    Ref<GameObject> shareCompleteObj;

    TwitterShareUnit();
    void OnShareTwitter();
    // The permission popup's OK: posts what the tap kept.
    void OnShareTwitterOK() { OnShareTwitterOK(m_ShareText, m_ShareTexture); }
    void OnShareTwitterOK(const std::string& text, PicturePtr texture);
    void OnShareSuccess(int postId, bool success);
    void SetCompleteObj();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_ShareText;
    PicturePtr m_ShareTexture;
    int m_PostId = 0;
};

// The Android plugin's side: shares a picture with a text and answers through PostingComplete.
class InstagramPlugin {
public:
    enum Result { RESULT_OK = 0, NO_APPLICATION_INSTALLED = 1, USER_CANCELLED = 2, SYSTEM_VERSION_ERROR = 3, INTERNAL_EXCEPTION = 4 };
    static inline Event<int> PostingComplete;

    virtual ~InstagramPlugin() = default;
    virtual void Share(PicturePtr texture, const std::string& text) = 0;
};

class InstagramManager : public Singleton<InstagramManager> {
public:
    Event<bool> OnInstagramPostSuccess;

    void InstagramPostSend(const std::string& message, PicturePtr texture);

private:
    void OnPostingComplete(int result);
};

class btnShareBox : public ComponentT<btnShareBox> {
public:
    static constexpr float kSmallHeight = 90, kSmallToggleY = 205;

    Ref<Grid> Grid_share;
    Ref<GameObject> btn_facebook, btn_twitter, btn_youtube, btn_instar, btn_tumblr;
    Ref<GameObject> btn_OnOFF;
    Ref<GameObject> panel_Group;
    Ref<Sprite> sp_BG_ON;
    int onOffAniFrame = 10;
    bool isChinese = false;
    bool _isOn = false;

    btnShareBox() { RegisterMethod("BtnOnOffAnimation", &btnShareBox::BtnOnOffAnimation); }
    void BtnOnOffAnimation();
    bool IsMoving() const { return m_Moving; }

protected:
    void OnEnable() override;

private:
    float OpenHeight() const { return isChinese ? 340.f : 430.f; }
    float OpenToggleY() const { return isChinese ? -45.f : -125.f; }
    void SetForm(float height, float toggleY, float rotation);
    void SetToggleTappable(bool on);
    Step Move(bool grow);
    bool m_Moving = false;
};

}  // namespace hl
