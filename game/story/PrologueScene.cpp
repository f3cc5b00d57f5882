// PrologueScene: the templates of the prologue's page objects in the story scene (the title
// group, the boy introduction, the bubble script, the nineteen captions, the end object) and the
// story scene's lists for their pages. Each template lies on a panel above the page tap area
// and takes the taps of its page through its own full-screen tap area.
// Sections: helpers; title group; boy introduction; bubble script; nineteen; end object.
#include "game/story/PrologueScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "game/framework/bundles/RAssetResourceContents.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/story/PrologueGroupController.h"
#include "game/story/PrologueMentUnit.h"
#include "game/story/StoryBoyIntroduceObject.h"
#include "game/story/StoryBubbleScript.h"
#include "game/story/StoryObjectManager.h"
#include "game/story/StoryPrologueObjects.h"
#include "game/story/StorySceneManager.h"

namespace hl {

using namespace art;

namespace {
using T = CommonDefine::eStoryObjectType;
using Slot = StoryObjectManager::eAniObjectType;

constexpr int kDepth = 50;  // above the page tap area and the stage, below the story's overlays
// Plate and ink colours used in more than one template, as 0xRRGGBB.
constexpr uint32_t kBlack = 0x000000, kRose = 0xf8bbd0, kNight = 0x1a1030;

// Tweens are added switched off by default, to be started by the component that owns them. Pass
// true for motion that needs no owner, such as the leaves, the stars and the heartbeat. Callers
// set from, to and delay after this returns, even on enabled tweens; the switched-off templates
// root keeps them from running in between.
template <class Tween>
Tween* AddTween(GameObject* o, float duration, bool enabled = false) {
    auto* t = o->AddComponent<Tween>();
    t->duration = duration;
    t->SetEnabled(enabled);
    return t;
}
// Returned switched off. A fade that must run as soon as its object appears, like the tagline or
// the closing picture, needs SetEnabled(true) from the caller.
TweenAlpha* FadeIn(GameObject* o, float duration) {
    auto* t = AddTween<TweenAlpha>(o, duration);
    t->from = 0;
    t->to = 1;
    return t;
}
// A full-screen tap area calling a method by name on the target; without a method it only
// keeps the taps from what lies below.
GameObject* TapArea(GameObject* parent, const char* name, GameObject* target = nullptr, const char* method = nullptr) {
    GameObject* o = Node(parent, name);
    o->AddComponent<Collider>()->size = {720, 1280};
    // The method is bound by its name only, so renaming a handler means changing the string at the
    // TapArea call too; the compiler will not notice a mismatch.
    if (target && method) o->AddComponent<Button>()->BindMethod(target, method);
    return o;
}
// The sprite gets only its size here. Which image it shows is left to the loader component on the
// same object, through the bundle and asset names.
Sprite* Picture(GameObject* parent, const char* name, Vec2 pos, Vec2 size, const char* asset) {
    auto* s = Node(parent, name, pos)->AddComponent<Sprite>();
    s->SetSize(size.x, size.y);
    auto* load = s->gameObject()->AddComponent<RAssetResourceContents>();
    load->bundleType = "prologue";
    load->assetName = asset;
    load->isUseMakePixelPerfect = false;
    return s;
}
// A caption: a label that fades in on its own object.
struct CaptionSlot {
    // Label and fade sit on the same object. Callers push them into two parallel lists, so index i
    // must mean the same caption in both.
    Label* label;
    TweenAlpha* tween;
};
// The caption's object starts switched off and its fade disabled, so nothing shows until the
// owning unit plays a row into it. The text wraps at 620 of the screen's 720 units, which leaves
// 100 free across.
CaptionSlot MakeCaption(GameObject* parent, const std::string& name, Vec2 pos, int size, uint32_t ink, float duration) {
    GameObject* o = Node(parent, name.c_str(), pos, false);
    Label* l = Text(o, "", size, ink);
    l->SetMaxWidth(620);
    return {l, FadeIn(o, duration)};
}
// Gives each page object a panel of its own at kDepth, so that the whole template is layered as
// one against the rest of the story scene.
GameObject* PageObject(GameObject* templates, const char* name) {
    GameObject* o = Node(templates, name);
    o->AddComponent<Panel>()->depth = kDepth;
    return o;
}

// ---- title group

PrologueStart* BuildStartCaptions(GameObject* group, PrologueGroupController* ctrl) {
    // Starts switched off, like the group's other two units; the group switches them on in turn.
    GameObject* o = Node(group, "Start", {}, false);
    auto* start = o->AddComponent<PrologueStart>();
    start->groupController = ctrl;
    Box(Node(o, "Backdrop"), "white", {720, 1280}, kNight);
    // A second full-screen plate besides the night-coloured one, kept off until PrologueStart
    // wants the black background.
    start->blackBG = Box(Node(o, "BlackBG", {}, false), "white", {720, 1280}, kBlack);

    GameObject* leavesObj = Node(o, "Leaves");
    auto* leaves = leavesObj->AddComponent<CherryBlossomEffectManager>();
    // One start position per leaf: the loop below reads eight entries, so change the count and the
    // table together.
    constexpr float xs[] = {-300, -180, -60, 40, 150, 260, -240, 200};
    for (int i = 0; i < 8; ++i) {
        GameObject* leaf = Node(leavesObj, ("Leaf_" + std::to_string(i)).c_str());
        Box(leaf, "circle", {22, 16}, kRose, 0.9f);
        // Durations repeat as 5, 6 and 7 seconds while each leaf starts 0.6 seconds after the one
        // before, so the leaves do not fall in step. Leaf 4 takes 5 + 4 % 3 = 6 seconds and starts
        // at 2.4.
        auto* fall = AddTween<TweenPosition>(leaf, 5.0f + static_cast<float>(i % 3), true);
        // The screen reaches from 640 down to -640, so a path from 700 to -700 begins and ends out
        // of sight and the loop's jump back to the top is not seen.
        fall->from = {xs[i], 700};
        fall->to = {xs[i] + 90, -700};
        fall->delay = 0.6f * static_cast<float>(i);
        fall->style = TweenStyle::Loop;
        // Every leaf reports to the effect manager on the parent object, which also holds all the
        // leaf tweens in leavesTweener.
        fall->onFinishedNotices.push_back(TweenNotice{leavesObj, "OnFinish"});
        leaves->leavesTweener.emplace_back(fall);
    }
    start->effectMng = leaves;

    Sprite* illust = Picture(o, "Illust", {0, 150}, {560, 700}, "prologue_illust_1");
    illust->gameObject()->SetActive(false);
    start->illustTweener = FadeIn(illust->gameObject(), 1.2f);

    GameObject* captions = Node(o, "Captions");
    // The captions share a panel so that one fade from 1 to 0 can clear all four together, apart
    // from each caption's own fade-in. Backdrop, leaves and picture lie outside it and stay
    // visible.
    auto* panel = captions->AddComponent<Panel>();
    panel->depth = kDepth;
    start->groupAlphaPanel = panel;
    auto* fade = AddTween<TweenAlpha>(captions, 1.0f);
    fade->from = 1;
    fade->to = 0;
    // The notice goes to the unit's object, not to the faded one, because PrologueStart decides
    // what follows the clearing.
    fade->onFinishedNotices.push_back(TweenNotice{o, "OnEndPanelVisibleTween"});
    start->groupAlphaTweener = fade;
    // Four heights, 200 apart. Their order is the caption position by which mentLabel and
    // mentTweener are indexed.
    constexpr float ys[] = {330, 130, -70, -270};
    for (int i = 0; i < 4; ++i) {
        CaptionSlot c = MakeCaption(captions, "Caption_" + std::to_string(i), {0, ys[i]}, 34, kWhite, 1.0f);
        start->mentLabel.emplace_back(c.label);
        start->mentTweener.emplace_back(c.tween);
    }
    TapArea(o, "TapArea", o, "OnNextForce");
    return start;
}

IntroTitleController* BuildTitleCard(GameObject* group, PrologueGroupController* ctrl) {
    GameObject* o = Node(group, "Title", {}, false);
    auto* title = o->AddComponent<IntroTitleController>();
    title->groupController = ctrl;
    Box(Node(o, "Backdrop"), "white", {720, 1280}, 0xfce4ec);
    Label* heart = Text(Node(o, "Heart", {0, 40}), "\u2665", 260, kRose);
    // Runs from the moment the card appears and swings between 0.9 and 1.05 without end; no event
    // waits for it.
    auto* beat = AddTween<TweenScale>(heart->gameObject(), 0.6f, true);
    beat->from = {0.9f, 0.9f};
    beat->to = {1.05f, 1.05f};
    beat->style = TweenStyle::PingPong;
    GameObject* logoObj = Node(o, "Logo", {0, 60});
    auto* logo = logoObj->AddComponent<PrologueLogo_Global>();
    logo->m_Sprite = logoObj->AddComponent<Sprite>();
    logo->m_Sprite->SetSize(600, 300);
    auto* grow = AddTween<TweenScale>(logoObj, 0.45f, true);
    grow->from = {0.2f, 0.2f};
    grow->to = {1, 1};
    // The logo starts growing at 0.3 and is full size at 0.3 + 0.45 = 0.75 seconds. Those are the
    // times of the push and kick sounds in the event list below, so retime them together.
    grow->delay = 0.3f;
    grow->animationCurve = TweenCurve::EaseOut();
    Label* tagline = Text(Node(o, "Tagline", {0, -200}), "", 30, kPink);
    Caption(tagline, "PROLOGUE_TITLE_TAGLINE");
    auto* tagIn = FadeIn(tagline->gameObject(), 0.6f);
    // The tagline begins to appear at 1.8 seconds, together with the PlayNewVersionSound event,
    // and is fully visible at 2.4.
    tagIn->delay = 1.8f;
    tagIn->SetEnabled(true);

    // The title animation: its events make the sounds, change the music and end the card.
    GameObject* aniObj = Node(o, "TitleAni");
    auto* ani = aniObj->AddComponent<PrologueAniController>();
    // The events arrive at this component, since it shares the animator's object; the link to the
    // card lets it pass them on.
    ani->_parentObj = title;
    auto* animator = aniObj->AddComponent<Animator>();
    title->titleAni = animator;
    TapArea(o, "TapArea", o, "OnNextClick");
    AnimatorState& state = animator->AddState("TitleAni", 3.6f);
    // Events are listed by rising time. The last one falls exactly on the state's length of 3.6
    // seconds, so lengthening the state means moving EndTitleAni as well.
    state.events = {{0.3f, "PlayPushSound", {}},      {0.75f, "PlayKickSound", {}}, {0.8f, "ChangeMusic", {}},
                    {1.8f, "PlayNewVersionSound", {}}, {3.6f, "EndTitleAni", {}}};
    return title;
}

HeartScreentEffectObject* BuildHeartMask(GameObject* group, PrologueGroupController* ctrl) {
    GameObject* o = Node(group, "HeartScreenEffect", {}, false);
    auto* heart = o->AddComponent<HeartScreentEffectObject>();
    heart->groupController = ctrl;
    // Black outside the window; inside it, the title card as it stood.
    Box(Node(o, "Black"), "white", {720, 1280}, kBlack);
    GameObject* mask = Node(o, "Mask");
    auto* panel = mask->AddComponent<Panel>();
    // One above the page's panel, because the black plate belongs to that panel and the window has
    // to lie over it.
    panel->depth = kDepth + 1;
    // The window is centred on (0, 40), the place of the heart, so shrinking it closes in on the
    // heart and not on the middle of the screen.
    panel->SetClipRange(0, 40, 720, 1280);
    // Backdrop, heart and logo repeat the places, sizes and colours used in BuildTitleCard. A
    // change there has to be made here too, or the picture jumps when the mask takes over.
    Box(Node(mask, "Backdrop"), "white", {720, 1280}, 0xfce4ec);
    Text(Node(mask, "Heart", {0, 40}), "\u2665", 260, kRose);
    GameObject* logoObj = Node(mask, "Logo", {0, 60});
    auto* logo = logoObj->AddComponent<PrologueLogo_Global>();
    logo->m_Sprite = logoObj->AddComponent<Sprite>();
    logo->m_Sprite->SetSize(600, 300);
    heart->maskPanel = panel;
    // The same four numbers as the clip range above, in the same order; keep both equal so that
    // the shrink starts from the window that is already showing.
    heart->maskInitVector = {0, 40, 720, 1280};
    heart->scaleSpeed = 1.5f;
    return heart;
}

StoryObjectUnit* BuildTitleGroup(GameObject* templates) {
    GameObject* o = PageObject(templates, "PrologueGroup");
    // Covers the whole group, since the heart mask has no tap area of its own; without it a tap
    // during the closing effect would reach the page below.
    TapArea(o, "Blocker");
    auto* group = o->AddComponent<PrologueGroupController>();
    // The list order is the playing order, as the group steps through it by index.
    group->prologueUnitArr = {BuildStartCaptions(o, group), BuildTitleCard(o, group), BuildHeartMask(o, group)};
    return group;
}

// ---- boy introduction

StoryBoyIntroduceMentManager* BuildLineGroup(StoryBoyIntroduceMentManager* group, const char* key, float typing) {
    GameObject* o = group->gameObject();
    // Both line groups start hidden, so the introduction decides when each begins.
    o->SetActive(false);
    group->jsonKey = key;
    // Lines stand a little further apart than their font size.
    group->fontPaddingY = -14;
    // By eColorType: the five boys' own colours, the shared accent, plain ink.
    group->colorArr = {Color::FromRgb24(0x1e88e5), Color::FromRgb24(0xe53935), Color::FromRgb24(0x43a047),
                       Color::FromRgb24(0x8e24aa), Color::FromRgb24(0xfb8c00), Color::FromRgb24(kPink),
                       Color::FromRgb24(kInk),     Color::FromRgb24(kInk)};
    // The pattern label stays switched off and apart from the Lines node, so the empty pattern
    // itself is never seen among the lines.
    GameObject* templ = Node(o, "LabelTemplate", {}, false);
    Label* label = templ->AddComponent<Label>("", 30);
    templ->AddComponent<IntroduceLineLabel>()->label = label;
    group->targetLabel = label;
    group->mentLabelRoot = Node(o, "Lines");
    auto* writer = o->AddComponent<RTypeWriterEffect>();
    writer->writeEffectSpeed = typing;
    // Skipping uses half the typing value: 0.08 becomes 0.04 for the main lines and 0.04 becomes
    // 0.02 for the introduction.
    writer->skipEffectSpeed = typing / 2;
    writer->skipWriter = {" "};
    group->writerEffect = writer;
    return group;
}

StoryObjectUnit* BuildBoyIntroduction(GameObject* templates) {
    using C = CommonDefine::eCharacterType;
    GameObject* o = PageObject(templates, "BoyIntroduceObj");
    auto* intro = o->AddComponent<StoryBoyIntroduceObject>();
    intro->BGSprite = Box(Node(o, "BG"), "white", {720, 1280}, kWhite);
    GameObject* stars = Node(o, "Stars");
    for (int i = 0; i < 12; ++i) {
        // Columns run evenly from -320 to 318. Multiplying by 7 modulo 12 gives each star a
        // different row, because 7 and 12 share no factor, so the stars look scattered yet never
        // share a height. Star 1 gets row 7 and y = 560 - 679 = -119; star 5 gets the lowest row,
        // 11, and y = -507.
        const float x = -320 + 58 * static_cast<float>(i), y = 560 - 97 * static_cast<float>((i * 7) % 12);
        GameObject* s = Node(stars, ("Star_" + std::to_string(i)).c_str(), {x, y});
        auto* unit = s->AddComponent<MovingStarUnit>();
        unit->star = Box(s, "circle", {14, 14}, kWhite, 0.9f);
        // Four durations from 2.0 to 2.9 seconds keep neighbouring stars from drifting in step.
        // Each swings 24 to the right and 40 up from its own place and back.
        auto* drift = AddTween<TweenPosition>(s, 2.0f + 0.3f * static_cast<float>(i % 4), true);
        drift->from = {x, y};
        drift->to = {x + 24, y + 40};
        drift->style = TweenStyle::PingPong;
        intro->starUnit.emplace_back(unit);
    }
    intro->boyObjRoot = Node(o, "BoyRoot", {0, -560});
    intro->boyObjRoot->localScale = {1.2f, 1.2f};
    Box(Node(o, "TextCard", {0, 410}), "card", {680, 360}, kWhite, 0.85f);
    GameObject* ments = Node(o, "Ments");
    auto* main =
        BuildLineGroup(Node(ments, "MainMent", {-310, 540})->AddComponent<StoryBoyIntroduceObjMainMent>(), "MainMent", 0.08f);
    auto* about = BuildLineGroup(Node(ments, "IntroduceMent", {-310, 410})->AddComponent<StoryBoyIntroduceObjIntroduceMent>(),
                                 "IntroduceMent", 0.04f);
    intro->mentManager = {main, about};
    // Six types, with six entries in each of the two colour lists below in the same order; extend
    // all three together.
    intro->boyTypeArr = {C::boy_1, C::boy_2, C::boy_3, C::boy_4, C::boy_5, C::boy_6};
    intro->BGColor = {Color::FromRgb24(0xbbdefb), Color::FromRgb24(0xffcdd2), Color::FromRgb24(0xc8e6c9),
                      Color::FromRgb24(0xe1bee7), Color::FromRgb24(0xffe0b2), Color::FromRgb24(0xf8bbd0)};
    // The same values as the first six entries of colorArr in BuildLineGroup, so a boy's colour
    // has to be changed in both places.
    intro->starColor = {Color::FromRgb24(0x1e88e5), Color::FromRgb24(0xe53935), Color::FromRgb24(0x43a047),
                        Color::FromRgb24(0x8e24aa), Color::FromRgb24(0xfb8c00), Color::FromRgb24(kPink)};
    TapArea(o, "TapArea", o, "OnNextClick");
    return intro;
}

// ---- bubble script

StoryObjectUnit* BuildBubbleScript(GameObject* templates) {
    GameObject* o = PageObject(templates, "StoryBubbleScript");
    auto* script = o->AddComponent<StoryBubbleScript>();
    Box(Node(o, "Dim"), "white", {720, 1280}, kBlack, 0.25f);
    GameObject* objs = Node(o, "Objs");
    // Places of the four pictures by index. Names and assets count from 1, so the first place
    // belongs to Obj_1 and prologue_bubble_obj_1, which is ObjArr[0].
    const Vec2 objAt[] = {{-220, -430}, {220, -430}, {0, 520}, {0, -430}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Obj_" + std::to_string(i + 1);
        Sprite* pic = Picture(objs, name.c_str(), objAt[i], {200, 200}, ("prologue_bubble_obj_" + std::to_string(i + 1)).c_str());
        pic->gameObject()->SetActive(false);
        script->ObjArr.emplace_back(pic->gameObject());
    }
    // The bubbles get their own panel so that the clearing fade takes them all at once and leaves
    // the dimming plate and the pictures alone.
    GameObject* root = Node(o, "BubbleRoot");
    root->AddComponent<Panel>()->depth = kDepth;
    script->bubbleRoot = root;
    auto* clear = AddTween<TweenAlpha>(root, 0.4f);
    clear->from = 1;
    clear->to = 0;
    // The end of the clearing is reported to the script's object, which can then go on with empty
    // slots.
    clear->onFinishedNotices.push_back(TweenNotice{o, "OnEndVisibleTweener"});
    script->bubbleClearTweener = clear;
    // A bubble keeps clear of the screen's sides even at the largest scale a script gives it (1.2).
    constexpr Vec2 kBubble{330, 120};
    for (int i = 0; i < 8; ++i) {
        // Even slots stand left and odd ones right, each 130 lower than the last: slot 0 is at
        // (-150, 440), slot 7 at (150, -470). At scale 1.2 a bubble is 396 wide and reaches 150 +
        // 198 = 348 from the middle, just inside the screen's edge at 360.
        const Vec2 at{i % 2 == 0 ? -150.f : 150.f, 440 - 130 * static_cast<float>(i)};
        GameObject* slot = Node(root, ("Pos_" + std::to_string(i)).c_str(), at, false);
        auto* unit = slot->AddComponent<BubbleScriptUnit>();
        unit->bubbleSprite = Node(slot, "Bubble")->AddComponent<Sprite>();
        unit->bubbleSprite->SetSize(kBubble.x, kBubble.y);
        Label* text = Text(Node(slot, "Script"), "", 28, kInk);
        // The text box is 300 by 110, a little smaller than the bubble, so that the words keep a
        // margin inside its outline.
        text->SetMaxWidth(kBubble.x - 30);
        text->SetMaxHeight(kBubble.y - 10);
        unit->scriptLabel = text;
        script->bubbleUnitArr.emplace_back(unit);
    }
    TapArea(o, "TapArea", o, "OnNextBtn");
    return script;
}

// ---- nineteen captions

StoryObjectUnit* BuildNineteen(GameObject* templates) {
    GameObject* o = PageObject(templates, "Prologue_Nineteen");
    auto* nineteen = o->AddComponent<StoryPrologueNineteenObject>();
    Box(Node(o, "Dim"), "white", {720, 1280}, kNight, 0.8f);
    // Three heights, 220 apart, in the order of the caption lists; the loop count must match.
    constexpr float ys[] = {260, 40, -180};
    for (int i = 0; i < 3; ++i) {
        CaptionSlot c = MakeCaption(o, "Caption_" + std::to_string(i), {0, ys[i]}, 40, kWhite, 1.2f);
        nineteen->mentLabel.emplace_back(c.label);
        nineteen->mentTweener.emplace_back(c.tween);
    }
    TapArea(o, "TapArea", o, "OnNextForce");
    return nineteen;
}

// ---- end object

StoryObjectUnit* BuildEndObject(GameObject* templates) {
    GameObject* o = PageObject(templates, "PrologueEndObj");
    auto* end = o->AddComponent<StoryPrologueEndObj>();
    // Holds back taps while neither child takes them, above all during the closing picture's fade,
    // when its own collider is off.
    TapArea(o, "Blocker");

    // First the end captions; their end shows the closing picture.
    GameObject* mentObj = Node(o, "EndMent", {}, false);
    auto* ment = mentObj->AddComponent<PrologueMentUnit>();
    Box(Node(mentObj, "Backdrop"), "white", {720, 1280}, kBlack);
    Sprite* behind = Picture(mentObj, "Obj_0", {0, 0}, {720, 1280}, "prologue_end_bg");
    // Nearly half transparent over the black plate, so the picture is darkened and the white
    // captions stay readable.
    behind->color.a = 0.45f;
    behind->gameObject()->SetActive(false);
    // Indexed by eObjType, where obj_0 is 0. Another picture needs a new enum value as well as an
    // entry here.
    ment->Objs = {behind->gameObject()};
    constexpr float ys[] = {220, 20, -180};
    for (int i = 0; i < 3; ++i) {
        CaptionSlot c = MakeCaption(mentObj, "Caption_" + std::to_string(i), {0, ys[i]}, 36, kWhite, 1.0f);
        ment->mentLabel.emplace_back(c.label);
        ment->mentTweener.emplace_back(c.tween);
    }
    ment->endCallObj = o;
    // Sent to the end object when the caption rows run out. This is the only link from the
    // captions to the closing picture, and it is by name.
    ment->endCallMessage = "EndCurObject";
    TapArea(mentObj, "TapArea", mentObj, "OnNextForce");

    GameObject* illustObj = Node(o, "EndIllust", {}, false);
    illustObj->AddComponent<Panel>()->depth = kDepth;
    Picture(illustObj, "Picture", {0, 0}, {720, 1280}, "prologue_end_illust");
    Box(Node(illustObj, "HintBand", {0, 560}), "white", {720, 80}, kBlack, 0.35f);
    Label* hint = Text(Node(illustObj, "Hint", {0, 560}), "", 30, kWhite);
    Caption(hint, "PROLOGUE_END_TAP");
    auto* show = FadeIn(illustObj, 1.5f);
    // Enabled already, so the fade starts by itself once the closing picture is switched on.
    show->SetEnabled(true);
    show->onFinishedNotices.push_back(TweenNotice{o, "OnEndTween"});
    GameObject* tap = TapArea(illustObj, "IllustCollider", o, "OnEndObject");
    end->illustCollider = tap->GetComponent<Collider>();
    // Off from the start, so a tap cannot end the page while the picture is still fading in. The
    // fade reports its end through OnEndTween to the object that holds this collider.
    end->illustCollider->SetEnabled(false);
    // In showing order: captions first, then the picture.
    end->showObjArr = {mentObj, illustObj};
    return end;
}

}  // namespace

void BuildPrologueSlots(StorySceneManager& c, GameObject* marker) {
    // The root is switched off, so the templates stay unseen and their enabled tweens and start-up
    // code wait while everything is being wired.
    GameObject* templates = Node(marker, "PrologueTemplates", {}, false);
    auto& slots = c.objectMng->storyObjUnitArr;
    // Plain indexing does not grow the list, so the dispatcher must be set and its slot list long
    // enough before this runs.
    auto set = [&](Slot slot, StoryObjectUnit* unit) { slots[static_cast<size_t>(slot)] = unit; };
    set(Slot::Prologue, BuildTitleGroup(templates));
    set(Slot::BoyIntroduceObj, BuildBoyIntroduction(templates));
    set(Slot::StoryBubbleScript, BuildBubbleScript(templates));
    set(Slot::Prologue_Nineteen, BuildNineteen(templates));
    set(Slot::PrologueEndObj, BuildEndObject(templates));
    // Their pages show neither figure nor dialogue box nor the decoration band, and no line.
    auto& objects = *c.objectMng;
    // The types are appended without a check for duplicates, so build the slots once per scene. A
    // new prologue page object needs its type here as well as a slot above.
    for (T type : {T::Prologue, T::BoyIntroduceObj, T::Prologue_Nineteen, T::StoryBubbleScript, T::PrologueEndObj}) {
        objects.characterActiveFalseObjArr.push_back(type);
        objects.scriptGroupActiveFalseObjArr.push_back(type);
        objects.noMentGroupArr.push_back(type);
        objects.noUseScreenUI.push_back(type);
    }
}

}  // namespace hl
