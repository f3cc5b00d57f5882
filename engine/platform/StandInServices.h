// StandInServices: the stand-ins for the vendor services that run on this machine, one file
// each. Each is both the scriptable fake of the tests (answers set by the test, kept in memory)
// and, with a folder and a way to ask the player, the desktop stand-in for play. None talks to
// a network. The rules they share are in StandInSupport.h.
#pragma once
#include "engine/platform/StandInAdBridge.h"
#include "engine/platform/StandInCloudSave.h"
#include "engine/platform/StandInOfferwall.h"
#include "engine/platform/StandInPurchases.h"
#include "engine/platform/StandInRewardedVideo.h"
#include "engine/platform/StandInSocialPost.h"
