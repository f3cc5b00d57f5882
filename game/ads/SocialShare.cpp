// SocialShare: the event share button, the Instagram poster and the share box's movement.
#include "game/ads/SocialShare.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Collider.h"
#include "game/ads/KavoAdPlugin.h"
#include "game/ads/SocialRewards.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/rewards/AttendanceSupport.h"

namespace hl {

namespace {

// Shares pictures to Twitter and Instagram and folds a box of share buttons open and shut. A tap
// on the Twitter button keeps the picture and text in members, so the permission popup can call
// back later and still post them. The id of the started post is then compared with the one in the
// poster's success event before any gold is paid. Instagram posts subscribe to the plugin's static
// event for a single answer and pass it on as true or false. The box moves as a step, which shares
// its moving flag and folded state with the tap handler.
PicturePtr ContentPicture(const std::string& path) {
    Engine& engine = Engine::Current();
    std::optional<Image> image = ReadPng(engine.resources().root() / (path + ".png"));
    if (!image) {
        Log::Warning("No share picture " + path);
        return nullptr;
    }
    return Picture::Make(std::move(*image));
}

}  // namespace

TwitterShareUnit::TwitterShareUnit() {
    RegisterMethod("OnShareTwitter", &TwitterShareUnit::OnShareTwitter);
    // The cast picks the overload without arguments, the one the permission popup can call by
    // name; it posts the kept text and picture.
    RegisterMethod("OnShareTwitterOK", static_cast<void (TwitterShareUnit::*)()>(&TwitterShareUnit::OnShareTwitterOK));
}

void TwitterShareUnit::OnEnable() {
    if (TwitterManager* poster = TwitterManager::Instance())
        poster->OnTwitterPostSuccess.Subscribe(this, &TwitterShareUnit::OnShareSuccess);
    SetCompleteObj();
}

void TwitterShareUnit::OnDisable() {
    if (TwitterManager* poster = TwitterManager::FindInstance())
        poster->OnTwitterPostSuccess.Unsubscribe(this, &TwitterShareUnit::OnShareSuccess);
}

void TwitterShareUnit::SetCompleteObj() {
    if (GameObject* mark = shareCompleteObj.get()) mark->SetActive(social::RewardUsed(SHARE_COMPLETE_KEY));
}

void TwitterShareUnit::OnShareTwitter() {
    // The {0} in the path becomes the language string: "en" gives Texture/Main/share_00_en, and
    // ContentPicture adds ".png". Both members must be filled before the permission check, because
    // either way on from there posts them.
    m_ShareTexture = ContentPicture(SaveText::Format(kSharePicture, {Global_Base::GetLanguageFileString()}));
    m_ShareText = LocalizeText("TWITTER_EVENT_SHARE") + LocalizeText("SHARE_URL_ALL");
    if (KavoAdPlugin::AndroidInterface::checkPermission({KavoAdPlugin::PERMISSION::WRITE_EXTERNAL_STORAGE})) {
        OnShareTwitterOK();
        return;
    }
    if (GameBase* root = GameBase::FindInstance(); root && root->popupManager)
        root->popupManager->CreatePermissionPopup(gameObject(), "OnShareTwitterOK", LocalizeText("Permission_StorageSpace"));
}

void TwitterShareUnit::OnShareTwitterOK(const std::string& text, PicturePtr texture) {
    TwitterManager* poster = TwitterManager::Instance();
    // An id of 0 means that no post was started. In that case m_PostId keeps its old value, so an
    // earlier post still under way can be matched and paid when its result arrives.
    const int id = poster ? poster->TwitterPostSend(text, std::move(texture)) : 0;
    if (id == 0)
        Log::Info("OnShareTwitterOK: another post is in progress");
    else
        m_PostId = id;
    EventManager::EVENT_DOING_IN_CHARGE_POP.Raise();
}

void TwitterShareUnit::OnShareSuccess(int postId, bool success) {
    // Only this button's own post counts, and the event pays once.
    if (postId == 0 || postId != m_PostId) return;
    // Cleared before the result is looked at, so a second report of the same id stops at the check
    // above. A failed post clears it too, and a new tap is needed for another try.
    m_PostId = 0;
    if (!success || social::RewardUsed(SHARE_COMPLETE_KEY)) return;
    // The key is marked before SetCompleteObj runs, because that method reads the same key to
    // decide whether the mark shows.
    social::MarkRewardUsed(SHARE_COMPLETE_KEY);
    social::PayGold(std::to_string(rewardValue));
    SetCompleteObj();
    attendance::SaveCloud();
}

void InstagramManager::InstagramPostSend(const std::string& message, PicturePtr texture) {
    // Subscribed before anything can answer: without a plugin, the raise at the end of this method
    // reaches OnPostingComplete only through this subscription.
    InstagramPlugin::PostingComplete.Subscribe(this, &InstagramManager::OnPostingComplete);
    if (auto* plugin = Engine::Current().GetService<InstagramPlugin>()) {
        plugin->Share(std::move(texture), message);
        return;
    }
    InstagramPlugin::PostingComplete.Raise(InstagramPlugin::NO_APPLICATION_INSTALLED);
}

void InstagramManager::OnPostingComplete(int result) {
    // Each send subscribes anew, so the subscription ends with its answer; the event is static and
    // outlives this post.
    InstagramPlugin::PostingComplete.Unsubscribe(this, &InstagramManager::OnPostingComplete);
    if (result == InstagramPlugin::RESULT_OK) {
        OnInstagramPostSuccess.Raise(true);
        return;
    }
    Log::Info("OnPostFailed [" + std::to_string(result) + "]");
    OnInstagramPostSuccess.Raise(false);
}

void btnShareBox::OnEnable() {
    const auto* device = Engine::Current().GetService<Device>();
    // Set before the sizes below, since OpenHeight and OpenToggleY read it. Without a device
    // service the language counts as "en", which gives the taller box with Twitter and Tumblr
    // instead of Instagram.
    isChinese = SystemLanguageFromCode(device ? device->Language() : "en") == SystemLanguage::ChineseTraditional;
    for (GameObject* btn : {btn_twitter.get(), btn_tumblr.get()})
        if (btn) btn->SetActive(!isChinese);
    if (GameObject* insta = btn_instar.get()) insta->SetActive(isChinese);
    if (Sprite* bg = sp_BG_ON.get()) bg->SetSize(bg->width(), OpenHeight());
    if (GameObject* toggle = btn_OnOFF.get()) toggle->localPosition = {-288, OpenToggleY()};
    if (Grid* grid = Grid_share.get()) grid->Reposition();
}

void btnShareBox::SetForm(float height, float toggleY, float rotation) {
    if (Sprite* bg = sp_BG_ON.get()) bg->SetSize(bg->width(), height);
    if (GameObject* toggle = btn_OnOFF.get()) {
        toggle->localPosition.y = toggleY;
        toggle->localRotation = rotation;
    }
}

void btnShareBox::SetToggleTappable(bool on) {
    if (GameObject* toggle = btn_OnOFF.get())
        if (auto* collider = toggle->GetComponent<Collider>()) collider->SetEnabled(on);
}

void btnShareBox::BtnOnOffAnimation() {
    if (m_Moving) return;
    // _isOn is true while the box is small, despite its name, so a true value asks Move to grow
    // it. Move flips the flag at its end.
    StartStep(Move(_isOn));
}

Step btnShareBox::Move(bool grow) {
    m_Moving = true;
    SetToggleTappable(false);
    // Whole steps, as the box always moved: the last frame may stop a few units short.
    const int heightStep = static_cast<int>(std::abs(kSmallHeight - OpenHeight()) / static_cast<float>(onOffAniFrame));
    // With 10 frames the toggle travels 205 + 125 = 330, or 33 a frame, while the height changes
    // by 34. With 7 frames the height step 340 / 7 is cut to 48, so a growing box ends at 426
    // instead of 430.
    const int toggleStep = static_cast<int>(std::abs(kSmallToggleY - OpenToggleY()) / static_cast<float>(onOffAniFrame));
    float height = grow ? kSmallHeight : OpenHeight();
    float toggleY = grow ? kSmallToggleY : OpenToggleY();
    float rotation = grow ? 180.f : 0.f;
    // The panel is hidden before the box shrinks, but shown only after the small form is set when
    // it grows.
    if (GameObject* panel = panel_Group.get(); panel && !grow) panel->SetActive(false);
    SetForm(height, toggleY, rotation);
    if (GameObject* panel = panel_Group.get(); panel && grow) panel->SetActive(true);
    for (int frame = 0; frame < onOffAniFrame; ++frame) {
        co_await NextFrame{};
        height += static_cast<float>(grow ? heightStep : -heightStep);
        toggleY += static_cast<float>(grow ? -toggleStep : toggleStep);
        // This step is fixed, unlike the two above: 10 frames of 18 degrees make the half turn, so
        // another onOffAniFrame ends at a different angle.
        rotation += grow ? -18.f : 18.f;
        SetForm(height, toggleY, rotation);
    }
    _isOn = !grow;
    SetToggleTappable(true);
    m_Moving = false;
}

}  // namespace hl
