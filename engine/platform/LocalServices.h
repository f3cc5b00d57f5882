// LocalServices: the stand-ins for the vendor services that run on this machine, one file
// each. Each is both the scriptable fake of the tests (answers set by the test, kept in memory)
// and, with a folder and a way to ask the player, the desktop stand-in for play. None talks to
// a network. The rules they share are in LocalServiceSupport.h.
#pragma once
#include "engine/platform/LocalAdBridge.h"
#include "engine/platform/LocalCloudSave.h"
#include "engine/platform/LocalOfferwall.h"
#include "engine/platform/LocalPurchases.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/platform/LocalSocialPost.h"
