// PurchaseService: the order ledger that makes every store order grant once.
#include "engine/platform/PurchaseService.h"

#include <fstream>

#include "engine/core/Log.h"

namespace hl {

PurchaseService::PurchaseService(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile)
    : m_Queue(std::move(queue)), m_LedgerFile(std::move(ledgerFile)) {
    LoadLedger();
}

void PurchaseService::LoadLedger() {
    if (m_LedgerFile.empty()) return;
    std::ifstream in(m_LedgerFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) m_Granted.insert(line);
}

bool PurchaseService::Record(const std::string& orderId) {
    m_Granted.insert(orderId);
    if (m_LedgerFile.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(m_LedgerFile.parent_path(), ec);
    std::ofstream out(m_LedgerFile, std::ios::app);
    out << orderId << '\n';
    out.flush();
    return bool(out);
}

PurchaseResult PurchaseService::Check(PurchaseResult result) {
    if (result.status != PurchaseResult::Status::Success) return result;
    // An order id is what makes a purchase countable once; a line break would split the ledger.
    if (result.orderId.empty() || result.orderId.find('\n') != std::string::npos) {
        Log::Error("Purchase of " + result.productId + " reported without a usable order id; not granted");
        result.status = PurchaseResult::Status::Failure;
        result.error = "no order id";
        return result;
    }
    if (WasGranted(result.orderId)) {
        Log::Warning("Purchase order " + result.orderId + " was already granted");
        result.status = PurchaseResult::Status::AlreadyGranted;
        return result;
    }
    if (!Record(result.orderId)) Log::Error("Purchase ledger could not be written: " + m_LedgerFile.string());
    return result;
}

void PurchaseService::Purchase(const std::string& productId, Done done, const std::string& title) {
    if (m_Busy) {
        PurchaseResult busy;
        busy.productId = productId;
        busy.error = "busy";
        m_Queue->Post([busy, done = std::move(done)] {
            if (done) done(busy);
        });
        return;
    }
    m_Busy = true;
    BeginPurchase(productId, title, [this, done = std::move(done)](PurchaseResult result) {
        m_Busy = false;
        PurchaseResult checked = Check(std::move(result));
        if (done) done(checked);
    });
}

}  // namespace hl
