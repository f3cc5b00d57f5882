// AttractionObjectController: the heroine's attraction on the hub as a bar and a percentage,
// with the hub's toast for each gain announced.
//
// Rules: the attraction is read afresh on every redraw (the cap too, from the character-info
// table); the toast shows the gain as it was announced, never the total. It listens to the
// attraction event only while switched on. The percentage is the rate times 100 in single
// precision, rounded half to even, at most 100. Main thread only.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

namespace hl {

class WaitRoomAttractiveAlertPop;

class AttractionObjectController : public ComponentT<AttractionObjectController> {
public:
    Ref<ProgressBar> progressBar;
    Ref<Label> attractionPercent;
    Ref<WaitRoomAttractiveAlertPop> changeAttractionValueAlert;
    float m_MaxAttractionValue = 0;

    AttractionObjectController();

    void InitAttractionObj() { SetAttractionObj(); }
    void SetAttractionObj();
    void EventChangeAttractionValue(const std::string& changeValue, const std::string& totalValue);
    void OpenAttractionAlertPop(const std::string& changeValue);
    float CurRate() const;
    std::string CurPercentText() const;
    // The shown percentage of a rate.
    static int Percent(float rate);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
