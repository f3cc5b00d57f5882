// StoryScene: the story scene's objects and field values (the scene data): the stage, the
// page tap area, the dialogue box, the top group with the skip button, the choice overlay,
// the page object slots and the cover, in that tree order, so the cover switches on last.
#include "game/story/StoryScene.h"

#include "engine/anim/TweenAlpha.h"
#include "engine/core/Engine.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/story/StoryCoverManager.h"
#include "game/story/StoryDataManager.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/PrologueScene.h"
#include "game/story/StoryEnding.h"
#include "game/story/StoryObjectManager.h"
#include "game/story/StoryObjectScene.h"
#include "game/story/StorySceneManager.h"
#include "game/story/StorySelectionManager.h"
#include "game/story/StoryStage.h"

namespace hl {

using namespace art;

namespace {
using S = CommonDefine::eScriptType;
using T = CommonDefine::eStoryObjectType;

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
    FadeGroup(side, {600, 440});  // the frame and its picture fade in together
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
    script->m_NameLabel = Text(Node(box, "Name", {StoryScriptManager::kNameHomeX, 100}), "", 30, kPink);
    Label* en = Text(Node(box, "Name_en", {StoryScriptManager::kNameHomeX, 100}), "", 30, kPink);
    script->m_NameLabel_en = en;
    // A long name runs along the card's inner width, one line, and shrinks past it.
    for (Label* name : {script->m_NameLabel.get(), en}) {
        name->SetMaxWidth(2 * -StoryScriptManager::kNameLeftEdge);
        name->SetMaxHeight(44);
    }
    GameObject* dynamic = Node(box, "DynamicLine", {StoryScriptManager::kNameHomeX, 78});
    Box(dynamic, "white", {160, 3}, kPink);
    auto* line = dynamic->AddComponent<Dynamic_Line>();
    line->m_Label = en;
    line->AddLineSize = StoryScriptManager::kLinePadding;
    GameObject* fixed = Node(box, "Line", {StoryScriptManager::kNameHomeX, 78});
    Box(fixed, "white", {StoryScriptManager::kLineWidth, 3}, kPink);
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
    Caption(Btn(skipObj, "SkipBtn", {270, 600}, {140, 60}, kPink, marker, "OnSkipStory", "", 24), "STORY_SKIP");
    skip->btnObj = skipObj->Find("SkipBtn");
    skip->btnObj->SetActive(false);
    c.skipBtnMng = skip;
    c.topGroup = top;
    // What the full-screen pages hide; it draws nothing of its own across the background.
    c.objectMng->decoUI = Node(top, "DecoUI");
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
    // The best line stands out in gold, as bright as the others: every line can be picked.
    line->m_HintSelectionScriptColor = Color::FromRgb24(0x5d4037);
    GameObject* gold = Node(templ, "Gold", {250, 40}, false);
    Box(gold, "goods_box", {130, 44}, 0xffc107);
    line->goldGroup = gold;
    line->goldLabel = Text(Node(gold, "Label"), "", 24, kWhite);
    line->goldLabel->SetMaxWidth(118);  // the price with its currency stays inside the tag
    sel->m_SelectionObj = line;
    BuildStoryHint(*sel, overlay);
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
        StoryObjectUnit* unit = BuildStoryObjectSlot(templates, static_cast<Slot>(i));
        if (!unit) unit = Node(templates, StoryObjectManager::SlotName(static_cast<Slot>(i)))->AddComponent<StoryObjectUnit>();
        c.objectMng->storyObjUnitArr.emplace_back(unit);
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
    // The figures stand side by side in the cover picture, their feet above its title band.
    GameObject* prefabs = Node(obj, "PrefabRoot", {0, 237});
    prefabs->localScale = {0.52f, 0.52f};
    auto* grid = prefabs->AddComponent<Grid>();
    grid->cellWidth = 380;
    grid->cellHeight = 1100;
    cover->m_PrefabRoot = prefabs;
    cover->characterGrid = grid;
    Caption(Btn(obj, "CloseBtn", {0, -450}, {300, 84}, kPink, coverRoot, "OnClose", ""), "COMMON_START");
    cover->m_CoverObj = obj;
    const std::string frameName = frame->spriteName(), titleName = titleBG->spriteName();
    // One record per script type that can be played. No cover shows the raw kind and number:
    // both labels read the player's word for the kind.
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
        info(S::Episode, true, false, "cover_originalepisode"),
        info(S::Competition, true, false, "cover_originalepisode"),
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
// A panel's white card with its title, on the dimmed screen.
Label* PanelCard(GameObject* o, float height, const char* titleKey) {
    Dim(o, 0.55f);
    Box(Node(o, "Bg"), "card", {600, height}, kWhite);
    return Caption(Text(Node(o, "Title", {0, height / 2 - 60}), "", 34, kPink), titleKey);
}

template <class Panel>
Panel* EndPanel(GameObject* templates, const char* name, float height, const char* title, Label** titleLabel = nullptr) {
    GameObject* o = Node(templates, name);
    Label* shown = PanelCard(o, height, title);
    if (titleLabel) *titleLabel = shown;
    return o->AddComponent<Panel>();
}

void BuildEndPanels(StorySceneManager& c, GameObject* marker) {
    using E = StoryEndObjectManager::eEndObj;
    GameObject* overlay = Node(marker, "StoryEndObj");
    overlay->AddComponent<Panel>()->depth = 400;
    auto* mng = overlay->AddComponent<StoryEndObjectManager>();
    mng->endObjRoot = Node(overlay, "Root");
    GameObject* templates = Node(overlay, "Templates", {}, false);
    mng->endObjArr.resize(5);

    Label* spinTitle = nullptr;
    auto* spin = EndPanel<StorySpinOffObject>(templates, "SpinOff", 900, "SPIN_OFF_POP_TITLE", &spinTitle);
    GameObject* s = spin->gameObject();
    spin->m_TitleLabel = spinTitle;
    spin->boyRoot = Node(s, "BoyRoot", {0, 80});
    spin->boyRoot->localScale = {0.4f, 0.4f};
    spin->labelArr = {Text(Node(s, "Name", {0, 320}), "", 34, kInk), Text(Node(s, "Desc", {0, -260}), "", 26, kInk)};
    spin->labelArr[1]->SetMaxWidth(520);
    spin->labelArr_En = {Text(Node(s, "NameEn", {0, 390}), "", 34, kPink),
                         Caption(Text(Node(s, "TitleEn", {0, 330}), "", 26, kInk), "SPIN_OFF_POP_TITLE_EN")};
    Caption(Btn(s, "RoomBtn", {-140, -370}, {250, 84}, kPink, s, "OnGoSpinOffPage", ""), "GO_SPIN_OFF_ROOM");
    Caption(Btn(s, "OkBtn", {140, -370}, {250, 84}, kGrey, s, "OnOkBtn", ""), "COMMON_OK");
    mng->endObjArr[static_cast<size_t>(E::spinOff)] = spin;

    auto* date = EndPanel<StoryDateObject>(templates, "Date", 900, "DATE_POP_TITLE");
    GameObject* d = date->gameObject();
    date->boyRoot = Node(d, "BoyRoot", {0, 80});
    date->boyRoot->localScale = {0.4f, 0.4f};
    date->labelArr = {Text(Node(d, "Ment", {0, -260}), "", 26, kInk), Text(Node(d, "Name", {0, 320}), "", 34, kInk)};
    date->labelArr[0]->SetMaxWidth(520);
    date->m_NameLabel_En = Text(Node(d, "NameEn", {0, 320}), "", 34, kPink);
    Caption(Btn(d, "DateBtn", {-140, -370}, {250, 84}, kPink, d, "OnGoDatePage", ""), "GO_DATE_PAGE");
    Caption(Btn(d, "OkBtn", {140, -370}, {250, 84}, kGrey, d, "OnOkBtn", ""), "COMMON_OK");
    mng->endObjArr[static_cast<size_t>(E::date)] = date;

    auto* like = EndPanel<LikePointUpObject>(templates, "LikePoint", 700, "LIKE_POINT_UP_TITLE");
    GameObject* l = like->gameObject();
    like->activeRoot = l;
    like->soundEffectName = "effect_popup";
    GameObject* units = Node(l, "Units", {0, 40});
    auto* grid = units->AddComponent<Grid>();
    grid->cellWidth = 180;
    grid->maxPerLine = 3;
    grid->cellHeight = 220;
    like->unitRoot = units;
    like->unitGrid = grid;
    GameObject* unitTempl = Node(l, "UnitTemplate", {}, false);
    auto* unit = unitTempl->AddComponent<LikePointUpUnit>();
    unit->boySprite = Node(unitTempl, "Boy", {0, 30})->AddComponent<Sprite>("Global_Image", "");
    unit->boySprite->SetSize(140, 140);
    Box(Node(unitTempl, "PointBg", {0, -75}), "button", {140, 48}, kPink);
    unit->pointLabel = Text(Node(unitTempl, "Point", {0, -75}), "0", 28, kWhite);
    like->pointUpUnit = unit;
    Caption(Text(Node(l, "Hint", {0, -300}), "", 24, kGrey), "LIKE_POINT_UP_TAP");
    // The whole screen closes it, above everything else on the panel.
    GameObject* tapArea = Node(l, "TapArea");
    like->nextCollider = tapArea->AddComponent<Collider>();
    like->nextCollider->size = {720, 1280};
    tapArea->AddComponent<Button>()->BindMethod(l, "OnClosePointUpObj");
    mng->endObjArr[static_cast<size_t>(E::likePointObj)] = like;

    auto* ticket = EndPanel<StoryEndGotyaTicketPop>(templates, "GotyaTicket", 600, "GET_GOTYA_TICKET_TITLE");
    GameObject* t = ticket->gameObject();
    // The ticket over its count, as the reward popups show it.
    ticket->ticketIconSprite = Node(t, "Icon", {0, 140})->AddComponent<Sprite>("Global_Image", "");
    ticket->ticketCountLabel = Text(Node(t, "Count", {0, 20}), "", 48, kPink);
    ticket->ticketInfoLabel = Text(Node(t, "Info", {0, -60}), "", 26, kInk);
    ticket->ticketInfoLabel->SetMaxWidth(520);
    GameObject* btns = Node(t, "Buttons", {0, -200});
    ticket->btnGrid = btns->AddComponent<Grid>();
    ticket->btnGrid->cellWidth = 270;
    Caption(Btn(btns, "OkBtn", {}, {250, 84}, kGrey, t, "OnOkBtn", ""), "COMMON_OK");
    Caption(Btn(btns, "GotyaBtn", {}, {250, 84}, kPink, t, "OnGoToGotyaPage", ""), "GO_GOTYA_PAGE");
    ticket->changeSceneBtn = btns->GetChild(1);
    // The main stories offer the way to the gacha straight from the ticket.
    ticket->notUseSceneBtnScriptType = {S::Episode, S::Competition};
    mng->endObjArr[static_cast<size_t>(E::getGotyaTicket)] = ticket;

    auto* gold = EndPanel<StoryEndGetGoldPop>(templates, "Gold", 600, "GET_GOLD_TITLE");
    GameObject* g = gold->gameObject();
    gold->goldIconSprite = Node(g, "Icon", {0, 140})->AddComponent<Sprite>("Global_Image", "");
    gold->goldCountLabel = Text(Node(g, "Count", {0, 20}), "", 48, 0xffa000);
    gold->goldDescLabel = Text(Node(g, "Desc", {0, -60}), "", 26, kInk);
    gold->goldDescLabel->SetMaxWidth(520);
    Caption(Btn(g, "OkBtn", {0, -200}, {250, 84}, kPink, g, "OnOkBtn", ""), "COMMON_OK");
    mng->endObjArr[static_cast<size_t>(E::getGoldObj)] = gold;
    c.storyEndObjMng = mng;
    // The ending choice, opened over everything after the last file of the ending chain.
    c.endingSelectPop = Engine::Current().templates().Instantiate(StoryEndingSelectPop::kTemplatePath, templates);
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
    BuildStoryPhoneOverlays(c, marker);
    BuildSlots(c, marker);
    auto& objects = *c.objectMng;
    // The figure steps aside for full-screen pictures and the phone.
    // The competition shows both of its figures itself.
    objects.characterActiveFalseObjArr = {T::Illust, T::Illust_End, T::Illust_NoScript, T::Message_Me,
                                          T::Message_Friend, T::Message_Image_Me, T::Message_Image_Friend,
                                          T::MentBox, T::BoySchoolLookWholeBody, T::ForceChangeLookWholeBody,
                                          T::Competition};
    // The dialogue box gives way to the choice lines, the same pictures and the messenger.
    objects.scriptGroupActiveFalseObjArr = {T::Selection, T::Selection_Date, T::Illust_End, T::Illust_NoScript, T::Message_Me, T::Message_Friend,
                                            T::Message_Image_Me, T::Message_Image_Friend, T::MentBox, T::Competition};
    // Pages whose own line would talk over the object: an answer shows the picked line, the
    // choice lines are the page's text, a competition speaks through its result.
    objects.noMentGroupArr = {T::Answer, T::Competition, T::Selection, T::Selection_Date, T::Message_Ring_Receive, T::Message_Ring_Send,
                              T::Calling_Ring, T::Message_Me, T::Message_Friend, T::Message_Image_Me,
                              T::Message_Image_Friend};
    // Full-screen pictures hide the decoration.
    objects.noUseScreenUI = {T::Illust_End, T::Illust_NoScript, T::HeartScreenEffect};
    // The prologue's page objects, their slots and their types in the lists above.
    BuildPrologueSlots(c, marker);
    BuildEndPanels(c, marker);
    BuildCover(c, marker);
}

}  // namespace hl
