// One frame of the hub's outside place headless (no drawing): the invited boy beside the
// heroine, both chat bubbles typing and the invitation particles playing. The CPU cost of a
// frame of the game itself, to hold against the hub's budget of well under a millisecond.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/hub/InviteBoy.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/hub/MentBubble.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/DataManager.h"
#include "tests/support/BootedGame.h"

namespace {

using namespace hl;
using CommonDefine::eScene;

constexpr const char* kLine = "A long line that keeps typing\nfor as long as the benchmark runs on";

void OutsideFrameWithTheBoyTalking(benchmark::State& state) {
    test::BootOptions options;
    options.permission = 1;
    test::BootedGame g(options);
    if (!g.RunUntilScene("Scene_BrandCover")) {
        state.SkipWithError("no start");
        return;
    }
    DataManager::Get().SaveCurData("boy_3_isInvite", "true");
    DataManager::Get().SaveCurData("CurInviteBoy", "boy_3");
    if (!g.scenes().OnChangeScene(eScene::Scene_WaitRoom, false) || !g.RunUntilScene("Scene_WaitRoom")) {
        state.SkipWithError("the hub did not load");
        return;
    }
    g.game().Advance(1.5);
    GameBase* root = GameBase::FindInstance();
    while (RPopupController* front = root->popupManager->CurPopup()) {
        front->OnClosePopup();
        g.game().RunFrames(2);
    }
    GameObject* talkObj = g.game().Find("Scene_WaitRoom/WaitRoom/Places/OutSide/MentBubbles/Talk");
    auto* talk = talkObj ? talkObj->GetComponent<MentBubbleManager>() : nullptr;
    InviteBoyManager* display = WaitRoomSceneManager::FindInstance()->inviteBoyMng.get();
    if (!talk || !display || !display->m_CurInviteBoyUnit) {
        state.SkipWithError("no boy or no bubbles");
        return;
    }
    MentBubbleContents* bubbles[] = {talk->m_GirlBubbleContents.get(), talk->m_BoyBubbleContents.get()};
    auto& particles = *root->commonParticleManager;
    auto* invite = particles.commonParticleArr[static_cast<size_t>(CommonParticleManager::eCommonParticle::InviteBoy)].get();
    for (auto _ : state) {
        // Keep both bubbles typing and the particles playing.
        for (MentBubbleContents* b : bubbles)
            if (!b->m_IsSendEvent) talk->StartStep(b->SetMent(kLine));
        if (invite && !invite->IsPlaying()) invite->Play();
        g.game().RunFrames(1);
    }
}

BENCHMARK(OutsideFrameWithTheBoyTalking)->Unit(benchmark::kMicrosecond);

}  // namespace
