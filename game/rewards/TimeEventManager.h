// TimeEventManager: asks the timed-event service which events this player has not received,
// has each one granted by its listeners (OnHasEvent), then confirms it to the service, one
// request per event.
//
// Rules:
// - A component of the root object. The user id and package name are CouponID's.
// - An event is confirmed only after a listener granted it (set its flag). Granted and not
//   yet confirmed, it is kept on the device (the preference "TimeEventGrantedKey"); listed
//   again, it is confirmed without a second grant. Listed twice in one answer, it is granted
//   and confirmed once. A check answer that no longer lists a kept event means the service
//   has its confirmation: it is forgotten.
// - A new CheckEvent ends the running check, reward run and confirmations.
// - The user id, package name, "appId" and "evtId" are form-encoded in the queries.
// - Main thread only.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/framework/root/Singleton.h"
#include "game/framework/vocabulary/Event.h"
#include "game/rewards/ServiceCalls.h"

namespace hl {

struct DataServerEvent {
    using Reward = ServiceReward;
    std::string evtId;
    std::string evtName;
    std::string evtStartTime;
    std::string evtEndTime;
    std::string appId;
    std::vector<Reward> compList;

    DataServerEvent() = default;
    explicit DataServerEvent(const nlohmann::json& element);
};

class TimeEventManager : public Singleton<TimeEventManager> {
public:
    static constexpr const char* kBaseUrlSetting = "service.eventBaseUrl";
    static constexpr const char* kCheckPath = "/QuolmEventNew/evt/excuteGetEvt.ctv";
    static constexpr const char* kConfirmPath = "/QuolmEventNew/evt/excuteConfEvtOne.ctv";
    static constexpr const char* kSuccessCode = "310000";
    static constexpr const char* kGrantedKey = "TimeEventGrantedKey";

    int retryTime = 3;
    // The event, and a flag a listener sets once it granted the event's rewards.
    Event<const DataServerEvent&, bool&> OnHasEvent;
    Event<> OnConnectionFailed;
    // The running check: checkSuccess, its last answer and checkRetry.
    ServiceStep check;
    // One entry per confirmation in flight, by its address: its repeats spent.
    std::map<std::string, ServiceStep> confirmTryDict;
    ServiceRecord sent;

    void CheckEvent();
    void ConfirmEvent(const std::string& url);
    // True while a check (or the user id it waits for), its reward run or a confirmation runs.
    bool IsBusy() const { return m_Checking || !confirmTryDict.empty(); }

    // The events granted on this device and not yet confirmed ("appId&evtId", each encoded).
    static std::vector<std::string> GrantedEvents();

private:
    Step CheckStep(std::string url);
    Step RewardRun(std::vector<DataServerEvent> events);
    // A confirmation; on success the event's key (when given) leaves the device's record.
    void Confirm(const std::string& url, const std::string& key);
    Step ConfirmStep(std::string url, std::string key);
    // A request's call: success is "310000"; other codes are logged under the log name.
    ServiceCall Call(std::string url, const char* logName);
    std::string ConfirmUrl(const DataServerEvent& event) const;
    static std::string KeyOf(const DataServerEvent& event);
    static void SaveGranted(const std::vector<std::string>& keys);

    int m_Check = 0;
    bool m_Checking = false;
};

}  // namespace hl
