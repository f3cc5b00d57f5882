// TestMode: whether the tester's tools may act: the root object's test-mode switch, which the
// first scene sets from the "testMode" setting. Without a root object, never.
#pragma once
#include <optional>

#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/EnumNames.h"

namespace hl {

inline bool IsTestMode() {
    const GameBase* root = GameBase::FindInstance();
    return root && root->isTestMode;
}

// The scene a measuring run asks for ("testMode.goTo"): the intro leads on by itself once logged
// in and the title starts to it, so an outside program can bring the real game to a screen.
// Only in test mode; empty when unset or not a scene's name.
inline std::optional<CommonDefine::eScene> TestModeGoTo() {
    if (!IsTestMode()) return std::nullopt;
    return ParseEnum<CommonDefine::eScene>(Engine::Current().settings().GetString("testMode.goTo", ""));
}

}  // namespace hl
