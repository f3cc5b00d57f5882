// GoodsContents: the top bar's gold and gacha-ticket counter: two labels with the totals and,
// for each of the two currencies, a ChangeGoodsContents that flashes the change ("+60",
// "-300") with a short tween. The goods manager calls it directly after every change, before
// it raises the currency's event, so it does not subscribe to those events itself.
//
// Rules: switching it on shows the stored totals and hides any flash left showing. The
// effect list is indexed by eGoodsType (Gold 0, GotyaTicket 1). Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/framework/furniture/GoodsDisplay.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class ChangeGoodsContents : public ComponentT<ChangeGoodsContents> {
public:
    Ref<Label> changeValueLabel;
    std::vector<Ref<Tweener>> effectTweeners;

    // Shows the change with a plus sign when it is above 0, and plays the tweens afresh.
    void SetChangeEffect(const std::string& change);
};

class GoodsContents : public ComponentT<GoodsContents, GoodsDisplay> {
public:
    Ref<Label> gotyaTicketLabel;
    Ref<Label> goldLabel;
    std::string changeGoldVaule;
    std::vector<Ref<ChangeGoodsContents>> effectObjs;

    void InitContent();
    void OnEventSetGold(const std::string& change, const std::string& total) override;
    void OnEventSetGotyaTicket(const std::string& change, const std::string& total) override;
    void ChangeValueEffect(CommonDefine::eGoodsType type, const std::string& change);
    void SetGoldCount(int count);
    void SetGotyaTicketCount(int count);
    // Not called: the goods manager calls the counter directly.
    void AddEvent();
    void RemoveEvent();

protected:
    void OnEnable() override { InitContent(); }
    void Start() override { InitContent(); }
};

}  // namespace hl
