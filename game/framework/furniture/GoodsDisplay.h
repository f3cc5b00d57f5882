// GoodsDisplay: what the goods manager and the tester's cheat drive on a currency display of
// gold and gacha tickets: each change with its new total. The rewards' top-bar counter
// derives from it; this base only keeps the totals it is given.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hl {

class GoodsDisplay : public ComponentT<GoodsDisplay> {
public:
    std::string goldText;
    std::string gotyaTicketText;

    virtual void OnEventSetGold(const std::string& /*change*/, const std::string& total) { goldText = total; }
    virtual void OnEventSetGotyaTicket(const std::string& /*change*/, const std::string& total) {
        gotyaTicketText = total;
    }
};

}  // namespace hl
