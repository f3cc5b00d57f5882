// PackageScreens: the scene data of the packages: the package popup, the one-week popup and the
// daily-gold pass's popup as the wait room's slot templates, the package buttons as the shop's
// package tab shows them ("Prefab/UI/ChargePKGroup"), and the wait room's add-on with the pass
// widget and the listener that finishes look packages.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace hl {

struct WaitRoomSceneParts;

// The shop's package tab places the template registered here when it is registered.
inline constexpr const char* kChargePKGroupTemplatePath = "Prefab/UI/ChargePKGroup";

// The wait room's slot templates (PackagePop, OneWeekEventPop, EverydayPKPop) and the shop's
// package group.
std::unique_ptr<GameObject> BuildPackagePop();
std::unique_ptr<GameObject> BuildOneWeekEventPop();
std::unique_ptr<GameObject> BuildEveryDayGoldPKPop();
std::unique_ptr<GameObject> BuildChargePKGroup();
// The pass widget on the outside place and the look-package listener on the scene's marker.
void AddPackagesToWaitRoom(WaitRoomSceneParts& parts);

}  // namespace hl
