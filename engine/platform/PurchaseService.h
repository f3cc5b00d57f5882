// PurchaseService: buying a product from the store. The store's answer arrives on a later
// frame; a product may be granted only on Success, and each order id succeeds once: a store
// that reports an order again (a retried callback, a restart) gets AlreadyGranted, so the
// caller grants nothing twice.
//
// Rules: main thread only; one purchase at a time (a second one while one is open fails at
// once, on a later frame, with "busy"). A paid order is pending until the caller has granted
// it and saved its player's data, and then calls Consume; an order still pending at the next
// start is listed by PendingOrders for the caller to grant then. With a ledger file both
// survive restarts: the pending order (its id and product) is appended and flushed before the
// caller hears of it, and so is its end.
//
// Ledger lines: "pending <order> <product>", "granted <order>"; a line holding only an order
// id (the older form) is a granted order. A last line cut short by a crash is dropped.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ServiceResultQueue.h"

namespace hl {

struct PurchaseResult {
    enum class Status { Success, Failure, Cancelled, AlreadyGranted } status = Status::Failure;
    std::string productId;
    std::string orderId;
    std::string error;
};

struct PendingOrder {
    std::string orderId;
    std::string productId;
};

class PurchaseService {
public:
    using Done = std::function<void(const PurchaseResult&)>;

    // ledgerFile empty: orders are kept in memory only.
    PurchaseService(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile = {});
    virtual ~PurchaseService() = default;

    // title: the product's name as the game's shop shows it, for a store that asks the player
    // (empty: the product id).
    void Purchase(const std::string& productId, Done done, const std::string& title = {});
    bool IsBusy() const { return m_Busy; }
    bool WasGranted(const std::string& orderId) const { return m_Granted.count(orderId) != 0; }
    // Paid and not yet consumed, oldest first.
    const std::vector<PendingOrder>& PendingOrders() const { return m_Pending; }
    // The order's product is granted and saved: it is done for good. False when the order is
    // not pending or its end could not be written (it is done for this run only).
    bool Consume(const std::string& orderId);

protected:
    // The store's side: ask, and call finish exactly once with the store's answer.
    virtual void BeginPurchase(const std::string& productId, const std::string& title,
                               std::function<void(PurchaseResult)> finish) = 0;
    ServiceResultQueue& queue() { return *m_Queue; }

private:
    PurchaseResult Check(PurchaseResult result);
    void LoadLedger();
    void ReadLine(const std::string& line);
    bool Append(const std::string& line);
    bool IsPending(const std::string& orderId) const;

    std::shared_ptr<ServiceResultQueue> m_Queue;
    std::filesystem::path m_LedgerFile;
    std::set<std::string> m_Granted;
    std::vector<PendingOrder> m_Pending;
    // The file ends inside a line: the next append starts a line of its own.
    bool m_NeedsBreak = false;
    bool m_Busy = false;
};

}  // namespace hl
