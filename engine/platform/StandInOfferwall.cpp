// Offerwall stand-in.
#include "engine/platform/StandInOfferwall.h"

#include <cctype>

#include "engine/core/Log.h"

namespace hl {

// Answers offerwall calls from the script fields, and asks the player when a wall is shown.
// Answers go through the result queue and are raised as events when the queue delivers them. A
// placement can be shown only after the successful answer to its request has been delivered, since
// that answer fills m_Requested. The posted lambdas hold this, so the object must outlive them.
StandInOfferwall::StandInOfferwall(std::shared_ptr<ServiceResultQueue> queue, AskPlayer ask)
    : m_Queue(std::move(queue)), m_Ask(std::move(ask)) {}

void StandInOfferwall::Connect(const std::string& user) {
    userId = user;
    if (!connectSucceeds) return;  // a service that never connects says nothing
    m_Queue->Post([this] {
        m_Connected = true;
        Raise(&OfferwallEvents::connected);
    });
}

void StandInOfferwall::RequestContent(const std::string& placement) {
    requests.push_back(placement);
    bool available = contentAvailable;
    // Availability and error are fixed at the call, so later script changes do not touch this
    // answer. A request made before the answer to Connect is delivered fails too.
    std::string error = m_Connected ? requestError : "not connected";
    m_Queue->Post([this, placement, available, error] {
        if (!error.empty()) {
            Raise(&OfferwallEvents::requestFailed, placement, error);
            return;
        }
        if (available) m_Requested.insert(placement);
        Raise(&OfferwallEvents::requestSucceeded, placement, available);
    });
}

void StandInOfferwall::ShowContent(const std::string& placement) {
    // erase both tests and uses up the placement, so another visit needs another request.
    if (!m_Requested.erase(placement)) {
        Log::Warning("Offerwall: no content to show for " + placement);
        return;
    }
    shown.push_back(placement);
    int points = pointsPerVisit;
    // The box names the currency the visit pays, as the game's reward will.
    std::string upper = currency;
    // The cast matters because toupper is undefined for negative char values; "points" gives
    // STANDIN_CURRENCY_POINTS.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string paid = local::BoxText("STANDIN_CURRENCY_" + upper, currency);
    const Question question{
        local::BoxText("STANDIN_OFFERWALL_TITLE", "Offerwall"),
        local::BoxText("STANDIN_OFFERWALL_MESSAGE", "An offerwall would open here. Complete an offer for {0} {1}?",
                       {std::to_string(points), paid}),
        {local::Button("Complete", "STANDIN_OFFERWALL_COMPLETE"), local::Button("Close", "STANDIN_OFFERWALL_CLOSE")}};
    // With nobody to ask, a visit worth 0 points counts as closed. A declined visit still raises
    // contentDismissed, with nothing credited.
    if (!local::Asked(m_Ask, question, points > 0)) points = 0;
    m_Queue->Post([this, placement, points] {
        balance += points;
        Raise(&OfferwallEvents::contentDismissed, placement);
    });
}

void StandInOfferwall::GetCurrencyBalance() {
    // The balance is read on delivery, so it includes a spend made in between.
    m_Queue->Post([this] { Raise(&OfferwallEvents::balance, currency, balance); });
}

void StandInOfferwall::SpendCurrency(int amount) {
    std::string error = spendError;
    if (error.empty() && (amount <= 0 || amount > balance)) error = "not enough currency";
    if (!error.empty()) {
        m_Queue->Post([this, error] { Raise(&OfferwallEvents::spendFailed, error); });
        return;
    }
    spent.push_back(amount);
    // Taken now rather than on delivery: with a balance of 100, a second spend of 60 in the same
    // frame is refused.
    balance -= amount;
    std::string name = currency;
    m_Queue->Post([this, name, amount] { Raise(&OfferwallEvents::spent, name, amount); });
}

}  // namespace hl
