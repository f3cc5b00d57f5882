// WardrobeScene: the scene data of the wardrobe: the clothing cabinet with its four lists,
// cell templates and popups, and the date screen's couple-look list.
#pragma once

#include "engine/core/GameObject.h"

namespace hl {

class ClothCabinetManager;
class ChangeLookPop;
class BuyItemConfirmPop;
class DateOpenAlertPop;
class DateCoupleLookController;
class SlidingCabinet;

// The cabinet layer under a parent (the hub's outside place), switched on, its content hidden.
ClothCabinetManager* BuildClothCabinet(GameObject* parent);
// Popup templates (switched off) under a parent.
ChangeLookPop* BuildChangeLookPop(GameObject* parent);
BuyItemConfirmPop* BuildBuyItemConfirmPop(GameObject* parent);
DateOpenAlertPop* BuildDateOpenAlertPop(GameObject* parent);
// The date screen's couple-look list (switched on, no boy shown) with its cell and popup
// templates under a parent.
DateCoupleLookController* BuildDateCoupleLookList(GameObject* parent, Vec2 at);
// A sliding cabinet's two tweens on its panel (cabinetObj, set first), ending in the
// cabinet's handlers, and its full-screen touch blocker.
void BuildCabinetSlide(SlidingCabinet* cabinet, Vec2 away, float seconds, int blockerDepth);
// The cabinet's pictures as the "Cabinet" atlas.
void RegisterCabinetPictures();

}  // namespace hl
