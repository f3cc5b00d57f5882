// TitleVisit: what the title asks of higher rooms each time it is shown. The rewards
// implement it and register it as an engine service: they ask for the timed events the player
// has not received yet and settle the coupon uses a kill or a late answer left ungranted.
// Without one the title asks nothing.
#pragma once

namespace hl {

class TitleVisit {
public:
    virtual ~TitleVisit() = default;
    virtual void OnTitleVisit() = 0;
};

TitleVisit* FindTitleVisit();

}  // namespace hl
