// SocialScreens: the scene data of the promotion popups, the social-channel popup and the
// currency shop's event page, registered by resource path (InstallSocial).
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace hl {

class GameCatalog;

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

void InstallSocial(GameCatalog& catalog);

}  // namespace hl
