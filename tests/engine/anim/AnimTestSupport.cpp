// The call recorder's clock reading.
#include "tests/engine/anim/AnimTestSupport.h"

#include "engine/core/Engine.h"

namespace hl::test {

void CallRecorder::Record(const std::string& name) {
    calls.push_back(name);
    times.push_back(Engine::Current().frame().time);
    if (onCall) onCall(name);
}

}  // namespace hl::test
