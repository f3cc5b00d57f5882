// PlatformServices: puts the device and the vendor services into an engine as services
// (Engine::GetService<CloudSaveService>() and so on, by interface type).
//
// InstallDesktopServices is what the app calls: the cloud save is a folder "cloud" in the
// data folder, posts go to the folder "outbox", paid and granted orders are kept in the
// ledger "purchases/orders.txt"; a video, an offerwall visit and a purchase ask the player in
// the game's window (WindowQuestion) when a window exists, else take their answer from a
// setting. Web pages open with the desktop's opener.
// InstallFakeServices is what tests call: everything in memory, scripted through the returned
// pointers, nothing asked, and web pages only recorded.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/StandInServices.h"

namespace hl {

class Engine;

struct PlatformServices {
    std::shared_ptr<Device> device;
    std::shared_ptr<StandInCloudSave> cloud;
    std::shared_ptr<StandInRewardedVideo> video;
    std::shared_ptr<StandInOfferwall> offerwall;
    std::shared_ptr<StandInSocialPost> social;
    std::shared_ptr<StandInAdBridge> adBridge;
    std::shared_ptr<StandInPurchases> purchases;
    // Fakes only: the programs the device would have started, each as its argument vector.
    std::shared_ptr<std::vector<std::vector<std::string>>> launches;
};

PlatformServices InstallDesktopServices(Engine& engine);
PlatformServices InstallFakeServices(Engine& engine);

// The question in the game's window when the engine has one (showBox, or AskInWindow when
// empty), after which the keys typed while it was up are dropped; a question that could not be
// shown there is answered with its last button (no), never from the setting. Without a window
// the button whose English name the setting gives (any letter case); nothing when none is.
AskPlayer DesktopAsk(Engine& engine, std::string answerSetting, AskPlayer showBox = {});

}  // namespace hl
