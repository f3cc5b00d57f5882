// GotyaSpecialClothManager: the special-look pool: one special look of a boy or of the
// heroine that the player does not own yet. Full when every look of both sides is owned or
// won in this batch. Ownership is the character model's; the numbers of looks are the
// entries of the special-look tables of the figures.
//
// Rules: the tables are read once per pool; the missing lists are rebuilt at every full test
// and every pick. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/gacha/GotyaItemController.h"

namespace hl {

class GotyaSpecialClothManager : public ComponentT<GotyaSpecialClothManager, GotyaItemController> {
public:
    using eCharacterType = CommonDefine::eCharacterType;

    // A boy's look: "boy_3-2" is the third look of boy_3.
    struct BoyLook {
        eCharacterType boy = eCharacterType::Undefine;
        int index = 0;
        friend bool operator==(const BoyLook&, const BoyLook&) = default;
    };

    GotyaItemInfo m_GotyaItemInfo;
    std::vector<BoyLook> m_DontHaveBoySpecialLookList;
    std::vector<int> m_DontHaveGirlLookList;
    std::vector<BoyLook> m_CompGotyaBoyLookList;
    std::vector<int> m_CompGotyaGirlLookList;

    bool IsHaveAllBoysSpecialLook();
    bool IsHaveAllGirlSpecialLook();
    const GotyaItemInfo* DoSpecialClothGotya();

    void EventSaveGotyaItem() override;
    void EventResetSaveGotyaItem() override;
    void EventRemoveResultItem() override;
    bool CheckHaveAllItem() override;

private:
    void LoadTables();
    void DescribeBoyLook(const BoyLook& look);
    void DescribeGirlLook(int index);

    bool m_TablesRead = false;
    std::vector<std::vector<std::string>> m_BoyIcons;  // by boy number, then look index
    std::vector<std::string> m_GirlIcons;              // by look index
};

}  // namespace hl
