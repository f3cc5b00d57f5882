// ChargeShop: the currency shop. `shop::ChargeGoodsPop` fills the framework's shop popup with
// its four tabs (packages, gold for money, tickets for gold, the event page), the free-gold
// videos of the day, the offerwall buttons and the totals; `ChargeInducePop` offers the video
// and the offerwall once more when the player leaves the shop without doing anything.
//
// Rules:
// - The popup is a template held by the goods manager (`goodsPop`, made from the template at
//   kTemplatePath by the rewards' root slot); tab i stands for the eChargeType of value i.
// - The package tab and the event page place the templates registered at kPackageGroupPath
//   and kEventPagePath; without one the tab is an empty group.
// - Free videos: at most MAX_VIDEO_COUNT a day, counted by the ChargePopMovAds mission counter;
//   the first opening on a new server day resets it (the day record "popMovAD"). The shop's
//   completed marker covers its video button from the fifth video on; the induce popup refuses
//   a sixth with "FREE_AD_ALERT".
// - Anything done in the shop (a purchase, a video, an offerwall) raises
//   EVENT_DOING_IN_CHARGE_POP, which keeps the induce popup away for that opening.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/ChargeGoodsPop.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/rewards/RInappManager.h"
#include "game/rewards/RewardPopups.h"

namespace hl {

namespace shop {

using eChargeType = CommonDefine::eChargeType;

constexpr const char* kTemplatePath = "Prefab/Popup/ChargeGoodsPop";
constexpr const char* kPackageGroupPath = "Prefab/UI/ChargePKGroup";
constexpr const char* kEventPagePath = "Prefab/UI/ChargeEventPage";

// One row of the gold and ticket tables.
struct ChargeData {
    static constexpr const char* GOLD_FILE_PATH = "Datas/{0}/ChargeGoods/ChargeGoldInfo";
    static constexpr const char* GOTYA_FILE_PATH = "Datas/{0}/ChargeGoods/ChargeGotyaInfo";

    int ChargeValue = 0;
    float Price = 0;
    int BonusValue = 0;
    std::string InAPPKey;
    std::string ADJustKey;

    static const RowMembers<ChargeData>& RecordMembers();
    // The table of the game language's folder ({0} of the path), read anew.
    static std::vector<ChargeData> ReadTable(const char* pathPattern);
};

class ChargeGoodsPop;

// A tab button: its selected and unselected looks, and what its tap selects.
class ChargeTapUnit : public ComponentT<ChargeTapUnit> {
public:
    std::vector<Ref<GameObject>> activeTypeObj;  // selected look, unselected look
    eChargeType chargeType = eChargeType::gold;
    bool isUseCommonGroup = true;
    Ref<ChargeGoodsPop> chargePop;

    ChargeTapUnit();
    void SetActiveState(bool active);
    void SetTapState(bool active) { SetActiveState(active); }
    // The button: the popup switches to this tab.
    void OnTap();
};

// A tab's contents.
class ChargeGroupUnit : public ComponentT<ChargeGroupUnit> {};
// The package tab: the package buttons placed in it, no behaviour of its own.
class ChargePKGroup : public ComponentT<ChargePKGroup, ChargeGroupUnit> {};

class ChargeGoldUnit : public ComponentT<ChargeGoldUnit> {
public:
    Ref<Sprite> iconSprite;
    Ref<Label> chargeValue;
    Ref<Label> priceLabel;
    Ref<Label> bonusLabel;
    Ref<GameObject> bonusGroup;
    Ref<GameObject> removeADLabel;
    Ref<InAppGoodsInfo> goodsInfo;
    int m_ChargeValue = 0;

    ChargeGoldUnit();
    void SetGoldUnit(int index, int value, float price, int bonus, const std::string& inAppKey);
    void OnCharge();
};

class ChargeGoldTap : public ComponentT<ChargeGoldTap, ChargeGroupUnit> {
public:
    std::vector<Ref<ChargeGoldUnit>> goldList;
    Ref<ChargeGoldUnit> goldUnit;  // the row template
    Ref<GameObject> unitRoot;
    Ref<Grid> grid;

protected:
    void OnEnable() override;
};

class ChargeGotyaUnit : public ComponentT<ChargeGotyaUnit> {
public:
    Ref<Sprite> iconSprite;
    Ref<Label> chargeLabel;
    Ref<Label> priceLabel;
    Ref<Label> bonusTitleLabel;
    Ref<Label> bonusValueLabel;
    Ref<GameObject> deleteAdObj;
    Ref<GameObject> bonusObj;
    Ref<GetEventItemRewardPop> rewardPop;
    int m_ChargeValue = 0;  // tickets granted: the amount and its bonus
    int m_PriceValue = 0;   // gold
    std::string m_adjustKey;
    Ref<ChargeGoodsPop> m_ChargeGoodsPop;

