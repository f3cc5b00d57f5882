// CouponSample: the coupon and timed-event clients' demonstration screens, a scene of its own
// ("CouponSample", no eScene entry) that the tester's page "Coupons and events" opens in test
// mode. Plain labels, a text input and buttons: a code entry, a reward screen, a message
// screen, and two listeners that only write log lines. Its messages are fixed Korean texts.
//
// Rules: the screens listen to the clients only while they are on. The sample grants nothing
// itself; the game's own listeners on the root still pay what the services hand out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/framework/effects/GObjectPool.h"
#include "game/framework/root/Singleton.h"
#include "game/rewards/CouponManager.h"
#include "game/rewards/TimeEventManager.h"

namespace hl {

class couponPopup;
class CouponRewardPopup;
class OkPopUpManager;

class sampleManager : public Singleton<sampleManager> {
public:
    static constexpr const char* kSceneName = "CouponSample";

    Ref<couponPopup> couponInsert;
    Ref<CouponRewardPopup> rewardPopup;
    Ref<OkPopUpManager> messagePopup;

    sampleManager();
    void openRewardPopup(const std::string& title, const std::string& itemName, const std::string& message);
    void openOkPopUp(const std::string& message, std::function<void()> callback = {}, const std::string& btnText = "");
    void openCouponPopup();
    void deleteCouponID();
    void checkEvent();
    void OnHasTimeEvent(const DataServerEvent& event, bool& granted);
    void TimeEventReward(const DataServerEvent::Reward& reward, const std::string& eventName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<TimeEventManager> m_Events;
};

class couponPopup : public ComponentT<couponPopup> {
public:
    Ref<InputField> input;

    couponPopup();
    void okBtnClick();
    // Twelve letters or digits, with dashes or without, become XXXX-XXXX-XXXX; a code of any
    // other length (once its dashes are gone) goes exactly as typed.
    static std::string CodeCheck(const std::string& code);
    void getReward(const std::vector<CouponServerData::Reward>& rewards);
    void getOneReward(const CouponServerData::Reward& reward);
    void Onfailed(const std::string& code, const std::string& desc);
    void EndLayer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<CouponManager> m_Coupons;
};

class CouponRewardPopup : public ComponentT<CouponRewardPopup> {
public:
    Ref<Label> titleText;
    Ref<Label> messageText;
    Ref<GameObject> layoutObj;
    Ref<GObjectPool> itemPool;

    CouponRewardPopup();
    void setCouponRewardPopup(const std::string& title, const std::string& itemName, const std::string& message);
    void EndLayer();
};

class OkPopUpManager : public ComponentT<OkPopUpManager> {
public:
    Ref<Label> messageLabel;
    Ref<Label> btnLabel;
    std::function<void()> okDel;

    OkPopUpManager();
    void setOkPopUp(const std::string& message, std::function<void()> callback, const std::string& btnText);
    void OKClick();
    void EndLayer();
};

// Coupon listener that only writes log lines.
class RewardSample : public ComponentT<RewardSample> {
public:
    void checkCoupon(const std::string& code);
    void getReward(const std::vector<CouponServerData::Reward>& rewards);
    void Onfailed(const std::string& code, const std::string& desc);
    void closePopup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<CouponManager> m_Coupons;
};

// Event listener that only writes log lines.
class TimeEventRewardSample : public ComponentT<TimeEventRewardSample> {
public:
    void OnHasTimeEvent(const DataServerEvent& event, bool& granted);
    static std::string getItemID(int kind);
    void Onfailed();
    void closePopup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<TimeEventManager> m_Events;
};

void BuildCouponSampleScene(Scene& scene);
// The tester's page: a button that opens the sample scene (test mode only).
GameObject* BuildCouponSamplePage(GameObject* parent);

}  // namespace hl
