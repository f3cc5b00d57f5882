// GoodsContents: the top bar's currency display of gold and gacha tickets: it shows the totals
// it is given. The goods manager and the tester's cheat write to it.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hl {

class GoodsContents : public ComponentT<GoodsContents> {
public:
    std::string goldText;
    std::string gotyaTicketText;

    virtual void OnEventSetGold(const std::string& /*change*/, const std::string& total) { goldText = total; }
    virtual void OnEventSetGotyaTicket(const std::string& /*change*/, const std::string& total) {
        gotyaTicketText = total;
    }
};

}  // namespace hl