    ChargeGotyaUnit();
    void SetGotyaUnit(int index, int value, float price, int bonus, const std::string& adjustKey, ChargeGoodsPop* pop);
    void OnCharge();
    void OnChargeOK();
};

class ChargeGotyaTap : public ComponentT<ChargeGotyaTap, ChargeGroupUnit> {
public:
    std::vector<Ref<ChargeGotyaUnit>> gotyaChargeData;
    Ref<ChargeGotyaUnit> gotyaUnit;  // the row template
    Ref<Grid> unitGrid;
    Ref<GameObject> unitRoot;
    Ref<ChargeGoodsPop> m_ChargeGoodsPop;
    // The popup the rows open after a purchase (the reward granter's plain popup).
    Ref<GetEventItemRewardPop> rewardPop;

protected:
    void OnEnable() override;
};

// The shop's intro picture in the game's language, set each time it is switched on.
class ChargeIntro_Global : public ComponentT<ChargeIntro_Global> {
public:
    static constexpr const char* kSpriteName = "popup_p26_1_{0}";
    Ref<Sprite> sprite;

protected:
    void OnEnable() override;
};

// The player's gold and ticket totals inside the shop.
class ChargePopGoodsInfo : public ComponentT<ChargePopGoodsInfo> {
public:
    Ref<Label> goldLabel;
    Ref<Label> gotyaTicketLabel;
    std::string changeGoldVaule;

    void SetGoodsLabel();
    void OnEventSetGold(const std::string& change, const std::string& total);
    void OnEventSetGotyaTicket(const std::string& change, const std::string& total);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The callbacks of a running free-gold video, as the shop and the induce popup keep them.
struct FreeVideoCallbacks {
    std::function<void()> videoCompleteEvent;
    std::function<void()> videoCancelEvent;

    void ClearVideoCallbacks() {
        videoCompleteEvent = nullptr;
        videoCancelEvent = nullptr;
    }
};

class ChargeInducePop : public ComponentT<ChargeInducePop, RPopupController>, public FreeVideoCallbacks {
public:
    static constexpr int MAX_VIDEO_COUNT = 5;
    static constexpr const char* REWARD_VIDEO_AD = "60";

    Ref<Label> videoCountLabel;

    ChargeInducePop();
    void OnOpenPopup() override;
    void OnClosePopup() override;
    void OnVideoAD();
    void OnTNK();
    void SetMovAdInfo();

private:
    void VideoCompleteEvent();
    void VideoCancelEvent() { ClearVideoCallbacks(); }
};

class ChargeGoodsPop : public ComponentT<ChargeGoodsPop, hl::ChargeGoodsPop>, public FreeVideoCallbacks {
public:
    static constexpr int MAX_VIDEO_COUNT = 5;
    static constexpr const char* REWARD_VIDEO_AD = "60";
    static constexpr const char* kVideoDayKey = "popMovAD";

    std::vector<Ref<ChargeTapUnit>> tapUnit;
    std::vector<Ref<GameObject>> tapGroupArr;
    Ref<GameObject> commonGroup;
    Ref<Label> videoCountLabel;
    Ref<GameObject> moveAdCompleteObj;
    Ref<ChargeInducePop> chargeInducePop;
    Ref<Grid> grid;
    Ref<GameObject> tapObj;
    bool m_IsDoingInChargePop = false;

    ChargeGoodsPop();
    void OnOpenPopup() override;
    void OnClosePopup() override;
    void SetActive(eChargeType chargeType) override;
    void OnSelectChargeTap(eChargeType chargeType, bool useCommonGroup);
    void InitOneDayEvent();
    void SetMovAdInfo();
    void OnVideoAD();
    void OnTNK();
    void OnAdPop();
    void OnNAS();
    void OnTapJoy();
    void EventDoingInChargePop() { m_IsDoingInChargePop = true; }

private:
    void VideoCompleteEvent();
    void VideoCancelEvent() { ClearVideoCallbacks(); }
    void OpenOfferwall(int type);
    bool m_Subscribed = false;
};

// The shop popup's template (kept switched off).
std::unique_ptr<GameObject> BuildChargeGoodsPop();
// Makes the goods manager's shop popup from the registered template under the given parent;
// the ticket rows open rewardPop after a purchase. Nothing when the template is missing.
ChargeGoodsPop* PlaceChargeGoodsPop(GameObject* parent, GetEventItemRewardPop* rewardPop);

}  // namespace shop
}  // namespace hl
