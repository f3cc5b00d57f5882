// TitleGame: the whole game booted to the title as a returning guest (permission given, login
// mode "Guest"), for the tests of the title and of the popups it opens.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/PreferenceStore.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/startup/MakeNameManager.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

struct TitleGame {
    // before: runs on the booted game before its first frame (answers for the fake client).
    explicit TitleGame(BootOptions o = {}, const std::function<void(BootedGame&)>& before = {})
        : g(Prepared(std::move(o))) {
        if (before) before(g);
        g.engine().preferences().SetString(DataManager::LOGIN_TYPE.name, "Guest");
        EXPECT_TRUE(g.RunUntilScene("Scene_Intro"));
        g.game().RunFrames(2);
        auto* intro = g.engine().FindObjectOfType<IntroSceneManager>();
        EXPECT_TRUE(intro && intro->m_IsLoginComplete);
        // No title then: main stays null, which the test checks before it goes on.
        if (!intro) return;
        intro->OnGoNextScene();
        EXPECT_TRUE(g.RunUntilScene("Scene_Main"));
        main = g.engine().FindObjectOfType<MainSceneManager>();
    }
    static BootOptions Prepared(BootOptions o) {
        o.permission = 1;
        return o;
    }
    RPopupManager& popups() { return *g.root()->popupManager; }
    MakeNameManager& names() { return *main->makeNameObj; }

    BootedGame g;
    MainSceneManager* main = nullptr;
};

}  // namespace hl::test
