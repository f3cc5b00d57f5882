// The reward popups: what each copy shows when it opens, and the answer when it closes.
#include "game/rewards/RewardPopups.h"

#include "engine/core/Log.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
// The reward icons also ship with the game: the title hands out coupon and event rewards
// before any bundle is loaded.
constexpr const char* kShippedIconAtlas = "RewardIcon";
constexpr const char* kShippedIconFolder = "Texture/RewardIcon";
}  // namespace

// False covers a null sprite as well as a missing icon, so callers may pass the result of an unset
// reference, as both popups do.
bool SetRewardIcon(Sprite* sprite, const std::string& iconName) {
    if (!sprite) return false;
    GameBase* root = GameBase::FindInstance();
    RBundleResourceLoadManager* loader = root ? root->bundleManager.get() : nullptr;
    // Once Global_Image is there, the loader's answer is final: an icon it lacks is not looked for
    // in the shipped folder.
    if (loader && BundleManager::BundleLogic::getAssetBundle(BundleTypes::BundleName::Global_Image))
        return loader->SetSpriteAsset(sprite, iconName, BundleTypes::BundleName::Global_Image, true);
    art::RegisterPictureFolder(kShippedIconAtlas, kShippedIconFolder);
    sprite->SetAtlas(kShippedIconAtlas);
    sprite->SetSpriteName(iconName);
    // Atlas and name are already set at this point, so after a failure the sprite keeps the
    // missing name and the size it had before.
    if (!sprite->HasSprite(iconName)) {
        Log::Warning("No reward icon " + iconName + " before the bundles are loaded");
        return false;
    }
    sprite->MakePixelPerfect();
    return true;
}

// The OK button calls its target by this text, so the name must stay equal to the one passed in
// RewardScreens' OkButton.
ItemRewardPop::ItemRewardPop() { RegisterMethod<ItemRewardPop>("OnClosePopup", &ItemRewardPop::OnClosePopup); }

void ItemRewardPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    SetReward();
}

void ItemRewardPop::SetReward() {
    if (titleLabel) titleLabel->SetText(couponDescTitle);
    // A ready description wins; rewardItemName is used only to fill the general sentence when
    // itemRewardDesc is empty.
    if (itemRewardLabel)
        itemRewardLabel->SetText(!itemRewardDesc.empty() ? itemRewardDesc
                                                         : SaveText::Format(LocalizeText("ITEM_REWARD_DESC_2"), {rewardItemName}));
    if (goodsGroup) goodsGroup->SetActive(isGoods);
    if (lookItemGroup) lookItemGroup->SetActive(!isGoods);
    // Only the icon in the visible group gets a picture; the one in the hidden group is left
    // untouched.
    SetRewardIcon(isGoods ? goodsIconSprite.get() : lookIconSprite.get(), iconSpriteName);
}

void ItemRewardPop::OnClosePopup() {
    // Two taps in one frame close once, and the opener hears of it once.
    if (m_Answered) return;
    // Set before the base close and never cleared in this class, so a copy closes and answers once
    // in its life; a further opening needs a fresh copy.
    m_Answered = true;
    RPopupController::OnClosePopup();
    // The opener may be gone by now, or may not have asked for an answer; either way the popup
    // just closes.
    if (GameObject* target = sendMsgObject.get(); target && !sendMsgMethodName.empty())
        target->SendMessage(sendMsgMethodName);
}

GetEventItemRewardPop::GetEventItemRewardPop() {
    RegisterMethod<GetEventItemRewardPop>("OnClosePopup", &GetEventItemRewardPop::OnClosePopup);
}

void GetEventItemRewardPop::OnOpenPopup() {
    RPopupController::OnOpenPopup();
    SetPop();
}

void GetEventItemRewardPop::SetPop() {
    GameBase* root = GameBase::FindInstance();
    // An empty audioSound opens the popup silently.
    if (SoundManager* sound = root ? root->soundManager.get() : nullptr; sound && !audioSound.empty())
        sound->PlaySFX(audioSound);
    SetRewardIcon(IconSprite.get(), iconSpriteName);
    if (itemDescLabel) itemDescLabel->SetText(itemDesc);
    if (itemGetInfoLabel) itemGetInfoLabel->SetText(getItemInfo);
}

}  // namespace hl
