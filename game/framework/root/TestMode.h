// TestMode: whether the tester's tools may act: the root object's test-mode switch, which the
// first scene sets from the "testMode" setting. Without a root object, never.
#pragma once
#include "game/framework/root/GameBase.h"

namespace hl {

inline bool IsTestMode() {
    const GameBase* root = GameBase::FindInstance();
    return root && root->isTestMode;
}

}  // namespace hl
