// TestScript: a one-line log button for testers.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace hl {

class TestScript : public ComponentT<TestScript> {
public:
    TestScript() { RegisterMethod<TestScript>("CallTest", &TestScript::CallTest); }
    void CallTest() { Log::Info("=====Call!!"); }
};

}  // namespace hl
