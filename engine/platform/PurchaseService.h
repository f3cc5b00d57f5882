// PurchaseService: buying a product from the store. The store's answer arrives on a later
// frame; a product may be granted only on Success, and each order id succeeds once: a store
// that reports an order again (a retried callback, a restart) gets AlreadyGranted, so the
// caller grants nothing twice.
//
// Rules: main thread only; one purchase at a time (a second one while one is open fails at
// once, on a later frame, with "busy"). With a ledger file the granted order ids survive
// restarts; each is written (flushed) before the caller hears of it.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/ServiceResultQueue.h"

namespace hl {

struct PurchaseResult {
    enum class Status { Success, Failure, Cancelled, AlreadyGranted } status = Status::Failure;
    std::string productId;
    std::string orderId;
    std::string error;
};

class PurchaseService {
public:
    using Done = std::function<void(const PurchaseResult&)>;

    // ledgerFile empty: granted order ids are kept in memory only.
    PurchaseService(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile = {});
    virtual ~PurchaseService() = default;

    // title: the product's name as the game's shop shows it, for a store that asks the player
    // (empty: the product id).
    void Purchase(const std::string& productId, Done done, const std::string& title = {});
    bool IsBusy() const { return m_Busy; }
    bool WasGranted(const std::string& orderId) const { return m_Granted.count(orderId) != 0; }

protected:
    // The store's side: ask, and call finish exactly once with the store's answer.
    virtual void BeginPurchase(const std::string& productId, const std::string& title,
                               std::function<void(PurchaseResult)> finish) = 0;
    ServiceResultQueue& queue() { return *m_Queue; }

private:
    PurchaseResult Check(PurchaseResult result);
    void LoadLedger();
    bool Record(const std::string& orderId);

    std::shared_ptr<ServiceResultQueue> m_Queue;
    std::filesystem::path m_LedgerFile;
    std::set<std::string> m_Granted;
    bool m_Busy = false;
};

}  // namespace hl
