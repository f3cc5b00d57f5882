// The two reward popups. ItemRewardPop shows one reward of a list (GoodsData fills and opens
// it) and answers its opener by method name when it closes; GetEventItemRewardPop is the plain
// one that the timed events and the ticket shop fill themselves.
//
// Rules: the fields are template data, filled before opening; each copy fills its widgets
// once, when it opens. Icons come from the bundle "Global_Image" at their own pixel size.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"

namespace hl {

class ItemRewardPop : public ComponentT<ItemRewardPop, RPopupController> {
public:
    std::string iconSpriteName;
    std::string rewardItemName;
    std::string couponDescTitle;
    std::string itemRewardDesc;
    bool isGoods = false;

    Ref<Label> titleLabel;
    Ref<Label> itemRewardLabel;
    Ref<Sprite> goodsIconSprite;
    Ref<Sprite> lookIconSprite;
    Ref<GameObject> goodsGroup;
    Ref<GameObject> lookItemGroup;

    ItemRewardPop();

    void OnOpenPopup() override;
    // The base close, then the opener's method by name.
    void OnClosePopup() override;
    void SetReward();

private:
    bool m_Answered = false;
};

class GetEventItemRewardPop : public ComponentT<GetEventItemRewardPop, RPopupController> {
public:
    std::string iconSpriteName;
    std::string itemDesc;
    std::string getItemInfo;
    std::string audioSound;

    Ref<Sprite> IconSprite;
    Ref<Label> itemGetInfoLabel;
    Ref<Label> itemDescLabel;

    GetEventItemRewardPop();

    void OnOpenPopup() override;
    void SetPop();
};

// The picture of a reward icon from its bundle, at its own size; false (logged) when missing.
bool SetRewardIcon(Sprite* sprite, const std::string& iconName);

}  // namespace hl
