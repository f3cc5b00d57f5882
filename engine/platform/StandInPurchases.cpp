// Purchases stand-in.
#include "engine/platform/StandInPurchases.h"

#include <chrono>

#include "engine/core/Log.h"

namespace hl {

// Settles a purchase from the next scripted result, else from the player's answer, else as a
// Success. BeginPurchase completes that result with the product and an order id, then posts it, so
// finish runs from the queue and never inside the call.
StandInPurchases::StandInPurchases(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile, AskPlayer ask)
    : PurchaseService(std::move(queue), std::move(ledgerFile)), m_Ask(std::move(ask)) {}

std::string StandInPurchases::NewOrderId() {
    // Unique across runs, since the ledger remembers earlier runs' orders.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    // The counter restarts with each object, so the clock separates runs and the counter separates
    // orders made within one microsecond.
    return "local-" + std::to_string(us.count()) + "-" + std::to_string(++m_Orders);
}

void StandInPurchases::BeginPurchase(const std::string& productId, const std::string& title,
                                     std::function<void(PurchaseResult)> finish) {
    asked.push_back(productId);
    titles.push_back(title);
    PurchaseResult result;
    result.status = PurchaseResult::Status::Success;
    if (!nextResults.empty()) {
        result = nextResults.front();
        nextResults.pop_front();
    } else if (m_Ask) {
        // The player reads the shop's name of the product, never its store id.
        const std::string& shown = title.empty() ? productId : title;
        const Question question{
            local::BoxText("STANDIN_PURCHASE_TITLE", "Purchase"),
            local::BoxText("STANDIN_PURCHASE_MESSAGE", "Buy {0}? Nothing is charged: this is a local stand-in.", {shown}),
            {local::Button("Buy", "STANDIN_PURCHASE_BUY"), local::Button("Cancel", "STANDIN_PURCHASE_CANCEL")}};
        auto answer = m_Ask(question);
        // Only button 0 buys. No answer at all leaves the Success set above.
        if (answer && *answer != 0) result.status = PurchaseResult::Status::Cancelled;
    }
    // Overwrites whatever product a scripted result named, so scripts need not fill it in.
    result.productId = productId;
    // A cancelled purchase gets an id as well; only a Failure may stay without one.
    if (result.orderId.empty() && result.status != PurchaseResult::Status::Failure) result.orderId = NewOrderId();
    queue().Post([result, finish = std::move(finish)] { finish(result); });
}

}  // namespace hl
