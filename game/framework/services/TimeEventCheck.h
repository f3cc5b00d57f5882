// TimeEventCheck: the title's ask for the timed events the player has not received yet, at
// each visit (the rewards settle coupon uses left ungranted at the same time). The rewards implement it and register it as an engine service; without one the
// title asks nothing.
#pragma once

namespace hl {

class TimeEventCheck {
public:
    virtual ~TimeEventCheck() = default;
    virtual void CheckEvent() = 0;
};

TimeEventCheck* FindTimeEventCheck();

}  // namespace hl
