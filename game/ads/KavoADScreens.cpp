// The house-ad library's screens, built as scene data.
#include "game/ads/KavoADScreens.h"

#include "engine/anim/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "game/ads/AdGifPlayer.h"
#include "game/ads/AdScrollReport.h"
#include "game/ads/KavoADLib.h"
#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/ads/KavoOfferwallAds.h"
#include "game/framework/furniture/WidgetKit.h"

namespace hl {

GameObject* HiddenChild(GameObject* parent, const char* name) {
    GameObject* o = parent->CreateChild(name);
    o->SetActive(false);
    return o;
}

namespace {

GameObject* Layer(GameObject* parent, const char* name, int depthAbove) {
    GameObject* o = HiddenChild(parent, name);
    o->AddComponent<Panel>()->depth = kAdCanvasDepth + depthAbove;
    return o;
}

// A skinned picture; its file comes with the brand skin.
Texture* Picture(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject* o = art::Node(parent, name, pos);
    auto* t = o->AddComponent<Texture>();
    t->SetSize(size.x, size.y);
    return t;
}

Texture* PictureButton(GameObject* parent, const char* name, Vec2 pos, Vec2 size, GameObject* target,
                       const char* method) {
    Texture* t = Picture(parent, name, pos, size);
    t->gameObject()->AddComponent<Collider>();
    auto* b = t->gameObject()->AddComponent<Button>();
    if (target) b->BindMethod(target, method);
    return t;
}

// A popup with an ad picture (a tap opens the ad; GIFs play in it) and a close button.
GameObject* AdPopup(KavoADLib& lib, GameObject* canvas, const char* name, const char* closeMethod,
                    std::vector<Ref<Texture>>& skin) {
    GameObject* o = Layer(canvas, name, 2);
    auto* tween = o->AddComponent<TweenScale>();
    tween->from = {0.6f, 0.6f};
    tween->to = {1, 1};
    tween->duration = 0.25f;
    tween->SetEnabled(false);
    Texture* picture = PictureButton(o, "ADPicture", {0, -20}, {620, 1102}, nullptr, "");
    picture->gameObject()->AddComponent<KavoSDK::AdGifPlayer>();
    Texture* badge = Picture(picture->gameObject(), "Badge", {-220, 520}, {160, 48});
    badge->gameObject()->SetActive(false);
    Texture* close = PictureButton(o, "Close", {300, 580}, {72, 72}, lib.gameObject(), closeMethod);
    skin = {close, badge};
    return o;
}

// The icon template: a button whose first child is the picture (with the reservation badge)
// and whose second child is the app's name.
GameObject* IconTemplate(GameObject* parent) {
    GameObject* o = HiddenChild(parent, "ADIcon");
    o->AddComponent<Collider>()->size = {124, 124};
    o->AddComponent<Button>();
    Texture* picture = Picture(o, "Picture", {0, 16}, {80, 80});
    Texture* badge = Picture(picture->gameObject(), "Badge", {0, -30}, {80, 22});
    badge->gameObject()->SetActive(false);
    Label* name = art::Text(art::Node(o, "Name", {0, -40}), "", 14, art::kInk);
    // Two lines at most, between the picture and the next row: a longer name shrinks, then
    // ends in an ellipsis, never running over the pictures around it.
    name->SetMaxWidth(kIconNameWidth);
    name->SetMaxHeight(kIconNameHeight);
    return o;
}

// A clipped list above the layer it stands in.
GameObject* ScrollList(GameObject* parent, int depthAbove, Vec2 pos, Vec2 size, ScrollView::Movement movement,
                       Ref<GameObject>& content) {
    GameObject* o = art::Node(parent, "Scroll", pos);
    auto* panel = o->AddComponent<Panel>();
    panel->depth = kAdCanvasDepth + depthAbove;
    panel->SetClipRange(0, 0, size.x, size.y);
    o->AddComponent<Collider>()->size = size;
    auto* view = o->AddComponent<ScrollView>();
    view->movement = movement;
    content = art::Node(o, "Content");
    view->content = content.get();
    o->AddComponent<AdScrollReport>();
    return o;
}

GameObject* IconStrip(KavoADLib& lib, GameObject* canvas) {
    GameObject* o = Layer(canvas, "ADMainIcon", 0);
    o->localPosition = {0, -554};
    Texture* box = Picture(o, "Box", {}, {720, 172});
    Texture* title = Picture(o, "Title", {-230, 64}, {260, 40});
    Texture* tab = Picture(o, "Tab", {300, 64}, {120, 40});
    ScrollList(o, 0, {0, -18}, {680, 132}, ScrollView::Movement::Horizontal, lib.mMainIconParent);
    lib.mMainIconImage = {box, title, tab};
    return o;
}

// The exit popup: the box with the "new" mark, the big picture, the list of icons, the
// exit-mode buttons (stay, quit) and the other-apps close button.
GameObject* ExitPopup(KavoADLib& lib, GameObject* canvas, bool landscape) {
    GameObject* o = Layer(canvas, landscape ? "ADEndLandscape" : "ADEndPortrait", 2);
    const Vec2 boxSize = landscape ? Vec2{1040, 660} : Vec2{660, 1040};
    Texture* box = Picture(o, "Box", {}, boxSize);
    GameObject* b = box->gameObject();
    const Vec2 graphicPos = landscape ? Vec2{-250, 40} : Vec2{0, 230};
    Texture* graphic = PictureButton(b, "Graphic", graphicPos, {600, 338}, nullptr, "");
    Texture* fresh = Picture(b, "New", graphicPos + Vec2{-250, 150}, {120, 48});
    const Vec2 listPos = landscape ? Vec2{280, 40} : Vec2{0, -150};
    const Vec2 listSize = landscape ? Vec2{440, 420} : Vec2{600, 400};
    Texture* list = Picture(b, "List", listPos, listSize);
    ScrollList(list->gameObject(), 3, {}, listSize - Vec2{8, 8},
               landscape ? ScrollView::Movement::Horizontal : ScrollView::Movement::Vertical,
               landscape ? lib.mEndLandParent : lib.mEndPortParent);
    const float buttonsY = -boxSize.y / 2 + 70;
    GameObject* exitButtons = art::Node(b, "ExitButtons");
    Texture* cancel = PictureButton(exitButtons, "Cancel", {-150, buttonsY}, {280, 80}, lib.gameObject(), "CloseADEnd");
    Texture* quit = PictureButton(exitButtons, "Quit", {150, buttonsY}, {280, 80}, lib.gameObject(), "Quit");
    Texture* close = PictureButton(b, "CloseButton", {0, buttonsY}, {280, 80}, lib.gameObject(), "CloseADEnd");
    close->gameObject()->SetActive(false);
    (landscape ? lib.mEndLandImage : lib.mEndPortImage) = {box, fresh, cancel, quit, close, list};
    lib.mEndGraphicImage[landscape ? 1 : 0] = graphic;
    return o;
}

}  // namespace

void BuildAdLibrary(Scene& scene) {
    GameObject* holder = scene.CreateRoot("KavoADRoot");
    GameObject* libObj = holder->CreateChild("KavoADLib");
    auto* lib = libObj->AddComponent<KavoADLib>();
    GameObject* canvas = libObj->CreateChild("Canvas");
    lib->mMainIcon = IconStrip(*lib, canvas);
    GameObject* shield = Layer(canvas, "InputShield", 1);
    art::Dim(shield, 0.5f);
    lib->mInputShield = shield;
    lib->mFront = AdPopup(*lib, canvas, "ADFront", "HideADFront", lib->mFrontImage);
    lib->mMid = AdPopup(*lib, canvas, "ADMid", "HideADMid", lib->mMidImage);
    lib->mNotice = AdPopup(*lib, canvas, "ADNotice", "HideNotice", lib->mNoticeImage);
    lib->mEnd[0] = ExitPopup(*lib, canvas, false);
    lib->mEnd[1] = ExitPopup(*lib, canvas, true);
    lib->mIconADPrefab = IconTemplate(libObj);
    holder->CreateChild("KavoOfferwallAds")->AddComponent<KavoOfferwallAds>();
    // Kept for the whole run, so the next video loads before anyone asks for it.
    holder->CreateChild("KavoGlobalVideoAdManager")->AddComponent<KavoGlobalVideoAdManager>();
}

}  // namespace hl
