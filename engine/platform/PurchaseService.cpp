// PurchaseService: the order ledger that makes every store order grant once, and keeps a paid
// order until its grant is saved.
#include "engine/platform/PurchaseService.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace hl {

namespace {

constexpr std::string_view kPendingLine = "pending ";
constexpr std::string_view kGrantedLine = "granted ";

bool IsControl(unsigned char c) { return c < ' ' || c == 0x7f; }

// An order id is one word of its ledger line; a product id takes the rest of the line.
bool UsableOrderId(const std::string& id) {
    return !id.empty() && std::none_of(id.begin(), id.end(), [](unsigned char c) { return c == ' ' || IsControl(c); });
}

bool UsableProductId(const std::string& id) { return !id.empty() && std::none_of(id.begin(), id.end(), IsControl); }

auto OfOrder(const std::string& orderId) {
    return [&orderId](const PendingOrder& p) { return p.orderId == orderId; };
}

}  // namespace

PurchaseService::PurchaseService(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path ledgerFile)
    : m_Queue(std::move(queue)), m_LedgerFile(std::move(ledgerFile)) {
    LoadLedger();
}

void PurchaseService::LoadLedger() {
    if (m_LedgerFile.empty()) return;
    const std::optional<std::string> text = ReadFileText(m_LedgerFile);
    if (!text) return;
    const size_t lastBreak = text->rfind('\n');
    const size_t whole = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    if (whole < text->size()) {
        // A crash inside an append: its caller never heard of that line. Cut away, so the next
        // line does not run on from it.
        Log::Warning("Purchase ledger: a last line cut short is dropped: " + m_LedgerFile.string());
        std::error_code ec;
        std::filesystem::resize_file(m_LedgerFile, whole, ec);
        m_NeedsBreak = bool(ec);
    }
    for (size_t start = 0; start < whole;) {
        const size_t end = text->find('\n', start);
        ReadLine(text->substr(start, end - start));
        start = end + 1;
    }
}

void PurchaseService::ReadLine(const std::string& line) {
    if (line.empty()) return;
    if (line.starts_with(kPendingLine)) {
        const std::string rest = line.substr(kPendingLine.size());
        const size_t space = rest.find(' ');
        if (space == std::string::npos || space == 0 || space + 1 == rest.size()) {
            Log::Warning("Purchase ledger: unreadable line skipped: " + line);
            return;
        }
        const std::string orderId = rest.substr(0, space);
        if (!WasGranted(orderId) && !IsPending(orderId)) m_Pending.push_back({orderId, rest.substr(space + 1)});
        return;
    }
    // Older ledgers hold the granted order ids alone.
    const std::string orderId = line.starts_with(kGrantedLine) ? line.substr(kGrantedLine.size()) : line;
    m_Granted.insert(orderId);
    std::erase_if(m_Pending, OfOrder(orderId));
}

bool PurchaseService::Append(const std::string& line) {
    if (m_LedgerFile.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(m_LedgerFile.parent_path(), ec);
    std::ofstream out(m_LedgerFile, std::ios::app | std::ios::binary);
    if (m_NeedsBreak) out << '\n';
    out << line << '\n';
    out.flush();
    // A failed append may have left part of its line: the next one starts on a line of its own.
    m_NeedsBreak = !out;
    return bool(out);
}

bool PurchaseService::IsPending(const std::string& orderId) const {
    return std::any_of(m_Pending.begin(), m_Pending.end(), OfOrder(orderId));
}

bool PurchaseService::Consume(const std::string& orderId) {
    auto it = std::find_if(m_Pending.begin(), m_Pending.end(), OfOrder(orderId));
    if (it == m_Pending.end()) return false;
    m_Pending.erase(it);
    m_Granted.insert(orderId);
    if (Append(std::string(kGrantedLine) + orderId)) return true;
    Log::Error("Purchase ledger could not be written: " + m_LedgerFile.string() + "; order " + orderId +
               " is done for this run only");
    return false;
}

PurchaseResult PurchaseService::Check(PurchaseResult result) {
    if (result.status != PurchaseResult::Status::Success) return result;
    // An order id is what makes a purchase countable once.
    if (!UsableOrderId(result.orderId)) {
        Log::Error("Purchase of " + result.productId + " reported without a usable order id; not granted");
        result.status = PurchaseResult::Status::Failure;
        result.error = "no order id";
        return result;
    }
    if (!UsableProductId(result.productId)) {
        Log::Error("Purchase order " + result.orderId + " reported without a usable product id; not granted");
        result.status = PurchaseResult::Status::Failure;
        result.error = "no product id";
        return result;
    }
    // A pending order is being granted, or will be at the next start.
    if (WasGranted(result.orderId) || IsPending(result.orderId)) {
        Log::Warning("Purchase order " + result.orderId + " was already granted");
        result.status = PurchaseResult::Status::AlreadyGranted;
        return result;
    }
    m_Pending.push_back({result.orderId, result.productId});
    if (!Append(std::string(kPendingLine) + result.orderId + " " + result.productId))
        Log::Error("Purchase ledger could not be written: " + m_LedgerFile.string() + "; order " + result.orderId +
                   " is kept for this run only");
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
