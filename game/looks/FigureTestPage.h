// FigureTestPage: the tester's figure page: the heroine, two boys and a side character in
// their saved looks, with buttons that raise the look events the wardrobe would raise.
// Buttons act only in test mode.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"

namespace hl {

class FigureTestPage : public ComponentT<FigureTestPage> {
public:
    FigureTestPage();

    Ref<GirlObjectUnit> girl;
    Ref<BoyObjectUnit> boyA;
    Ref<BoyObjectUnit> boyB;
    Ref<NPCObjectUnit> npc;
    int emotion = 0;

    // Draws every figure from the saved state.
    void Redraw();
    void OnGirlSpringSet();
    void OnGirlPremiumTop();
    void OnGirlSpecialLook();
    void OnCoupleLook();
    void OnBoySpinOffLook();
    void OnBoySpecialLook();
    void OnBoySpinOffAcc();
    void OnNextEmotion();

protected:
    void Start() override { Redraw(); }
};

// Builds the page under parent and returns its object.
GameObject* BuildFigureTestPage(GameObject* parent);

// A copy of a character's figure template under parent, at position zero and scale one.
GameObject* MakeFigure(CommonDefine::eCharacterType character, GameObject* parent);

}  // namespace hl
