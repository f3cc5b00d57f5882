// KavoADSample: the ad library's test screen and the tester's page that opens it.
#include "game/ads/KavoADSample.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/RSDKManager.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/RBackManager.h"

namespace hl {

namespace {

// Runs a test screen whose buttons call the ad library and the SDK manager directly. The tester's
// page holds an opener that loads the scene in test mode; there the sample component initialises
// the library, and each button reaches one of its methods by registered name. While the component
// is enabled it takes over the back key through a flag on the game's back manager, and gives it
// back when disabled. The library, the root and the manager are looked up at each use and tested
// for null, so a button does nothing when its target is absent.
RSDKManager* Sdk() {
    GameBase* root = GameBase::FindInstance();
    return root ? root->SDKManager.get() : nullptr;
}

// Opens the sample scene from the tester's page.
class KavoADSampleOpener : public ComponentT<KavoADSampleOpener> {
public:
    KavoADSampleOpener() { RegisterMethod("Open", &KavoADSampleOpener::Open); }
    void Open() {
        // Test mode is checked at the tap, so the page itself can be built without it.
        if (IsTestMode()) Engine::Current().LoadScene(KavoADSample::kSceneName);
    }
};

}  // namespace

// These names are the first column of the button table in BuildKavoADSampleScene; a new button
// needs an entry in both.
KavoADSample::KavoADSample() {
    RegisterMethod("Front", &KavoADSample::Front);
    RegisterMethod("Mid", &KavoADSample::Mid);
    RegisterMethod("Icon", &KavoADSample::Icon);
    RegisterMethod("IconHide", &KavoADSample::IconHide);
    RegisterMethod("EndPort", &KavoADSample::EndPort);
    RegisterMethod("OpenTapjoy", &KavoADSample::OpenTapjoy);
    RegisterMethod("OpenTnk", &KavoADSample::OpenTnk);
    RegisterMethod("OpenAdpopcorn", &KavoADSample::OpenAdpopcorn);
    RegisterMethod("OpenNas", &KavoADSample::OpenNas);
    RegisterMethod("ShowVideoAd", &KavoADSample::ShowVideoAd);
}

void KavoADSample::Start() {
    // Logged at error level although nothing has failed; the same goes for the lines in
    // initAdComplete.
    Log::Error(KavoADLib::cachePath());
    if (KavoADLib* lib = KavoADLib::Instance())
        lib->Init(KavoADLib::Brand::_KAVO, KavoADLib::Orientation::Portrait, Vec2{720, 1280}, "ko");
}

void KavoADSample::Update() {
    if (!Engine::Current().input().BackKeyReleased()) return;
    if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADEnd();
}

void KavoADSample::OnEnable() {
    KavoADLib::InitAdComplete.Subscribe(this, &KavoADSample::initAdComplete);
    GameBase* root = GameBase::FindInstance();
    if (root && root->backManager && !root->backManager->isDontUseESC) {
        // Taken only if nobody else holds the key already. m_HeldBackKey remembers whose hold it
        // is, so that OnDisable does not release another's.
        root->backManager->isDontUseESC = true;
        m_HeldBackKey = true;
    }
}

// Undoes OnEnable. The root is looked up again because it may be gone by now, for instance during
// shutdown; the own flag is cleared either way, ready for the next OnEnable.
void KavoADSample::OnDisable() {
    KavoADLib::InitAdComplete.Unsubscribe(this, &KavoADSample::initAdComplete);
    GameBase* root = GameBase::FindInstance();
    if (m_HeldBackKey && root && root->backManager) root->backManager->isDontUseESC = false;
    m_HeldBackKey = false;
}

void KavoADSample::initAdComplete(bool) {
    Log::Error("init 성공!!");
    KavoADLib* lib = KavoADLib::Instance();
    Log::Error(lib ? lib->getAppVersion() : std::string());
}

// ShowADFront returns early while isClosedADFront is set, so once the popup has been closed this
// button shows nothing until that flag is cleared.
void KavoADSample::Front() {
    if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADFront(KavoADLib::AniType::scale);
}
// Opens without the scale tween, so the two popup buttons cover both ways of appearing.
void KavoADSample::Mid() {
    if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADMid(KavoADLib::AniType::none);
}
void KavoADSample::Icon() {
    if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADMainIcon();
}
void KavoADSample::IconHide() {
    if (KavoADLib* lib = KavoADLib::Instance()) lib->HideADMainIcon();
}
void KavoADSample::EndPort() {
    if (KavoADLib* lib = KavoADLib::Instance()) lib->ShowADEnd();
}
void KavoADSample::OpenTapjoy() {
    if (RSDKManager* sdk = Sdk()) sdk->FreeCharge(3);
}
void KavoADSample::ShowVideoAd() {
    if (RSDKManager* sdk = Sdk()) sdk->DoShowVideo({}, {});
}

void BuildKavoADSampleScene(Scene& scene) {
    art::RegisterArt();
    GameObject* root = scene.CreateRoot("KavoADSampleUi");
    root->AddComponent<Panel>()->depth = 100;
    // Must sit on the root itself, since the buttons below name the root as the target of their
    // methods.
    auto* sample = root->AddComponent<KavoADSample>();
    (void)sample;
    art::Box(art::Node(root, "Backdrop"), "white", {720, 1280}, 0xeef0fb);
    struct Entry {
        const char *name, *caption;
    };
    // The name serves twice, as the button's node name and as the method it calls.
    const Entry buttons[] = {{"Front", "front ad"},       {"Mid", "mid ad"},        {"Icon", "icon strip"},
                             {"IconHide", "hide strip"},   {"EndPort", "exit popup"}, {"OpenTapjoy", "Tapjoy wall"},
                             {"OpenTnk", "TNK wall"},      {"OpenAdpopcorn", "Adpopcorn wall"},
                             {"OpenNas", "NAS wall"},      {"ShowVideoAd", "video ad"}};
    // Two columns, filled left then right, with y dropping by 110 after each right-hand button.
    // Entry 0 stands at (-160, 420), entry 1 at (160, 420), entry 2 at (-160, 310), and the tenth
    // at (160, -20).
    float y = 420;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const float x = i % 2 == 0 ? -160.f : 160.f;
        art::Btn(root, buttons[i].name, {x, y}, {280, 80}, art::kPink, root, buttons[i].name, buttons[i].caption, 26);
        if (i % 2 == 1) y -= 110;
    }
}

GameObject* BuildKavoADSamplePage(GameObject* parent) {
    GameObject* page = parent->CreateChild("KavoADSamplePage");
    art::RegisterArt();
    art::Box(art::Node(page, "Backdrop"), "white", {720, 1280}, 0xeef0fb);
    // The button below targets the page, so the opener with its "Open" method has to be on that
    // same object.
    page->AddComponent<KavoADSampleOpener>();
    art::Btn(page, "OpenSample", {0, 0}, {360, 90}, art::kPink, page, "Open", "open the ad sample", 28);
    return page;
}

}  // namespace hl
