// AdsSetup: the ads' front door: the SDK manager on the root and the house-ad library's
// objects; the title's start popups, the social-channel popup and the shop's charge event page
// by path; the wait room's share box as an add-on; the ad library's sample scene and test page.
#pragma once

namespace hl {

class Engine;
class GameCatalog;

void InstallAds(GameCatalog& catalog);
// The ads' services: the ad facade the framework's screens call, and what the rewards, the hub,
// the story and the looks ask of the house ads and the analytics hooks.
void RegisterAdsServices(Engine& engine);

}  // namespace hl
