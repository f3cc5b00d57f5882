// StoryObjectScene: templates and overlays of the picture, effect, phone, messenger, hint and
// competition screens. Depths: the messenger 120, page objects that take taps 150 (above the
// page tap area, below the choices' 200), the phone ring 160.
//
// Sections: small builders; cuts and illustrations; doors, text box, heart, figures;
// competition; phone and messenger; hint.
#include "game/story/StoryObjectScene.h"

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/story/StoryCompetitionObject.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "game/story/StoryMessageManager.h"
#include "game/story/StoryPhoneUIController.h"
#include "game/story/StoryPictureObjects.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StorySelectionBuyPop.h"
#include "game/story/StorySelectionManager.h"

namespace hl {

using namespace art;

namespace {
using Slot = StoryObjectManager::eAniObjectType;
using T = CommonDefine::eStoryObjectType;

// ---- small builders

Panel* AddPanel(GameObject* o, int depth) {
    // The panel is returned so that a caller can go on to clip it, as the heart's mask and the
    // chat view do.
    auto* p = o->AddComponent<Panel>();
    p->depth = depth;
    return p;
}

// A full-screen tap area in a panel above the page tap area, calling the method on target.
void TapArea(GameObject* parent, GameObject* target, const char* method) {
    // Only this invisible node gets the raised panel, so a picture built beside it keeps the depth
    // of its surroundings while the tap still wins. The method is bound by its name, so it must
    // match a name registered by a component on target.
    GameObject* tap = Node(parent, "TapArea");
    AddPanel(tap, 150);
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(target, method);
}

// A caller with a fixed picture names it straight away through SetSpriteName, as the phone does.
// The others keep the returned pointer in a component field, so that the picture can be set for
// each page.
Sprite* BundleSprite(GameObject* o, const char* atlas, Vec2 size) {
    auto* s = o->AddComponent<Sprite>(atlas, "");
    s->SetSize(size.x, size.y);
    return s;
}

// ---- cuts and illustrations

StoryObjectUnit* BuildCut(GameObject* root) {
    // Frame and picture hang under one group, so that a single scale tween pops both together. The
    // frame is 60 larger than the picture, which leaves a border of 30 on each side.
    auto* cut = root->AddComponent<StoryImageCutObject>();
    GameObject* group = Node(root, "Group", {0, 200});
    cut->frameSprite = Box(Node(group, "Frame"), "card", {560, 560}, kWhite);
    cut->objectSprite = BundleSprite(Node(group, "Picture"), "object_cut", {500, 500});
    auto* pop = AddTween<TweenScale>(group, 0.3f);
    pop->from = {0.6f, 0.6f};
    pop->to = {1, 1};
    // The notice goes to root, not to the group that is scaled, because StoryImageCutObject sits
    // on root. Its OnEndTweener switches the page tap on again once the pop has finished.
    pop->onFinishedNotices.push_back({root, "OnEndTweener"});
    cut->cutTweener = {pop};
    return cut;
}

// The end illustration and the one without script: over the whole screen, with the end's
// buttons above it.
StoryObjectUnit* BuildIllust(GameObject* root) {
    // The root has a panel of its own here, so the backdrop, the picture and the tap area all
    // share depth 150, and the tap area needs no panel from the TapArea helper.
    auto* illust = root->AddComponent<StoryIllustObjectUnit>();
    AddPanel(root, 150);
    Box(Node(root, "Backdrop"), "white", {720, 1280}, 0x1a1a1a);
    illust->illustSprite = BundleSprite(Node(root, "Illust"), "bg", {720, 1280});
    GameObject* tap = Node(root, "TapArea");
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(root, "OnIllustSelect");
    // The tween sits on root, so the backdrop fades in together with the picture.
    auto* fade = AddTween<TweenAlpha>(root, 0.4f);
    fade->from = 0;
    fade->to = 1;
    fade->onFinishedNotices.push_back({root, "OnEndTweener"});
    illust->tweener = fade;

    // Built switched off: the title and the buttons belong to the end illustration only, and a
    // plain illustration uses this template without them.
    GameObject* extras = Node(root, "EndIllustObj", {}, false);
    // At 160 the buttons lie above the full-screen tap area at 150. At the same depth or below, a
    // press on a button could end up as OnIllustSelect.
    AddPanel(extras, 160);
    Box(Node(extras, "Band", {0, 590}), "white", {720, 100}, 0x000000, 0.45f);
    Caption(Text(Node(extras, "Title", {0, 590}), "", 32, kWhite), "ILLUST_END_TITLE");
    // The buttons lie in a band of their own along the bottom, below the feet of the people
    // a whole-screen picture draws (the bundle builder keeps those rows to the floor). The
    // band is a sibling: on the row itself its alpha would fade the buttons.
    GameObject* band = Node(extras, "BtnBand", {0, -570});
    // Centred at -570 and 140 high, the band runs from -640 to -500, so it ends exactly at the
    // bottom edge of the 1280-high screen.
    Box(band, "white", {720, 140}, 0x000000, 0.45f);
    illust->btnBand = band;
    GameObject* btns = Node(extras, "Btns", {0, -570});
    // Both buttons are created at the same spot and the grid sets them apart. Cells of 280 leave a
    // gap of 20 between buttons 260 wide.
    auto* grid = btns->AddComponent<Grid>();
    grid->cellWidth = 280;
    Caption(Btn(btns, "TwitterBtn", {}, {260, 84}, 0x42a5f5, root, "OnShareTwitteBtn", ""), "ILLUST_SHARE");
    Caption(Btn(btns, "GoBtn", {}, {260, 84}, kPink, root, "OnGoWaitRoomBtn", ""), "ILLUST_GO_ON");
    auto* show = AddTween<TweenAlpha>(extras, 0.3f);
    show->from = 0;
    show->to = 1;
    illust->illustUITweener = {show};
    illust->endIllustObj = extras;
    // Btn hands back the button's label, so the button object itself is looked up by name. The
    // string must stay equal to the one given to Btn above.
    illust->twitterBtn = btns->Find("TwitterBtn");
    illust->btnGrid = grid;
    return illust;
}

// A script illustration: under the dialogue box, with its tap area above the page tap.
StoryObjectUnit* BuildScriptIllust(GameObject* root) {
    // This is the same component as in BuildIllust, but endIllustObj, btnBand, twitterBtn and
    // btnGrid stay unset. Shared methods of the component can't count on them.
    auto* illust = root->AddComponent<StoryIllustObjectUnit>();
    GameObject* picture = Node(root, "Illust");
    illust->illustSprite = BundleSprite(picture, "bg", {720, 1280});
    auto* fade = AddTween<TweenAlpha>(picture, 0.4f);
    fade->from = 0;
    fade->to = 1;
    fade->onFinishedNotices.push_back({root, "OnEndTweener"});
    illust->tweener = fade;
    // One fade fills both roles here, while BuildIllust has a separate tween for its buttons.
    // Changing this tween therefore changes both.
    illust->illustUITweener = {fade};
    TapArea(root, root, "OnIllustSelect");
    return illust;
}

// ---- doors, text box, heart, figures

StoryObjectUnit* BuildElevator(GameObject* root) {
    // Two leaves that part to the sides. Each leaf is 360 wide and centred at 180 from the middle,
    // so the closed left leaf covers -360 to 0 and the right one 0 to 360, the full width of 720.
    // Opened to 560, a leaf's inner edge stands at 380, just past the screen's edge at 360.
    auto* doors = root->AddComponent<StoryDoorObject>();
    for (float side : {-1.0f, 1.0f}) {
        GameObject* door = Node(root, side < 0 ? "LeftDoor" : "RightDoor", {side * 180, 100});
        doors->doorSpriteArr.emplace_back(Box(door, "box", {360, 1000}, 0xb0bec5));
        auto* open = AddTween<TweenPosition>(door, 0.8f);
        open->from = {side * 180, 100};
        open->to = {side * 560, 100};
        // Closing has its own tween with the ends swapped, because StoryDoorObject restarts its
        // tweens from the beginning and plays them forward, never backward.
        auto* close = AddTween<TweenPosition>(door, 0.8f);
        close->from = {side * 560, 100};
        close->to = {side * 180, 100};
        doors->openTweenArr.emplace_back(open);
        doors->closeTweenArr.emplace_back(close);
    }
    // The index is the value of eDoorColorType, so the order matters. A type with no entry here is
    // logged by DoPlayAni and leaves the doors' colour as it was.
    doors->doorColor = {Color::FromRgb24(0xb0bec5), Color::FromRgb24(0x90a4ae)};
    return doors;
}

// A single sliding leaf on the same component as the elevator. It is 440 wide, so moving its
// centre to 580 puts its left edge at 360, exactly the right edge of the screen. A wider door
// needs a longer way.
StoryObjectUnit* BuildClassDoor(GameObject* root) {
    auto* doors = root->AddComponent<StoryDoorObject>();
    GameObject* door = Node(root, "Door", {0, 100});
    // Only the leaf is listed for tinting. The window is its child, so it moves along with the
    // door but keeps its own colour.
    doors->doorSpriteArr.emplace_back(Box(door, "box", {440, 1000}, kWhite));
    Box(Node(door, "Window", {0, 260}), "box", {300, 220}, 0xe3f2fd);
    auto* open = AddTween<TweenPosition>(door, 0.8f);
    open->from = {0, 100};
    open->to = {580, 100};
    auto* close = AddTween<TweenPosition>(door, 0.8f);
    close->from = {580, 100};
    close->to = {0, 100};
    doors->openTweenArr.emplace_back(open);
    doors->closeTweenArr.emplace_back(close);
    // By eDoorColorType: the classroom's wooden door and the music room's painted one.
    doors->doorColor = {Color::FromRgb24(0xa1887f), Color::FromRgb24(0x4db6ac)};
    return doors;
}

// The card catches taps anywhere on the screen, and OnNext steps the page. The text arrives later
// through SetMent.
StoryObjectUnit* BuildMentBox(GameObject* root) {
    auto* box = root->AddComponent<StoryBoxMentObject>();
    AddPanel(root, 150);
    Dim(root, 0.35f);
    Box(Node(root, "Card", {0, 80}), "card", {640, 420}, kWhite);
    Label* ment = Text(Node(root, "Ment", {0, 80}), "", 30, kInk);
    // The card is 640 wide, so wrapping at 560 keeps a margin of 40 on both sides.
    ment->SetMaxWidth(560);
    box->mentLabel = ment;
    GameObject* tap = Node(root, "TapArea");
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(root, "OnNext");
    return box;
}

// The effect is a pink full-screen picture behind a clip window that HeartStep widens step by
// step. Nothing in the picture itself moves or scales.
StoryObjectUnit* BuildHeart(GameObject* root) {
    auto* heart = root->AddComponent<StoryHeartOpenScreenEffect>();
    AddPanel(root, 150);
    // Nothing steps the page while the heart opens.
    root->AddComponent<Collider>()->size = {720, 1280};
    GameObject* mask = Node(root, "Mask");
    Panel* clip = AddPanel(mask, 151);
    // Starting at one by one, the window hides practically the whole picture until the effect
    // begins. The glow and the heart must stay children of this mask to be clipped.
    clip->SetClipRange(0, 0, 1, 1);
    Box(Node(mask, "Glow"), "white", {720, 1280}, 0xf8bbd0);
    Text(Node(mask, "Heart", {0, 40}), "♥", 420, kPink);
    heart->maskPanel = clip;
    // Held as centre x, centre y, final width and final height. HeartStep grows the window until
    // it has reached both final sizes.
    heart->maskInitVector = {0, 0, 720, 1280};
    // The step adds ten times this value to each side, so 3 means 30 per step. It must stay above
    // zero, or the window would never reach its final size.
    heart->scaleSpeed = 3;
    return heart;
}

StoryObjectUnit* BuildSchoolLook(GameObject* root) {
    auto* school = root->AddComponent<StorySchoolLookWholeBody>();
    GameObject* boy = Node(root, "Boy", {0, -20});
    // This resting scale is also the end of the grow tween below. Change both together, or the boy
    // would stand at a different size depending on the page's effect.
    boy->localScale = {0.9f, 0.9f};
    school->boySprite = BundleSprite(boy, "highschool_boy_1", {600, 1100});
    // By the page's ShowEffectType: fade in, in from the left, grow.
    auto* fade = AddTween<TweenAlpha>(boy, 0.4f);
    fade->from = 0;
    fade->to = 1;
    auto* slide = AddTween<TweenPosition>(boy, 0.4f);
    // At scale 0.9 the 600-wide picture is 540 wide, so from -900 its right edge is at -630, well
    // outside the screen's left edge at -360.
    slide->from = {-900, -20};
    slide->to = {0, -20};
    auto* grow = AddTween<TweenScale>(boy, 0.4f);
    grow->from = {0.6f, 0.6f};
    grow->to = {0.9f, 0.9f};
    // The page's effect number is the index: 0 fades, 1 slides, 2 grows and fades at once. The
    // last entry shares the fade tween of the first, so a changed duration or range shows in both.
    school->showTweener = {{{fade}}, {{slide}}, {{grow, fade}}};
    TapArea(root, root, "OnNext");
    return school;
}

// Only an empty, scaled parent is prepared, since SetBoyLookForce makes the figure under it at run
// time. There is no tap area of its own, so the page tap stays uncovered.
StoryObjectUnit* BuildForceLook(GameObject* root) {
    auto* look = root->AddComponent<StoryForceLookBoyObject>();
    GameObject* boys = Node(root, "BoyRoot", {0, -40});
    boys->localScale = {0.85f, 0.85f};
    look->boyRoot = boys;
    return look;
}

// ---- competition

StoryCompetitionDissuadePop* BuildDissuadePop(GameObject* parent) {
    // PopupShellOn fills in pop and returns the window. Contents go under the window, while the
    // buttons call the object that carries the component, which is why self is taken from pop.
    StoryCompetitionDissuadePop* pop = nullptr;
    GameObject* window = PopupShellOn(Node(parent, "CompetitionDissuadePop", {}, false), pop, "card", 940);
    GameObject* self = pop->gameObject();
    Caption(Text(Node(window, "Title", {0, 410}), "", 34, kPink), "COMPETITION_DISSUADE_TITLE");
    Btn(window, "CloseBtn", {245, 410}, {64, 64}, kGrey, self, "OnClosePopup", "×", 34);
    GameObject* figures = Node(window, "CharacterRoot");
    // The figures get their own panel, kept in a field, so that their depth can be handled apart
    // from the rest of the window.
    pop->characterRootPanel = AddPanel(figures, 1005);
    GameObject* boys = Node(figures, "BoyRoot", {0, 110});
    auto* grid = boys->AddComponent<Grid>();
    grid->cellWidth = 620;
    pop->boyRoot = boys;
    pop->boyGrid = grid;
    // Each entry pairs a position with a scale for the row of boys. The two differ only in scale,
    // 0.42 against 0.38.
    pop->boyGridTrans = {{{0, 110}, {0.42f, 0.42f}}, {{0, 110}, {0.38f, 0.38f}}};
    // Its picture is fixed and already named, so showing it takes no more than switching the
    // object on.
    GameObject* all = Node(figures, "AllTexture", {0, 120}, false);
    BundleSprite(all, "Global_Image", {520, 420})->SetSpriteName("competition_all_boys");
    pop->allTexture = all;
    Label* ment = Text(Node(window, "Ment", {0, -210}), "", 26, kInk);
    ment->SetMaxWidth(520);
    pop->dissuadeMentLabel = ment;
    Caption(Btn(window, "CheckStyleBtn", {-140, -370}, {250, 84}, kPink, self, "OnCheckGirlStyle", "", 26),
            "COMPETITION_CHECK_STYLE");
    Caption(Btn(window, "ContinueBtn", {140, -370}, {250, 84}, kGrey, self, "OnContinueStoryBtn", "", 26),
            "COMPETITION_GO_ON");
    return pop;
}

// The heroine stands on the left and her rival on the right, each with a value below the figure.
// The root has the panel at 150, so the buttons work above the page tap.
StoryObjectUnit* BuildCompetition(GameObject* root) {
    auto* competition = root->AddComponent<StoryCompetitionObject>();
    AddPanel(root, 150);
    Dim(root, 0.45f);
    Box(Node(root, "Card"), "card", {680, 1040}, kWhite);
    Caption(Text(Node(root, "Title", {0, 460}), "", 36, kPink), "COMPETITION_TITLE");
    Text(Node(root, "Vs", {0, 120}), "VS", 54, kPink);
    // Both columns come from one loop: side -1 places the heroine at x -165, side 1 the rival at
    // 165. The same sign picks the field and the label index.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* figureRoot = Node(root, side < 0 ? "GirlRoot" : "NpcRoot", {side * 165, 90});
        figureRoot->localScale = {0.4f, 0.4f};
        (side < 0 ? competition->girlRoot : competition->npcRoot) = figureRoot;
        Box(Node(root, side < 0 ? "GirlValueBg" : "NpcValueBg", {side * 165, -200}), "button", {260, 64}, kBand);
        // Index 0 is the heroine's value and 1 the rival's. Code that fills in the numbers depends
        // on this order.
        competition->labelArr[side < 0 ? 0 : 1] = Text(Node(root, side < 0 ? "GirlValue" : "NpcValue", {side * 165, -200}),
                                                        "", 28, kInk);
    }
    // Hidden at first, with its text already in place, so the component only has to switch the
    // object on.
    GameObject* alert = Node(root, "AttractionAlert", {0, -290}, false);
    Label* alertText = Caption(Text(alert, "", 24, 0xc2185b), "COMPETITION_ALERT");
    alertText->SetMaxWidth(600);
    competition->attractionAlertObj = alert;
    GameObject* btns = Node(root, "Btns", {0, -436});
    Caption(Btn(btns, "CheckStyleBtn", {-150, 0}, {270, 84}, kGrey, root, "OnCheckMyStyle", "", 26),
            "COMPETITION_CHECK_STYLE");
    Caption(Btn(btns, "ContinueBtn", {150, 0}, {270, 84}, kPink, root, "OnStoryContinue", "", 26), "COMPETITION_GO_ON");
    // Looked up by name, as Btn returns the label and not the button. Renaming a button above
    // without changing these lookups would leave the fields empty.
    competition->checkStyleButton = btns->Find("CheckStyleBtn");
    competition->m_StoryContinueButton = btns->Find("ContinueBtn");
    // The popup is built under root, so it belongs to the template and is copied along with it.
    competition->competitionDissuadePop = BuildDissuadePop(root);
    return competition;
}

// ---- phone and messenger

void BuildPhone(StorySceneManager& scene, GameObject* marker) {
    // The overlay carries the component and stays active, while everything visible lies under
    // Root. Hiding Root therefore hides the ring without switching off the controller.
    GameObject* overlay = Node(marker, "PhoneRing");
    AddPanel(overlay, 160);
    auto* phone = overlay->AddComponent<StoryPhoneUIController>();
    phone->m_ThisObjType = {T::Message_Ring_Receive, T::Message_Ring_Send, T::Calling_Ring, T::Call};
    // Hidden until a ring shows it.
    GameObject* root = Node(overlay, "Root", {}, false);
    phone->m_ObjRoot = root;
    Dim(root, 0.5f);
    using State = StoryPhoneUIController::ePhoneStateType;
    // The loop appends in this order and SetPhoneState uses the state's number as the index, so
    // Message (0) must come before Calling (1).
    const std::pair<State, const char*> states[] = {{State::Message, "MessageAlert"}, {State::Calling, "CallingAlert"}};
    for (auto [state, name] : states) {
        GameObject* o = Node(root, name, {0, 80}, false);
        Box(Node(o, "Frame"), "card", {380, 660}, kWhite);
        BundleSprite(Node(o, "Phone", {0, 40}), "story_object", {300, 560})->SetSpriteName("story_object_phone");
        Box(Node(o, "Band", {0, -200}), "button", {320, 80}, state == State::Calling ? 0x66bb6a : kPink);
        Label* alert = Text(Node(o, "Alert", {0, -200}), "", 28, kWhite);
        phone->phoneObjs.emplace_back(o);
        phone->alertLabel.emplace_back(alert);
    }
    Caption(Text(Node(root, "Hint", {0, -330}), "", 24, kWhite), "PHONE_TAP");
    // Being under Root, the tap area exists only while the ring is shown. It needs no panel, since
    // the overlay's depth of 160 already lifts it above the page tap.
    GameObject* tap = Node(root, "TapArea");
    tap->AddComponent<Collider>()->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(overlay, "OnNextPage");
    scene.phoneStateCtrl = phone;
}

// One variant of a bubble: the heroine's (right, no name) or a friend's (left, with name and
// profile picture), text or picture.
MessageObj* BuildVariant(GameObject* bubble, const char* name, bool mine, bool picture) {
    // Each variant starts hidden, so that a bubble can hold all of them and show only the one its
    // message needs.
    GameObject* o = Node(bubble, name, {}, false);
    auto* variant = o->AddComponent<MessageObj>();
    variant->anchorRight = mine;
    // The heroine's bubble is fixed by its right edge, a friend's by its left. The profile picture
    // is 140 wide at scale 0.6, so 84, and ends at -180, which leaves a gap of 30 before -150. A
    // friend's bubble also starts lower, to make room for the name.
    variant->anchorEdgeX = mine ? 270 : -150;
    variant->anchorTopY = mine ? -14 : -40;
    // For the heroine's variants profileImageSprite and nameLabel stay unset.
    if (!mine) {
        GameObject* profile = Node(o, "Profile", {-222, -56});
        profile->localScale = {0.6f, 0.6f};
        variant->profileImageSprite = BundleSprite(profile, "Global_Image", {140, 140});
        Label* sender = Text(Node(o, "Name", {-90, -18}), "", 22, kGrey);
        variant->nameLabel = sender;
    }
    // A picture variant has no background and no label, and a text variant has no message picture.
    // Code that fills a bubble has to go by what is set.
    if (picture) {
        variant->imageMessageSprite = BundleSprite(Node(o, "Picture"), "Global_Image", {300, 220});
    } else {
        variant->anchorBackground = Box(Node(o, "Bg"), "card", {200, 60}, mine ? 0xf8bbd0 : 0xeeeeee);
        Label* text = Text(Node(o, "Text"), "", 26, kInk);
        // With 380 at most, a friend's text runs from -150 to 230 and the heroine's from 270 back
        // to -110, padding aside. Both stay inside the chat, which spans -300 to 300.
        text->SetMaxWidth(380);
        text->SetAlignment(TextAlignment::Left);
        variant->anchorLabel = text;
    }
    return variant;
}

// The chat is a clipped, scrolling list inside a drawn phone, and each message is to be a copy of
// one bubble template. The template lies outside Root, so it is not part of what is shown.
void BuildMessenger(StorySceneManager& scene, GameObject* marker) {
    GameObject* overlay = Node(marker, "Messenger");
    AddPanel(overlay, 120);
    auto* messenger = overlay->AddComponent<StoryMessageManager>();
    messenger->m_ThisObjType = {T::Message_Me, T::Message_Friend, T::Message_Image_Me, T::Message_Image_Friend,
                                T::Message_Script};
    GameObject* root = Node(overlay, "Root");
    messenger->m_ObjRoot = root;
    // Below the story's top bar; the screen's lower half stays free for the page tap.
    GameObject* phone = Node(root, "Phone", {0, 150});
    Box(Node(phone, "Frame"), "card", {640, 760}, 0xfafafa);
    Box(Node(phone, "Header", {0, 340}), "white", {600, 56}, kBand);
    Caption(Text(Node(phone, "Title", {0, 340}), "", 26, kInk), "MESSENGER_TITLE");
    // The view is 620 high, so it covers -345 to 275 inside the phone. That keeps it below the
    // header, whose lower edge is at 312, and above the frame's end at -380.
    GameObject* view = Node(phone, "ChatView", {0, -35});
    GameObject* chat = Node(view, "Chat");
    // One above the overlay's 120, so that the bubbles draw over the frame. The clip cuts off
    // those scrolled past the edges.
    Panel* clip = AddPanel(chat, 121);
    clip->SetClipRange(0, 0, 600, 620);
    auto* scroll = chat->AddComponent<ScrollView>();
    // Half of the clip's height of 620, so the list begins at the top edge and grows downward. If
    // the clip's height changes, this must follow.
    GameObject* list = Node(chat, "MessageList", {0, 310});
    scroll->content = list;
    messenger->scrollPanel = clip;
    messenger->scrollView = scroll;
    messenger->messageListRoot = list;

    GameObject* templ = Node(overlay, "BubbleTemplate", {}, false);
    auto* bubble = templ->AddComponent<StoryMessageContents>();
    // The bubble's top edge: an empty picture across its width.
    BundleSprite(Node(templ, "Top", {0, -2}), "Global_Image", {560, 4});
    bubble->collider = templ->AddComponent<Collider>();
    // A drag on a bubble scrolls the chat; a tap on it is the page tap it covers.
    templ->AddComponent<Button>()->BindMethod(marker, "OnNextPageTap");
    // The order is own text, friend's text, own picture, friend's picture. The line that shows the
    // first variant relies on index 0.
    bubble->messageObjs = {BuildVariant(templ, "MyMessage", true, false), BuildVariant(templ, "FriendMessage", false, false),
                           BuildVariant(templ, "Image_MyMessage", true, true),
                           BuildVariant(templ, "Image_FriendMessage", false, true)};
    // The template shows its first variant, so a new bubble's tap area has that size.
    bubble->messageObjs[0]->gameObject()->SetActive(true);
    messenger->messageContents = bubble;
    scene.messageMng = messenger;
}

}  // namespace

