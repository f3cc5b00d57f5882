// ClothCabinet: the wait room's clothing cabinet layer with its slide-away-and-back, and the
// tab bar that shows one of its four lists.
//
// Rules: the cabinet's touch blocker is on while a tween runs and goes off when the cabinet has
// come in or has closed for good. Fields are scene data (WardrobeScene.cpp). Main thread only.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/looks/SlidingCabinet.h"

namespace hl {

// ---- tabs

class ShopTapUnit : public ComponentT<ShopTapUnit> {
public:
    static constexpr const char* ACTIVE_TAP_BG = "shop_tap_1on";
    static constexpr const char* DEACTIVE_TAP_BG = "shop_tap_1off";
    enum class eTapActiveType { active = 0, deactive = 1 };

    std::array<Color, 2> tapTitleColor{};  // 0 selected, 1 not
    Ref<Sprite> tapBGSprite;
    Ref<Label> tapTitle;

    void SetActiveType(eTapActiveType type);
};

class ClothRoomTapController;

class ClothRoomTapUnit : public ComponentT<ClothRoomTapUnit, ShopTapUnit> {
public:
    int tapType = 0;  // a ClothRoomTapController::eTapType number
    void OnSelectTap(int selectTapType);
};

class ClothRoomTapController : public ComponentT<ClothRoomTapController> {
public:
    enum class eTapType { myLook = 0, coupleLook = 1, hisLook = 2, specialLook = 3, Undefine = 4 };
    static constexpr const char* TIP_STRING_HEADER = "{0}_TIP";

    std::vector<Ref<ClothRoomTapUnit>> tapUnitArr;
    std::vector<Ref<GameObject>> cabinetObjArr;  // by tab number
    eTapType defaultTapType = eTapType::myLook;
    Ref<Label> tipLabel;

    ClothRoomTapController();
    // The tab buttons' handler, with the tab's number.
    void OnTapBtn(int tapType);
    void SetShowCurCabinet(int tapType);
    eTapType curTapType() const { return m_CurTap; }

protected:
    void OnEnable() override;

private:
    eTapType m_CurTap = eTapType::Undefine;
};

// ---- the layer

class ClothCabinetManager : public ComponentT<ClothCabinetManager, SlidingCabinet> {
public:
    ClothCabinetManager();
    // After a look was worn or bought: away, 0.6 s, back, touches blocked throughout.
    void OnSelectItemTween() { SlideAwayAndBack(); }
    // The cabinet atlas's pictures its first showing draws: its tabs and its first list's.
    std::vector<std::string> FirstPictures() const;
    // Those its other tabs' first showings draw, tab by tab: a tab's list is built, its icons
    // with it, in the frame of its tap.
    std::vector<std::string> TabPictures() const;
};

}  // namespace hl
