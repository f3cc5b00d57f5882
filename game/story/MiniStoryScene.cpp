// MiniStoryScene: the mini-story scene's objects and field values (the list page with its
// button template, the story page with its camera, picture, three character slots, narration
// box and tap area), the small figure's template, the popup that leads to the scene, and the
// tester's page that opens it.
#include "game/story/MiniStoryScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/story/MiniStoryList.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/StoryStage.h"

namespace hl {

using namespace art;

namespace {
constexpr const char* kImageAtlas = "Global_Image";
constexpr uint32_t kMiniStoryPale = 0xfff3f7;

// The scene's marker object carries the scene manager, so the back button sends "OnBackPage" there
// and not to the page.
MiniStoryPageController* BuildListPage(GameObject* marker) {
    GameObject* o = Node(marker, "ListPage");
    auto* page = o->AddComponent<MiniStoryPageController>();
    page->pageType = MiniStoryPageController::ePageType::WaitRoom;
    // The list is the scene's ground: it never joins the layer list, so the back key leaves the scene.
    page->isHavePrev = true;
    Box(Node(o, "Backdrop"), "white", {720, 1280}, kMiniStoryPale);
    Caption(Text(Node(o, "Title", {0, 540}), "", 40, kPink), "MINISTORY_LIST_TITLE");
    Caption(Text(Node(o, "Hint", {0, 470}), "", 24, kGrey), "MINISTORY_LIST_HINT");

    GameObject* listObj = Node(o, "StoryList");
    auto* list = listObj->AddComponent<StoryUnitController>();
    GameObject* units = Node(listObj, "Units", {0, 60});
    auto* grid = units->AddComponent<Grid>();
    // Two columns of 320 take 640 of the 720 wide screen. The buttons are 300 by 170 in cells of
    // 320 by 190, which leaves a gap of 20 both ways.
    grid->cellWidth = 320;
    grid->cellHeight = 190;
    grid->maxPerLine = 2;
    list->unitRoot = units;
    list->unitGrid = grid;

    // The template is a child of the list and not of Units, so the grid never places it. It stays
    // switched off and is only copied.
    GameObject* templ = Node(listObj, "StoryBtnTemplate", {}, false);
    auto* btn = templ->AddComponent<MiniStoryBtnUnit>();
    Sprite* frame = templ->AddComponent<Sprite>(kImageAtlas, "");
    frame->SetSize(300, 170);
    templ->AddComponent<Collider>();
    // The 0 is a placeholder: SetBtnContents binds every copy again with its real story number.
    templ->AddComponent<Button>()->BindMethod(templ, "OnSelectStoryBtn", 0);
    auto* icon = Node(templ, "Icon", {-80, 0})->AddComponent<Sprite>(kImageAtlas, "");
    icon->SetSize(120, 120);
    btn->storyTitleLabel = Text(Node(templ, "Title", {60, 0}), "", 28, kInk);
    // The label is a child of the mark, so switching the mark's object off for a read or closed
    // story hides the text too.
    Sprite* mark = Box(Node(templ, "New", {115, 60}), "button_small", {70, 40}, kPink);
    Caption(Text(Node(mark->gameObject(), "Label"), "", 20, kWhite), "MINISTORY_NEW_MARK");
    // The order must follow eSpriteType (icon, back frame, open mark), because SpriteAt uses the
    // enum value as the index.
    btn->spriteArr = {icon, frame, mark};
    list->storyUnit = btn;

    Caption(Btn(o, "BackBtn", {-280, 580}, {120, 64}, kGrey, marker, "OnBackPage", ""), "COMMON_BACK");
    return page;
}

// Builds one character place with its picture and speech bubble. The index is stored in the slot
// and matches its position in the page's characterUnit.
MiniStoryScriptUnit* BuildSlot(GameObject* parent, int index, Vec2 at) {
    GameObject* o = Node(parent, ("Slot_" + std::to_string(index)).c_str(), at);
    auto* slot = o->AddComponent<MiniStoryScriptUnit>();
    slot->curTransIndex = index;
    // The picture and the bubble both hang under this root, which starts switched off, so one
    // switch shows or hides the whole slot.
    GameObject* root = Node(o, "EnableRoot", {}, false);
    slot->enableRoot = root;
    slot->characterSprite = Node(root, "Character")->AddComponent<Sprite>(kImageAtlas, "");
    // The bubble lies inside the slot's root: an empty slot never shows one. Over a side slot
    // it leans inwards, so all of it stays on the screen.
    constexpr float kBubbleWidth = 300, kScreenMargin = 10, kHalfScreen = 360;
    // The bubble's centre may be at most 360 - 10 - 150 = 200 from the middle. A slot at -230 is
    // clamped to -200, so its bubble shifts by 30 to the right and spans -350 to -50. The slot at
    // 230 shifts by -30, and the middle one does not shift.
    const float reach = kHalfScreen - kScreenMargin - kBubbleWidth / 2;
    GameObject* bubble = Node(root, "Bubble", {std::clamp(at.x, -reach, reach) - at.x, 255}, false);
    Box(Node(bubble, "Bg"), "card", {kBubbleWidth, 150}, kWhite);
    Label* line = Text(Node(bubble, "Script"), "", 24, kInk);
    // The text may be 270 wide in a bubble of 300, which leaves 15 on each side.
    line->SetMaxWidth(270);
    slot->speechBubbleLabel = line;
    slot->speechBubbleObject = bubble;
    // The bubble pops up from 60 percent to full size in 0.2 seconds. It must end at 1, since that
    // is the size it keeps while the line is read.
    auto* pop = AddTween<TweenScale>(bubble, 0.2f);
    pop->from = {0.6f, 0.6f};
    pop->to = {1, 1};
    slot->speechTweenAni = pop;
    return slot;
}

MiniStoryPageController* BuildStoryPage(GameObject* marker, MiniStoryPageController* list) {
    // The story page starts switched off, so the list is what the scene shows first.
    GameObject* o = Node(marker, "StoryPage", {}, false);
    auto* page = o->AddComponent<MiniStoryPageController>();
    page->pageType = MiniStoryPageController::ePageType::MiniStory;
    page->isHavePrev = true;
    // The story page keeps a pointer to the list page, which is why the list must be built before
    // it.
    page->prevLayerObj = list;
    page->deactiveObj = o;
    Box(Node(o, "Backdrop"), "white", {720, 1280}, 0xfce4ec);

    // The picture and the character slots are children of this object, so the shake moves them
    // together. The narration, the tap area and the back button are its siblings and stay still.
    GameObject* camera = Node(o, "Camera");
    auto* cam = camera->AddComponent<StoryCameraController>();
    // One shake stroke runs from 14 left to 14 right in 0.06 seconds.
    auto* shake = AddTween<TweenPosition>(camera, 0.06f);
    shake->from = {-14, 0};
    shake->to = {14, 0};
    // The tween reports its end by name, so this spelling is part of the binding and can change
    // only together with the name the camera controller answers to.
    shake->onFinishedNotices.push_back(TweenNotice{camera, "OnCameraShkeEnd"});
    cam->cameraTweener = shake;
    page->camCtrl = cam;
    page->storyBGSprite = Node(camera, "BG", {0, 350})->AddComponent<Sprite>("ministory_illust", "");
    page->storyBGSprite->SetSize(640, 400);
    GameObject* slots = Node(camera, "Characters", {0, -200});
    // The slots stand at -230, 0 and 230 for the indexes 0, 1 and 2. The values are relative to
    // Characters, which sits at the middle of the screen's width, so BuildSlot can use them as
    // screen positions.
    for (int i = 0; i < 3; ++i) page->characterUnit.emplace_back(BuildSlot(slots, i, {-230 + 230 * static_cast<float>(i), 0}));

    GameObject* narrationObj = Node(o, "Narration", {0, -500});
    auto* narration = narrationObj->AddComponent<MiniStoryNarrationUnit>();
    Box(Node(narrationObj, "Bg"), "card", {680, 220}, kWhite);
    narration->titleLabel = Text(Node(narrationObj, "Title", {0, 75}), "", 26, kPink);
    Label* text = Text(Node(narrationObj, "Script", {0, -15}), "", 26, kInk);
    // The text may be 620 wide in a box of 680, which leaves 30 on each side.
    text->SetMaxWidth(620);
    narration->scriptLabel = text;
    page->narrationUnit = narration;

    // The area spans the whole 720 by 1280 screen, so a tap anywhere on it moves the story on. It
    // calls the page itself, while the back button calls the marker.
    GameObject* tap = Node(o, "TapArea");
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(o, "OnNextBtn");
    Caption(Btn(o, "BackBtn", {-280, 580}, {120, 64}, kGrey, marker, "OnBackPage", ""), "COMMON_BACK");
    return page;
}

// The tester's way into the scene, in test mode only.
class MiniStoryTestOpener : public ComponentT<MiniStoryTestOpener> {
public:
    MiniStoryTestOpener() { RegisterMethod("Open", &MiniStoryTestOpener::Open); }
    void Open() {
        // Test mode is checked at the tap as well, so the button does nothing if the page is shown
        // outside test mode.
        if (!IsTestMode()) return;
        if (GameBase* root = GameBase::FindInstance(); root && root->sceneManager)
            root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_MiniStory, false);
    }
};
}  // namespace

