// The effect tester: a copy of the effect where the pointer went down on a tap area.
#include "game/framework/testtools/OneShotTester.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace hl {

void OneShotTester::Update() {
    Engine& engine = Engine::Current();
    UISystem* ui = UISystem::Current();
    GameObject* effect = ParticleA.get();
    if (!ui || !effect) return;
    for (const PointerEvent& e : engine.input().PointerEvents()) {
        if (e.type != PointerEvent::Type::Down || !ui->HitTest(e.position)) continue;
        GameObject* copy = Instantiate(*effect);
        copy->localPosition = e.position;
        copy->localRotation = 0;
        copy->SetActive(true);  // templates wait switched off
        StartStep(DestroyLater(copy));
    }
}

Step OneShotTester::DestroyLater(Ref<GameObject> copy) {
    co_await WaitSeconds{kLifeSeconds};
    if (GameObject* c = copy.get()) Destroy(c);
}

}  // namespace hl
