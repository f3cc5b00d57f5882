// StoryScene: the story scene's objects and field values (the scene data): the stage, the
// page tap area, the dialogue box, the top group with the skip button, the choice overlay,
// the page object slots and the cover, in that tree order, so the cover switches on last.
#include "game/story/StoryScene.h"

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryObjectManager.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StorySelectionManager.h"
#include "game/story/StoryStage.h"

namespace hl {

using namespace art;

namespace {
using S = CommonDefine::eScriptType;
using T = CommonDefine::eStoryObjectType;

template <class Tween>
Tween* AddTween(GameObject* o, float duration) {
    auto* t = o->AddComponent<Tween>();
    t->duration = duration;
    t->SetEnabled(false);
    return t;
}

TweenNotice Notice(GameObject* target, const char* method) { return TweenNotice{target, method}; }

void BuildStage(StorySceneManager& c, GameObject* marker) {
    GameObject* camera = Node(marker, "StoryCamera");
    auto* cam = camera->AddComponent<StoryCameraController>();
    auto* shake = AddTween<TweenPosition>(camera, 0.06f);
    shake->from = {-14, 0};
    shake->to = {14, 0};
    shake->onFinishedNotices.push_back(Notice(camera, "OnCameraShkeEnd"));
    cam->cameraTweener = shake;

    GameObject* bgObj = Node(camera, "BG");
    auto* bg = bgObj->AddComponent<StoryBGManager>();
    GameObject* main = Node(bgObj, "Main");
    bg->m_BGSprite = main->AddComponent<Sprite>("story_bg", "");
    bg->m_BGSprite->SetSize(720, 1280);
    auto* fadeIn = AddTween<TweenAlpha>(main, 0.25f);
    fadeIn->from = 0;
    fadeIn->to = 1;
    auto* fadeOut = AddTween<TweenAlpha>(main, 0.2f);
    fadeOut->from = 1;
    fadeOut->to = 0;
    fadeOut->onFinishedNotices.push_back(Notice(bgObj, "OnEndBGOFF"));
    bg->m_BGTweener = {fadeIn, fadeOut};
    GameObject* side = Node(bgObj, "Side", {0, 250});
    Box(Node(side, "Frame"), "box", {600, 440}, kWhite);
    bg->m_SideBGSprite = Node(side, "Picture")->AddComponent<Sprite>("story_bg", "");
    bg->m_SideBGSprite->SetSize(576, 416);
    auto* sideIn = AddTween<TweenAlpha>(side, 0.3f);
    sideIn->from = 0;
    sideIn->to = 1;
    bg->sideBGRoot = side;
    bg->sideBGTweener = sideIn;
    c.bgMng = bg;

    GameObject* actorObj = Node(camera, "Character");
    auto* actor = actorObj->AddComponent<StoryCharacterManager>();
    // Figures are drawn at 600x1100; the stage shows them a little smaller.
    actorObj->localScale = {0.85f, 0.85f};
    GameObject* root = Node(actorObj, "CharacterRoot", {0, -40});
    actor->characterRoot = root;
    // Entrance tweens by ShowEffectType: OutToLeft .. Right.
    struct Move {
        Vec2 from, to;
    };
    // Off-screen, left, centre and right spots of the figure.
    const Vec2 out{-900, 0}, left{-170, 0}, centre{0, 0}, right{170, 0};
    const Move moves[] = {{out, left},     {out * -1, right}, {centre, centre}, {centre, left},  {centre, right},
                          {left, out},     {right, out * -1}, {left, left},     {centre, centre}, {right, right}};
    for (size_t i = 0; i < std::size(moves); ++i) {
        if (i == 2) {
            auto* grow = AddTween<TweenScale>(root, 0.3f);
            grow->from = {0.6f, 0.6f};
            grow->to = {1, 1};
            actor->showTweener.emplace_back(grow);
            continue;
        }
        auto* move = AddTween<TweenPosition>(root, 0.3f);
        move->from = moves[i].from + Vec2{0, -40};
        move->to = moves[i].to + Vec2{0, -40};
        actor->showTweener.emplace_back(move);
    }
    actor->resetPosIndex = {2};
    c.characterMng = actor;

    c.objectMng->objectRoot = Node(camera, "ObjectRoot");
    c.objectMng->storyCamController = cam;
}

void BuildDialogue(StorySceneManager& c, GameObject* marker) {
    GameObject* group = Node(marker, "ScriptGroup");
    auto* script = group->AddComponent<StoryScriptManager>();
    script->m_ThisObjType = {T::Normal, T::Answer, T::Shake, T::Scar, T::Band, T::Memory, T::Focus, T::Camera,
                             T::ForceChangeLookBoy, T::Ah, T::Call, T::Message_Script};
    script->isResetObj = false;
    GameObject* box = Node(group, "Box", {0, -480});
    Box(Node(box, "Bg"), "card", {680, 270}, kWhite);
    script->m_ObjRoot = box;
    script->m_NameLabel = Text(Node(box, "Name", {-200, 100}), "", 30, kPink);
    Label* en = Text(Node(box, "Name_en", {-200, 100}), "", 30, kPink);
    script->m_NameLabel_en = en;
    GameObject* dynamic = Node(box, "DynamicLine", {-200, 78});
    Box(dynamic, "white", {160, 3}, kPink);
    auto* line = dynamic->AddComponent<Dynamic_Line>();
    line->m_Label = en;
    line->AddLineSize = 24;
    GameObject* fixed = Node(box, "Line", {-200, 78});
    Box(fixed, "white", {200, 3}, kPink);
    script->m_Line = fixed;
    script->m_DynamicLine = line;
    Label* text = Text(Node(box, "Script", {0, -20}), "", 28, kInk);
    text->SetMaxWidth(620);
    script->m_ScriptLabel = text;
    c.scriptMng = script;
    c.objectMng->scriptGroup = group;
}

void BuildTopGroup(StorySceneManager& c, GameObject* marker) {
    GameObject* top = Node(marker, "TopGroup");
    top->AddComponent<Panel>()->depth = 100;
    GameObject* barObj = Node(top, "StoryTopBar", {0, 600});
    Box(barObj, "box", {720, 80}, kBand);
    auto* bar = barObj->AddComponent<StoryTopBarManager>();
    bar->storyNameLabel = Text(Node(barObj, "Label"), "", 30, kInk);
    c.topBarMng = bar;
    GameObject* skipObj = Node(top, "Skip");
    auto* skip = skipObj->AddComponent<SkipBtnManager>();
    Btn(skipObj, "SkipBtn", {270, 600}, {140, 60}, kPink, marker, "OnSkipStory", "SKIP", 24);
    skip->btnObj = skipObj->Find("SkipBtn");
    skip->btnObj->SetActive(false);
    c.skipBtnMng = skip;
    c.topGroup = top;
    c.objectMng->decoUI = Node(top, "DecoUI");
    Box(Node(c.objectMng->decoUI.get(), "Band", {0, 555}), "white", {720, 10}, kPink, 0.6f);
}

void BuildSelection(StorySceneManager& c, GameObject* marker) {
    GameObject* overlay = Node(marker, "Selection");
    overlay->AddComponent<Panel>()->depth = 200;
    auto* sel = overlay->AddComponent<StorySelectionManager>();
    sel->m_ThisObjType = {T::Selection, T::Selection_Date};
    sel->m_ObjRoot = overlay;
    GameObject* root = Node(overlay, "Root", {0, 120});
    auto* grid = root->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 130;
    sel->m_SelectionRoot = root;
    sel->m_SelectionGrid = grid;
    GameObject* templ = Node(overlay, "LineTemplate", {}, false);
    auto* line = templ->AddComponent<StorySelectionContents>();
    line->m_SelectionBG = templ->AddComponent<Sprite>("story_object", "");
    line->m_SelectionBG->SetSize(620, 110);
    templ->AddComponent<Collider>();
    templ->AddComponent<Button>()->BindMethod(templ, "OnSelectSelection");
    line->m_SelectionScript = Text(Node(templ, "Script"), "", 28, kInk);
    line->m_SelectionScript->SetMaxWidth(520);
    line->m_NormalSelectionScriptColor = Color::FromRgb24(kInk);
    line->m_HintSelectionScriptColor = Color::FromRgb24(kPink);
    GameObject* gold = Node(templ, "Gold", {250, 40}, false);
    Box(gold, "goods_box", {130, 44}, 0xffc107);
    line->goldGroup = gold;
    line->goldLabel = Text(Node(gold, "Label"), "", 24, kWhite);
    sel->m_SelectionObj = line;
    sel->m_HintGroup = Node(overlay, "HintGroup", {0, -260}, false);
    sel->m_GoldGroup = Node(overlay, "GoldGroup", {}, false);
    GameObject* effectObj = Node(overlay, "LikePoint", {0, 380});
    auto* effect = effectObj->AddComponent<LikePointContents>();
    GameObject* effectGroup = Node(effectObj, "Group", {}, false);
    Box(effectGroup, "button", {240, 84}, kPink);
    effect->pointLabel = Text(Node(effectGroup, "Point"), "", 34, kWhite);
    auto* rise = AddTween<TweenPosition>(effectGroup, 0.9f);
    rise->from = {0, 0};
    rise->to = {0, 90};
    rise->onFinishedNotices.push_back(Notice(effectObj, "OnEndEffect"));
    effect->tweenGroup = effectGroup;
    effect->tweeners = {rise};
    sel->m_LikePoint = effect;
    c.selectionMng = sel;
}

void BuildSlots(StorySceneManager& c, GameObject* marker) {
    using Slot = StoryObjectManager::eAniObjectType;
    GameObject* templates = Node(marker, "ObjectTemplates", {}, false);
    for (int i = 0; i < static_cast<int>(Slot::Undefine); ++i) {
        GameObject* slot = Node(templates, StoryObjectManager::SlotName(static_cast<Slot>(i)));
        c.objectMng->storyObjUnitArr.emplace_back(slot->AddComponent<StoryObjectUnit>());
    }
}

void BuildCover(StorySceneManager& c, GameObject* marker) {
    GameObject* coverRoot = Node(marker, "Cover");
    coverRoot->AddComponent<Panel>()->depth = 300;
    auto* cover = coverRoot->AddComponent<StoryCoverManager>();
    GameObject* obj = Node(coverRoot, "CoverObj", {}, false);
    Dim(obj, 1);
    Box(Node(obj, "Backdrop"), "white", {720, 1280}, 0xfde2ea);
    Sprite* frame = Box(Node(obj, "Frame"), "card", {660, 1120}, kWhite);
    GameObject* illust = Node(obj, "Illust", {0, 170});
    cover->coverIllustBG = illust->AddComponent<Sprite>("bg", "");
    cover->coverIllustBG->SetSize(600, 640);
    Sprite* titleBG = Box(Node(obj, "TitleBG", {0, -250}), "card", {600, 200}, kBand);
    cover->m_CoverSpriteArr = {frame, titleBG};
    Label* typeNum = Text(Node(obj, "StoryTypeNum", {0, -185}), "", 30, kPink);
    Label* title = Text(Node(obj, "StoryTitle", {0, -260}), "", 36, kInk);
    title->SetMaxWidth(560);
    Label* type = Text(Node(obj, "StoryType", {0, 520}), "", 26, kGrey);
    cover->m_CoverLabelArr = {typeNum, title, type};
    GameObject* prefabs = Node(obj, "PrefabRoot", {0, -60});
    prefabs->localScale = {0.2f, 0.2f};
    auto* grid = prefabs->AddComponent<Grid>();
    grid->cellWidth = 700;
    grid->cellHeight = 1100;
    cover->m_PrefabRoot = prefabs;
    cover->characterGrid = grid;
    Btn(obj, "CloseBtn", {0, -450}, {300, 84}, kPink, coverRoot, "OnClose", "START");
    cover->m_CoverObj = obj;
    const std::string frameName = frame->spriteName(), titleName = titleBG->spriteName();
    // One record per script type that can be played.
    auto info = [&](S scriptType, bool figures, bool numbered, const char* music) {
        CoverUIInfo r;
        r.scriptType = scriptType;
        r.frameBGName = frameName;
        r.titleBGName = titleName;
        r.isShowPrefab = figures;
        r.isShowNumInTitle = numbered;
        r.coverBGMName = music;
        return r;
    };
    cover->inputUIInfo = {
        info(S::Episode, true, true, "cover_originalepisode"),
        info(S::Competition, true, true, "cover_originalepisode"),
        info(S::Album_Nineteen, false, false, "cover_originalepisode"),
        info(S::Album_Twenty, false, false, "cover_originalepisode"),
        info(S::NormalEnding, false, false, "cover_originalepisode"),
        info(S::HappyEnding, true, false, "cover_originalepisode"),
        info(S::NormalDate_1, true, false, "cover_originalepisode"),
        info(S::NormalDate_2, true, false, "cover_originalepisode"),
        info(S::SpecialDate_1, true, false, "cover_originalepisode"),
        info(S::SpecialDate_2, true, false, "cover_originalepisode"),
        info(S::Ending, false, false, "cover_originalepisode"),
        info(S::SpinOffStory, true, false, "cover_originalepisode"),
    };
    // The prologue opens straight on its first page.
    CoverUIInfo prologue = info(S::Prologue, false, false, "");
    prologue.isShowCover = false;
    cover->inputUIInfo.push_back(prologue);
    c.coverMng = cover;
}
}  // namespace

void BuildStoryScene(Scene& scene) {
    GameObject* marker = scene.marker();
    auto& c = *marker->GetComponent<StorySceneManager>();
    c.storyDataMng = marker->AddComponent<StoryDataManager>();
    c.objectMng = marker->AddComponent<StoryObjectManager>();
    c.soundMng = marker->AddComponent<StorySoundManager>();
    // Choices and pages held by a page object are never resume points: reopening there would
    // skip the choice or lose its object.
    c.storyDataMng->m_DontSaveType = {T::Selection, T::Selection_Date, T::Competition, T::Illust_End};
    // These always open on page 0: their chain files share one resume key.
    c.showFirstIndexStory = {S::Prologue, S::Ending};
    // These open on page 0 again, so the leave question says the story starts over.
    c.End_StoryResetType = {S::Prologue, S::Ending};
    // Skipping stops before a page that asks the player something or shows a picture to keep.
    c.dontUseSkipBtnObj = {T::Selection, T::Selection_Date, T::Competition, T::Illust, T::MiniCut};
    // The prologue is never skipped page by page; it has its own skip.
    c.dontUseSkipBtnScript = {S::Prologue};
    // The prologue has no story number to show.
    c.DontUseTopBarScriptType = {S::Prologue};
    // Like-point bonus per script type, by eScriptType value.
    c.scriptLikePointBonusValue = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

    BuildStage(c, marker);
    GameObject* tap = Node(marker, "NextBtn");
    c.nextBtnCollider = tap->AddComponent<Collider>();
    c.nextBtnCollider->size = {720, 1280};
    tap->AddComponent<Button>()->BindMethod(marker, "OnNextPageTap");
    BuildDialogue(c, marker);
    BuildTopGroup(c, marker);
    BuildSelection(c, marker);
    BuildSlots(c, marker);
    auto& objects = *c.objectMng;
    // The figure steps aside for full-screen pictures and the phone.
    objects.characterActiveFalseObjArr = {T::Illust, T::Illust_End, T::Illust_NoScript, T::Message_Me,
                                          T::Message_Friend, T::Message_Image_Me, T::Message_Image_Friend,
                                          T::MentBox, T::BoySchoolLookWholeBody, T::ForceChangeLookWholeBody};
    // The dialogue box gives way to the choice lines, the same pictures and the messenger.
    objects.scriptGroupActiveFalseObjArr = {T::Selection, T::Selection_Date, T::Illust_End, T::Illust_NoScript, T::Message_Me, T::Message_Friend,
                                            T::Message_Image_Me, T::Message_Image_Friend, T::MentBox};
    // Pages whose own line would talk over the object: an answer shows the picked line, the
    // choice lines are the page's text, a competition speaks through its result.
    objects.noMentGroupArr = {T::Answer, T::Competition, T::Selection, T::Selection_Date, T::Message_Ring_Receive, T::Message_Ring_Send,
                              T::Calling_Ring, T::Message_Me, T::Message_Friend};
    // Full-screen pictures hide the decoration.
    objects.noUseScreenUI = {T::Illust_End, T::Illust_NoScript, T::HeartScreenEffect};
    BuildCover(c, marker);
}

}  // namespace hl