void BuildMiniStoryScene(Scene& scene) {
    GameObject* marker = scene.marker();
    // The scene manager must already be on the marker: the component is used without a null check.
    auto& c = *marker->GetComponent<MiniStorySceneManager>();
    MiniStoryPageController* list = BuildListPage(marker);
    MiniStoryPageController* story = BuildStoryPage(marker, list);
    // The array holds the list first and the story page second. The story page is also handed over
    // on its own, so the manager has it without searching the array.
    c.pageGroupArr = {list, story};
    c.miniStoryPageCtrl = story;
}

std::unique_ptr<GameObject> BuildMiniStoryCharacterUnit() {
    auto root = GameObject::Create("MiniStoryCharacterUnit");
    GameObject* o = root.get();
    auto* unit = o->AddComponent<MiniStoryCharacterUnit>();
    // The picture, the collider, the button and the tween all sit on the root, so the tap area and
    // the hop belong to the same object as the picture.
    unit->characterSprite = o->AddComponent<Sprite>(kImageAtlas, "");
    unit->characterSprite->SetSize(180, 330);
    o->AddComponent<Collider>();
    o->AddComponent<Button>()->BindMethod(o, "OnTouchCharacter");
    // The figure jumps to 115 percent and eases back to its normal size in 0.3 seconds.
    // OnTouchCharacter restarts this tween, so it must end at 1 for the figure to keep its size.
    auto* hop = AddTween<TweenScale>(o, 0.3f);
    hop->from = {1.15f, 1.15f};
    hop->to = {1, 1};
    hop->animationCurve = TweenCurve::EaseOut();
    unit->tweener = hop;
    return root;
}

