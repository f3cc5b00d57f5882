// GotyaItemController: base of the gacha's five prize pools, one screen object each. A pool
// keeps the prizes it handed out in the current batch, tells whether it is full (nothing left
// to win), writes the batch to the save on EVENT_DO_SAVE_GOTYA_RESULT, forgets it on
// EVENT_GOTYA_RESULT_END and takes it back out of the save on EVENT_GOTYA_RMOVE_PREV_RESULT.
//
// Rules: a pool listens to the three events only while its object is live. The batch lives
// in memory only and starts empty with each visit. The configured weight is never
// overwritten: a full pool answers weight 0 and disabled, and draws with its own weight again
// once it stops being full (after a redraw's take-back). Main thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gacha/GotyaItemInfo.h"

namespace hl {

class GotyaItemController : public ComponentT<GotyaItemController> {
public:
    GotyaRateInfo gotyaRateInfo;
    // The pool's test input (not the weight text of the rate record).
    Ref<GotyaSceneTestRate> gotyaRate;

    virtual void EventRemoveResultItem();
    virtual void EventSaveGotyaItem() {}
    virtual void EventResetSaveGotyaItem() {}
    virtual bool CheckHaveAllItem() { return false; }

    // The rate record as the draw takes it: weight "0" when full, the test input's value in
    // test mode, and enabled unless full.
    GotyaRateInfo GetGotyaRateInfo();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
