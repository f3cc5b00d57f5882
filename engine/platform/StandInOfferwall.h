// Offerwall stand-in: connecting, content requests and a shown wall are scripted answers or a
// question to the player, who is credited the scripted points for a completed visit. A spend
// takes at most the balance and is answered with the amount taken. No offers exist, the
// balance lives in memory only and nothing is reported to a server.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/StandInSupport.h"
#include "engine/platform/OfferwallService.h"

namespace hl {

class StandInOfferwall final : public OfferwallService {
public:
    StandInOfferwall(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask = {});

    void Connect(const std::string& userId) override;
    bool IsConnected() const override { return m_Connected; }
    void RequestContent(const std::string& placement) override;
    void ShowContent(const std::string& placement) override;
    void GetCurrencyBalance() override;
    void SpendCurrency(int amount) override;

    // Script: the content answer of a request, and the points one visit earns.
    bool connectSucceeds = true;
    bool contentAvailable = true;
    std::string requestError;  // not empty: requests fail with it
    int pointsPerVisit = 0;
    std::string currency = "points";  // its name, in the balance reports and the visit's box
    int balance = 0;
    std::string spendError;  // not empty: spends fail with it
    std::string userId;
    std::vector<int> spent;  // amounts taken, in order
    std::vector<std::string> requests;  // placements asked for content, in order
    std::vector<std::string> shown;     // placements whose content was shown

private:
    std::shared_ptr<ServiceResultQueue> m_Queue;
    AskPlayer m_Ask;
    bool m_Connected = false;
    std::set<std::string> m_Requested;  // placements whose content came
};

}  // namespace hl
