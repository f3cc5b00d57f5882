// Purchases stand-in: a purchase is a confirm question to the player (or a scripted answer) and
// ends in the ledger of PurchaseService like a real one. Nothing is charged, no store is asked
// and orders carry local ids only.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StandInSupport.h"
#include "engine/platform/PurchaseService.h"

namespace hl {

class StandInPurchases final : public PurchaseService {
public:
    StandInPurchases(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile = {}, AskPlayer ask = {});

    // Script: the answers of the next purchases (then Success with a fresh order id); an
    // answer's empty order id is filled with a fresh one, except for a Failure.
    std::deque<PurchaseResult> nextResults;
    std::vector<std::string> asked;   // product ids, in order
    std::vector<std::string> titles;  // the names they were asked by, in the same order

protected:
    void BeginPurchase(const std::string& productId, const std::string& title,
                       std::function<void(PurchaseResult)> finish) override;

private:
    std::string NewOrderId();

    AskPlayer m_Ask;
    int m_Orders = 0;
};

}  // namespace hl
