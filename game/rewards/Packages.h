// Packages: store products sold as buttons. Every package button (ChargePKUnit) shows its
// product's prices from the catalogue and, when chosen, buys it through RInappManager unless
// the package's own test refuses and explains why. The subclasses add what their package
// needs: the premium heroine set, boy tickets, the limited gold pack, album keys, gacha tickets
// and the daily-gold pass (PK_EverydayGold, with the pass's other pieces in SaleTimers.h).
// PackagePop is the wait room's package popup with its tabs and its don't-show-today box;
// OneWeekEventPop a promotional popup of the wait room.
//
// Rules:
// - A button reads its prices and buy state once when it starts; the rabbit set also each time
//   it is switched on and at each grant of its own product.
// - The don't-show-today box is "isShowPK" with the deadline "pkHideDay" (today, midnight
//   based). The auto-opening popup stays away while the box is ticked and the deadline is not
//   past; a ticked box without a deadline (ticked before the server time was known) counts as
//   past, so the box clears at the first test once the server time is known. Before that the
//   box holds the popup back. A popup opened by hand always opens.
// - Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/rewards/RInappManager.h"

namespace hl {

class ChargePKUnit : public ComponentT<ChargePKUnit> {
public:
    std::vector<Ref<GameObject>> buyStateOBj;  // state objects, used by subclasses
    std::string inAppID;
    std::string nameKey;  // localization key of the name the shop shows for the package
    Ref<InAppGoodsInfo> inappGoodsInfo;
    Ref<Label> originPriceLabel;
    Ref<Label> sellPriceLabel;
    bool isUsePriceStringFormat = false;
    bool isBuyOnceItem = false;
    Ref<GameObject> buyCompleteObj;

    ChargePKUnit();

    virtual void CantBuyPKAlert() {}
    virtual bool IsCanBuyPK() { return true; }
    // The button's handler.
    void OnSelectPK();
    // Shows the bought marker of a buy-once package.
    void CheckBuyOnce();
    // Shows only the state object at the index (nothing is shown for an index outside them).
    void ShowState(int index);

protected:
    void Start() override;
};

class PK_AlbumKey : public ComponentT<PK_AlbumKey, ChargePKUnit> {};
class PK_GotyaTicket : public ComponentT<PK_GotyaTicket, ChargePKUnit> {};

class PK_RabbitSet : public ComponentT<PK_RabbitSet, ChargePKUnit> {
public:
    enum class eItemBuyState { GetItemComplete = 0, BuyComplete = 1, CanBuyItem = 2, MAXCOUNT = 3, Undefine = 4 };

    Ref<Label> getCompleteStateLabel;
    bool m_IsBuyItem = false;  // kept with the scene data; nothing reads it

    bool IsCanBuyPK() override;
    void CantBuyPKAlert() override;
    void SetBuyState(eItemBuyState state);
    void OnBuyComplete(const std::string& dataKey);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class PKBoyTicketUnit : public ComponentT<PKBoyTicketUnit, ChargePKUnit> {
public:
    std::vector<Ref<Tweener>> unitTweener;

    bool IsCanBuyPK() override;
    void CantBuyPKAlert() override;

protected:
    void Awake() override;
};

class PKLimitedDayGoldUnit : public ComponentT<PKLimitedDayGoldUnit, ChargePKUnit> {
public:
    std::vector<Ref<Tweener>> unitTweener;
    Ref<Label> limitedTime;  // filled by the sale's countdown, not here

protected:
    void OnEnable() override;
};

// Resets every tween to its beginning and plays it forward.
void ReplayTweens(const std::vector<Ref<Tweener>>& tweens);

class PKSelectTapUnit : public ComponentT<PKSelectTapUnit> {
public:
    std::vector<Ref<GameObject>> activeTypeObj;  // selected look, unselected look
    int tapType = 0;                             // a PackagePop::eTapGroup value
    bool isStartPop = false;

    // The first object shown when active, the second when not.
    void SetActiveState(bool active);
};

class PackagePop : public ComponentT<PackagePop, RPopupController> {
public:
    enum class eTapGroup { LimitedTap = 0, StoryTap = 1, GotyaTap = 2, MAXCOUNT = 3, Undefine = 4 };
    static constexpr const char* PACK_SHOW_DAY = "pkHideDay";
    static constexpr const char* IS_SHOW_PK = "isShowPK";
    static inline const SaveKey<bool> kIsShowPK{IS_SHOW_PK, false};

    std::vector<Ref<GameObject>> tapGroup;
    std::vector<Ref<PKSelectTapUnit>> selectTapGroup;
    Ref<Toggle> checkBox;
    Ref<Grid> taPGrid;

    PackagePop();

    void OnOpenPopup() override;
    bool CheckMenuallyConditionCheck() override;
    void OnSelectTapBtn(int tab);
    void OnDontShowTodayCheck(bool ticked);
    // The box's button: flips the box and stores it.
    void OnCheckBoxTap();
    void OnEndLimitedEvent();
    bool IsDontShowPop();
};

class OneWeekEventPop : public ComponentT<OneWeekEventPop, RPopupController> {
public:
    std::string inappKey;

    OneWeekEventPop();
};

}  // namespace hl
