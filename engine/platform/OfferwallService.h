// OfferwallService: the offerwall network: a connection made by the service's own start-up,
// placements whose content is requested and shown, and a currency balance that the game reads
// and spends. Every event reaches the listeners on a later frame on the main thread.
#pragma once
#include <functional>
#include <string>

#include "engine/platform/ServiceResultQueue.h"

namespace hl {

struct OfferwallEvents {
    std::function<void()> connected;
    std::function<void(const std::string& placement, bool contentAvailable)> requestSucceeded;
    std::function<void(const std::string& placement, const std::string& error)> requestFailed;
    std::function<void(const std::string& placement)> contentDismissed;
    std::function<void(const std::string& currency, int balance)> balance;
    // The answer to SpendCurrency: the amount the service took off the balance, or why not.
    std::function<void(const std::string& currency, int amount)> spent;
    std::function<void(const std::string& error)> spendFailed;
};

class OfferwallService : public EventSource<OfferwallEvents> {
public:
    virtual ~OfferwallService() = default;
    // The service's start-up for this user; raises connected when done.
    virtual void Connect(const std::string& userId) = 0;
    virtual bool IsConnected() const = 0;
    virtual void RequestContent(const std::string& placement) = 0;
    // Shows the placement's content after a request found some; contentDismissed follows.
    virtual void ShowContent(const std::string& placement) = 0;
    virtual void GetCurrencyBalance() = 0;
    // Answered with spent or spendFailed; never more than the balance is taken.
    virtual void SpendCurrency(int amount) = 0;
};

}  // namespace hl
