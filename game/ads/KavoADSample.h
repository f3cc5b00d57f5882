// KavoADSample: the ad library's test screen, a scene of its own ("KavoADSample", no eScene
// entry) that the tester's page "Ad library" opens in test mode. One button per ad feature;
// the back key opens and closes the exit popup as at the game's root. While it is on, the
// game's own back handling is held off, so the key does only that.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace hl {

class KavoADSample : public ComponentT<KavoADSample> {
public:
    static constexpr const char* kSceneName = "KavoADSample";

    KavoADSample();
    void initAdComplete(bool success);
    void Front();
    void Mid();
    void Icon();
    void IconHide();
    void EndPort();
    void OpenTapjoy();
    void OpenTnk() {}
    void OpenAdpopcorn() {}
    void OpenNas() {}
    void ShowVideoAd();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_HeldBackKey = false;
};

void BuildKavoADSampleScene(Scene& scene);
// The tester's page: a button that opens the sample scene (test mode only).
GameObject* BuildKavoADSamplePage(GameObject* parent);

}  // namespace hl