std::unique_ptr<GameObject> BuildMiniStoryAttendCompletePop() {
    auto root = GameObject::Create("MiniStoryAttendCompletePop");
    // PopupShellOn sets the pointer, and with it the popup's type. The buttons below call their
    // methods on the root by name.
    MiniStoryAttendCompletePop* pop = nullptr;
    GameObject* window = PopupShellOn(root.get(), pop, "card", 460);
    GameObject* self = root.get();
    Caption(Text(Node(window, "Title", {0, 160}), "", 34, kPink), "MINISTORY_ATTEND_COMPLETE_TITLE");
    Label* message = Caption(Text(Node(window, "Message", {0, 40}), "", 26, kInk), "MINISTORY_ATTEND_COMPLETE_MSG");
    message->SetMaxWidth(520);
    // Both buttons end by closing the popup; this one asks for the mini-story scene first.
    Caption(Btn(window, "GoBtn", {-130, -140}, {230, 84}, kPink, self, "OnGoToMiniStoryBtn", ""), "MINISTORY_GO");
    Caption(Btn(window, "CloseBtn", {130, -140}, {230, 84}, kGrey, self, "OnClosePopup", ""), "MINISTORY_LATER");
    return root;
}

// The parent owns the page and the returned pointer is only for access, unlike the template
// builders above, which pass ownership to the caller.
GameObject* BuildMiniStoryTestPage(GameObject* parent) {
    GameObject* page = parent->CreateChild("MiniStoryTestPage");
    // The art is registered before the first box is made, since this page can be built without the
    // mini-story scene.
    RegisterArt();
    Box(Node(page, "Backdrop"), "white", {720, 1280}, kMiniStoryPale);
    page->AddComponent<MiniStoryTestOpener>();
    Btn(page, "OpenMiniStory", {0, 0}, {360, 90}, kPink, page, "Open", "open the mini stories", 28);
    return page;
}

}  // namespace hl
