// GotyaItemInfo: the plain records of the gacha's draw: a pool's rate record, the description
// of one prize as a result row shows it, and the test input of a pool's weight.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// A pool's rate record: its kind, its weight as decimal text and whether it takes part.
struct GotyaRateInfo {
    CommonDefine::eGotyaItemType gotyaItemType = CommonDefine::eGotyaItemType::Undefine;
    std::string gotyaRate = "0";
    bool isEnableGotya = true;
};

// One prize as its result row shows it; the row copies the texts at once.
struct GotyaItemInfo {
    std::string iconSpriteName;
    std::string itemName;
    std::string typeName;
};

// The test input of one pool's weight (test mode only); it listens to the text field on its
// own object, when there is one.
class GotyaSceneTestRate : public ComponentT<GotyaSceneTestRate> {
public:
    int rateValue = 0;
    void OnChangeValue(const std::string& _value);

protected:
    void Start() override;
};

}  // namespace hl
