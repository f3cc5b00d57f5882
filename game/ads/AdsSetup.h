// AdsSetup: the ads' front door: the SDK manager on the root, the house-ad library's objects and
// the ad facade the framework's screens call.
#pragma once

namespace hl {

class Engine;
class GameCatalog;

void InstallAds(GameCatalog& catalog);
// The ad facade alone (tests that build a partial root).
void RegisterAdsServices(Engine& engine);

}  // namespace hl
