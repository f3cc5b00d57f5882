// LikePointCheckPopup: the hub's affection check, one row per boy with how far he has come
// towards his happy ending (his affection plus the heroine's attraction, as a share of his
// MaxLikeValue). The values are those at opening. Its hint button closes it and then calls
// sendMsgMethodName on sendMsgObject (the wait room opens its hint shop so).
#pragma once
#include <array>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class LikePointCheckUnit : public ComponentT<LikePointCheckUnit> {
public:
    static constexpr const char* PROFILE_SPRITE_NAME_HEADER = "profile_p9_";
    static constexpr const char* NAFF_VALUE_BG_NAME = "percent_p9_1";
    static constexpr const char* PERFECT_VALUE_BG_NAME = "percent_p9_2";
    static constexpr const char* NAFF_TYPE_BG_NAME = "tag_p9_1";
    static constexpr const char* PERFECT_TYPE_BG_NAME = "tag_p9_2";

    // [0]/[1] the state label short of / at the goal, [2]/[3] the value label the same.
    std::array<Color, 4> typeColorArr{};
    Ref<Label> characterName, curAttractiveType, attractiveValue;
    Ref<ProgressBar> progress;
    Ref<Sprite> attractiveTypeBG, attractiveValueBG, characterPic;

    void SetBoyUnit(CommonDefine::eCharacterType boyType);
    static float GetLikeValueRate(CommonDefine::eCharacterType boyType);
    void SetSpriteAndColor(bool isNaff);
    // The value label's number: the bar's value (0 to 1) times 100, halves to even.
    static int ShownPercent(float rate);
};

class LikePointCheckPopup : public ComponentT<LikePointCheckPopup, RPopupController> {
public:
    static constexpr const char* kTemplatePath = "Prefab/Popup/AttractionPop";
    LikePointCheckPopup() {
        RegisterMethod("OnBuyHintPopBtn", &LikePointCheckPopup::OnBuyHintPopBtn);
        RegisterMethod("OnOpenClothBoxBtn", &LikePointCheckPopup::OnOpenClothBoxBtn);
        RegisterMethod("OnClosePopup", &LikePointCheckPopup::OnClosePopup);
    }
    Ref<GameObject> unitRoot;
    Ref<LikePointCheckUnit> boyUnit;
    Ref<Grid> unitGrid;
    Ref<ScrollView> scrollView;  // the rows' view; back at its top at each opening
    void OnOpenPopup() override;
    void SetBoyUnit();
    void OnBuyHintPopBtn();
    void OnOpenClothBoxBtn();
};

std::unique_ptr<GameObject> BuildLikePointCheckPopup();

}  // namespace hl
