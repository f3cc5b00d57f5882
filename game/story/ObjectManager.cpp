// ObjectManager: an overlay's page-change reset.
#include "game/story/ObjectManager.h"

#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"

namespace hl {

void SetBundleImage(Sprite* sprite, const std::string& name, BundleTypes::BundleName bundle, bool pixelPerfect) {
    if (!sprite) return;
    GameBase* root = GameBase::FindInstance();
    // Once the bundle manager accepts the picture there is nothing left to do. Without a root or a
    // manager, or when it returns false, the atlas and sprite name are set directly below;
    // pixelPerfect plays no part there.
    if (root && root->bundleManager && root->bundleManager->SetSpriteAsset(sprite, name, bundle, pixelPerfect)) return;
    sprite->SetAtlas(RBundleResourceLoadManager::AtlasName(bundle));
    sprite->SetSpriteName(name);
}

void SetGlobalImage(Sprite* sprite, const std::string& name, bool pixelPerfect) {
    SetBundleImage(sprite, name, BundleTypes::BundleName::Global_Image, pixelPerfect);
}

BoyObjectUnit* PlaceBoyFigure(GameObject* root, CommonDefine::eCharacterType boy, CommonDefine::eBoyPoseType pose) {
    GameObject* copy = root ? MakeFigure(boy, root) : nullptr;
    // The result is also nullptr when the copied figure carries no BoyObjectUnit, so callers must
    // test it before use.
    auto* unit = copy ? copy->GetComponent<BoyObjectUnit>() : nullptr;
    if (unit) unit->SetPose(pose, false);
    return unit;
}

void PlayStorySound(const std::string& name) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlaySFX(name);
}

bool PayGold(const std::string& price) {
    GameBase* root = GameBase::FindInstance();
    RGoodsManager* goods = root ? root->goodsManager.get() : nullptr;
    // The check comes before any change to the goods, so a refusal leaves the gold untouched. A
    // missing goods manager counts as not paid.
    if (!goods || !goods->IsCanBuyValue(price, true, nullptr)) return false;
    // The price becomes a negative amount by putting a minus sign before its text: "300" is booked
    // as "-300". It must therefore arrive without a sign of its own.
    goods->SetGoodsValue(CommonDefine::eGoodsType::Gold, "-" + price);
    return true;
}

void ShowAlert(const std::string& message) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->popupManager)
        root->popupManager->CreateCommonPopup(nullptr, "", "", LocalizeText("COMMON_ALERT"), message, "COMMON_OK", "");
}

void DestroyChildren(GameObject* root) {
    if (root)
        for (const auto& child : root->children()) Destroy(child.get());
}

void RestartTween(Tweener* tween) {
    if (!tween) return;
    tween->SetEnabled(true);
    // Rewinding comes before playing, since a tween that has already finished would otherwise
    // stand at its end with nothing left to play.
    tween->ResetToBeginning();
    tween->PlayForward();
}

void PlayEffectSound(const std::string& id) {
    if (id.empty()) return;
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager) root->soundManager->PlaySFX(id);
}

void ObjectManager::OnEnable() {
    // Subscribing comes before InitObj, so a derived overlay's setup runs with the page-change
    // event already connected.
    EventManager::EVENT_CHANGE_OBJTYPE.Subscribe(this, &ObjectManager::EventChangeobjType);
    InitObj();
}

void ObjectManager::OnDisable() { EventManager::EVENT_CHANGE_OBJTYPE.Unsubscribe(this, &ObjectManager::EventChangeobjType); }

// Hides the overlay unless the new page lists one of its types; the first match is enough to keep
// it. An empty entry stands for "Normal", so a list holding one empty text keeps an overlay that
// has the Normal type. An empty list matches nothing and hides it. Overlays already hidden, or
// with isResetObj off, are left alone, so OnResetPage runs here only for a visible one.
void ObjectManager::EventChangeobjType(const std::vector<std::string>& types) {
    GameObject* root = m_ObjRoot.get();
    if (!root || !root->activeSelf() || !isResetObj) return;
    for (const std::string& entry : types) {
        const std::string name = entry.empty() ? "Normal" : entry;
        for (eStoryObjectType own : m_ThisObjType)
            if (name == EnumName(own)) return;
    }
    OnResetPage();
}

}  // namespace hl
