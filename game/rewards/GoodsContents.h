// GoodsContents: the currency display of gold and gacha tickets (seam until the top bar
// lands): it shows the totals it is given.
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