// The node is made by a lambda, so it comes into being only in a handled case. An unsupported slot
// leaves no empty node under templates.
StoryObjectUnit* BuildStoryObjectSlot(GameObject* templates, StoryObjectManager::eAniObjectType slot) {
    auto root = [&] { return Node(templates, StoryObjectManager::SlotName(slot)); };
    switch (slot) {
        case Slot::Elevator: return BuildElevator(root());
        case Slot::ClassDoor: return BuildClassDoor(root());
        case Slot::Object_Cut: return BuildCut(root());
        case Slot::Illust: return BuildIllust(root());
        case Slot::ScriptIllust: return BuildScriptIllust(root());
        case Slot::Competition: return BuildCompetition(root());
        case Slot::MentBox: return BuildMentBox(root());
        case Slot::HeartScreenEffect: return BuildHeart(root());
        case Slot::BoySchoolLookWholeBody: return BuildSchoolLook(root());
        case Slot::ForceChangeLookBoy: return BuildForceLook(root());
        // Slots such as Memory, Camera and Focus end here, so the caller has to deal with nullptr.
        default: return nullptr;
    }
}

// The two don't depend on each other's build order, since their depths put the ring (160) above
// the messenger (120). The marker must answer to OnNextPageTap, which the bubbles call.
void BuildStoryPhoneOverlays(StorySceneManager& scene, GameObject* marker) {
    BuildMessenger(scene, marker);
    BuildPhone(scene, marker);
}

void BuildStoryHint(StorySelectionManager& selection, GameObject* overlay) {
    GameObject* hint = Node(overlay, "HintGroup", {0, -170}, false);
    // The button's method belongs to the selection manager, so it is bound to that component's
    // object and not to the overlay passed in.
    GameObject* overlayObj = selection.gameObject();
    Label* caption = Caption(Btn(hint, "HintBtn", {30, 0}, {380, 80}, 0xffb300, overlayObj, "OnBuyHint", "", 26), "HINT_BTN");
    // Moves the text to the right within the button to clear the icon. The button spans -160 to
    // 220 and the icon -154 to -90, so the icon covers the button's left end.
    caption->gameObject()->localPosition = {30, 0};
    selection.m_CharacterHintSprite = BundleSprite(Node(hint, "Icon", {-122, 0}), "Global_Image", {64, 64});
    selection.m_HintGroup = hint;
    // The parent is switched off, so the popup template can't show itself or take taps.
    selection.m_BuySelectionPop = BuildStorySelectionBuyPop(Node(overlay, "Templates", {}, false));
}

}  // namespace hl
