// SocialScreens: the scene data of the promotion popups, the social-channel popup and the
// currency shop's event page, registered by resource path, and the wait room's share box, an
// add-on of the wait room; the ads' install registers them.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace hl {

class btnShareBox;
struct WaitRoomSceneParts;

// The shop's event tab places what is registered here.
inline constexpr const char* kChargeEventPagePath = "Prefab/UI/ChargeEventPage";
inline constexpr const char* kSNSChanelPopupPath = "Prefab/Popup/SNSChanelPopup";
// The pictures of these screens, drawn into content/Texture/Promo.
inline constexpr const char* kPromoAtlas = "Promo";

std::unique_ptr<GameObject> BuildPrevADPop();
std::unique_ptr<GameObject> BuildOSTAlbumAdPopup();
std::unique_ptr<GameObject> BuildBookAdPop();
std::unique_ptr<GameObject> BuildCharacterGoodsPop();
std::unique_ptr<GameObject> BuildSNSChanelPopup();
std::unique_ptr<GameObject> BuildChargeEventPage();

// The share box on the outside place: a holder that puts it in the left column, under the
// missions button and clear of the daily-gold widget, and in it the box at the place the
// daily-gold pass gives it once its pass has ended.
inline constexpr Vec2 kShareBoxHolder{-557, 348};
inline constexpr Vec2 kShareBoxPlace{287, -300};
// The box, switched on, under the parent; its buttons open the "social.shareBox.*" pages.
btnShareBox* BuildShareBox(GameObject* parent);
// Places the box and hands it to the daily-gold pass's widget to move.
void AddShareBoxToWaitRoom(WaitRoomSceneParts& parts);

}  // namespace hl
