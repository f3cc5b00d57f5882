// WaitRoomPrizeRewardListener: finishes the look packages in the wait room: the heroine's
// Premium Set ("RabbitPK"), her Fairy Set ("FairyCoupon") and boy_2's couple look
// ("Couple_boy_2"). When the scene starts it works through the pending list "rewardPack" one
// key after another, dressing the heroine or the boy and showing the look-changed popup for
// each, drops every other key, empties the list and then offers the boy-ticket popup when a
// ticket is held. While the scene is shown it finishes a package as soon as its purchase's
// reward popups are closed.
//
// Rules: a look already owned is skipped without a popup. The key of a purchase is used by the
// first reward list that ends after it, so a coupon's list in the hub leaves the pending list
// to the next start. Each popup's close calls the next
// step by name, so at most one of these popups is open at a time. A component of the wait
// room's scene data; main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/LookPopups.h"

namespace hl {

class WaitRoomPrizeRewardListener : public ComponentT<WaitRoomPrizeRewardListener> {
public:
    static constexpr const char* kRabbitKey = "RabbitPK";
    static constexpr const char* kFairyKey = "FairyCoupon";
    static constexpr const char* kCoupleKey = "Couple_boy_2";
    static constexpr const char* ATTRACTION_VALUE = "AttractionValue";
    static constexpr const char* LOOK_ITEM_FILE_PATH = "JsonDatas/{0}/MyLookItemData";

    Ref<ChangeLookPop> changeLookPopObj;
    std::string m_CurItemKey;
    std::vector<std::string> m_CurItemKeyList;
    std::vector<std::string> checkInitRewardList;

    WaitRoomPrizeRewardListener();

    void CheckInit();
    void InitRewardItemCheck();
    void ShowSaveCompleteObj(const std::string& key);
    void EventInappBuyComplete(const std::string& dataKey);
    void EventInappRewardComplete();
    void ShowEvent();
    void CheckPackReward();
    bool DoRewardRabbitItem(const std::string& callback);
    bool DeReawrdFairyItem(const std::string& callback);
    bool DeReawrdCoupleLook(const std::string& callback);
    void CheckBoyTicket();
    // The look's attraction in the heroine's look table; 0 without an entry.
    static float GetLookAttractionValue(CommonDefine::eGirlNormalLookType type, CommonDefine::eNormalLookParts part);

protected:
    void Start() override { CheckInit(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // Runs the grant of one of the three keys; nothing for any other key.
    std::optional<bool> Grant(const std::string& key, const std::string& callback);
    bool RewardGirlSet(CommonDefine::eGirlNormalLookType type, const char* nameKey, const std::string& callback);
    void CreateChangeLookPop(const std::string& name, const std::string& attraction, int reward,
                             CommonDefine::eCharacterType boy, ChangeLookPop::eShowType type, const std::string& callback);
};

}  // namespace hl
