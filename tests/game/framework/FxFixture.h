// A fixture for the effect and widget tests: a headless game and objects built switched off,
// filled in like a template, then switched on by the test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestGame.h"

namespace hl::test {

class FxTest : public ::testing::Test {
protected:
    GameObject* MakeInactive(const std::string& name) {
        GameObject* o = game.engine().CreateObject(name);
        o->SetActive(false);
        return o;
    }
    TestGame game;
};

}  // namespace hl::test
