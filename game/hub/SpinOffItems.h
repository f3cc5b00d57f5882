// SpinOffItemUnit, SpinOffStoryManager and SpinOffStoryUnit: the boy's spin-off items in his
// room (an accessory and a spin-off look, sold for gold, worn and taken off from their cells)
// and his two spin-off story buttons.
//
// Rules: a cell is made per entry of the boy's SpinOffLook table; it is the accessory when its
// index is in spinoffAccIndexArr. Everything shown is read from the save (the look rules save
// in their own event handlers, which run first). A purchase pays, records the item, puts it
// on, raises EVENT_BUY_BOY_LOOK, counts the BoyLook mission and opens the look-changed popup,
// whose close shows the story toast. Story i is playable when "SpinOffStory_{boy}" lists it and
// its item is owned (story 0: the accessory; story i: spin-off look i); test mode plays either.
// A story whose row of "Datas/{0}/SpinOffStory/SpinOffStoryInfo" (i + 2 x the boy's number)
// is missing is logged and not launched.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/hub/SpinOffStatus.h"
#include "game/looks/LookPopups.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

class HisRoomTip;


class SpinOffItemUnit : public ComponentT<SpinOffItemUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;
    static constexpr int kShareReward = 50;

    SpinOffItemUnit();

    eCharacterType m_CurBoyType = eCharacterType::Undefine;
    int m_CurIndex = 0;
    std::string m_BuyValue = "0";
    bool m_IsAccType = false;
    std::string m_AdjustKey;
    Ref<BoyObjectUnit> m_CurBoyUnit;

    // Scene data.
    std::vector<int> spinoffAccIndexArr;
    std::vector<eBoyLookType> canWearAccType;
    Ref<Label> itemNameLabel;
    Ref<Label> itemPriceLabel;
    Ref<Sprite> itemIconSprite;
    Ref<Label> itemWearStateLabel;
    Ref<GameObject> wearGroupObj;
    std::array<Ref<GameObject>, 2> haveStateGroup;  // 0: owned, 1: not owned
    Ref<BuyItemConfirmPop> buyItemConfirmPop;
    Ref<ChangeLookPop> changeLookPop;

    void SetItem(eCharacterType boy, int index, const std::string& iconSprite, const std::string& price,
                 BoyObjectUnit* figure, const std::string& adjustKey);
    void OnSelectItem();
    void CreateBuyConfirmPop();
    void BuyLookOK();
    void SaveHaveState();
    void OpenChangeLookPop();
    void ShowStoryToast();

    bool IsHaveItem() const;
    bool IsWearItem() const;
    bool IsCanWearAccType(eCharacterType boy) const;
    bool isAccIndex(int index) const;
    void SetHaveStateGroup();
    void SetHaveGroup(bool isHave);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EventSelectBoyLook(eCharacterType boy, eBoyLookType kind, int index);
    void EventWearSpinOffAcc(eCharacterType boy, bool isWear);
};

class SpinOffStoryUnit : public ComponentT<SpinOffStoryUnit> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    static constexpr int STORY_COUNT = spinoff::kStoryCount;
    static constexpr const char* STORY_OPEN_SPRITE = "btn_p11_1";
    static constexpr const char* STORY_CLOSE_SPRITE = "btn_p11_1_lock";
    static constexpr const char* kStoryListPath = "Datas/{0}/SpinOffStory/SpinOffStoryInfo";

    SpinOffStoryUnit();

    int m_StoryIndex = 0;                          // scene data
    std::array<Ref<Sprite>, 2> BtnSpriteArr;       // 0: the face, 1: the item-missing mark
    Ref<HisRoomTip> tipMent;
    eCharacterType m_CurBoyType = eCharacterType::Undefine;

    void SetStoryBtnUI();
    bool isOpenStory() const;
    bool isHaveCurSpinOffItem() const;
    void OnStoryBtn();
    // False (with a log line) when the story's row is missing.
    bool GoStoryPage();
    std::optional<StoryInfo> GetCurStoryInfo() const;
};

class SpinOffStoryManager : public ComponentT<SpinOffStoryManager> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;

    std::vector<Ref<SpinOffStoryUnit>> spinOffStoryUnit;  // element i: story i
    Ref<HisRoomTip> tipMent;
    eCharacterType m_boyType = eCharacterType::Undefine;
    int m_Index = 0;

    void SetSpinOffStory();
    void EventBuySpinOffItem(eCharacterType boy, eBoyLookType kind, int index);
    void ShowToast();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hl
