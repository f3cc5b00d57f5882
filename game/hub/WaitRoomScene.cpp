// WaitRoomScene: the wait room's scene data: the two places (the outside with its scenery,
// small figures, episode button and toast; the heroine's room, bare here), the place tabs, the
// hub's buttons, the popup list by slot and the ending toast's template; then the add-ons of
// later parts. The places are built switched off: the switcher shows the first one.
#include "game/hub/WaitRoomScene.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenPosition.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/bundles/RAssetResourceContents.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/hub/AttractionObjectController.h"
#include "game/hub/ChangingObjByEpisode.h"
#include "game/hub/InviteBoyScreens.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomCharacterController.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/hub/WaitRoomToasts.h"
#include "game/story/LikePointCheckPopup.h"
#include "game/story/MiniStoryList.h"
#include "game/story/StoryEnding.h"
#include "engine/ui/ProgressBar.h"
#include "game/looks/WardrobeScene.h"

namespace hl {

using namespace art;

namespace {
using eWaitPlaceType = HubScreenTypes::eWaitPlaceType;
using eWaitRoomPopType = WaitRoomSceneManager::eWaitRoomPopType;
using eCharacterType = CommonDefine::eCharacterType;
using eEpisodeConcept = CommonDefine::eEpisodeConcept;

// The pictures of content/Texture/WaitRoom (textures.txt): the tabs and the plain figures.
constexpr const char* kAtlasName = "WaitRoom";
constexpr const char* kSceneMusic = "bgm_waitroom";
// Replaces the controller's own default of 0.5 seconds between two figures.
constexpr float kFigureWaitSeconds = 0.6f;
constexpr uint32_t kTabInk = 0xc2185b;

// One row of the button column. The method is bound by name on the scene's marker, so it must
// match a name that WaitRoomSceneManager registers in its constructor; the name is also the
// button's key in the parts given to the add-ons.
struct HubButton {
    const char* name;
    const char* method;
    const char* caption;
    uint32_t colour;
};
// The scene's own buttons, down the right side.
constexpr HubButton kHubButtons[] = {
    {"DateBtn", "OnStartDateBtn", "WAITROOM_BTN_DATE", 0x7e57c2},
    {"HisRoomBtn", "OnHisRoomBtn", "WAITROOM_BTN_HIS_ROOM", 0x5c6bc0},
    {"InviteBtn", "OnInviteBtn", "WAITROOM_BTN_INVITE", 0x26a69a},
    {"AttractionBtn", "OnAttractionBtn", "WAITROOM_BTN_ATTRACTION", 0xf06292},
    {"HintBtn", "OnOpenBuyHintPop", "WAITROOM_BTN_HINT", 0xffa726},
    {"RewardBtn", "OnRewardBtn", "WAITROOM_BTN_REWARD", 0x8d6e63},
    {"PackageBtn", "OnPackageBtn", "WAITROOM_BTN_PACKAGE", 0xec407a},
    {"OneWeekBtn", "OnOpenOneWeekPop", "WAITROOM_BTN_ONE_WEEK", 0x42a5f5},
};

// The characters with a small figure, in their places along the outside.
constexpr eCharacterType kFigures[] = {eCharacterType::boy_1, eCharacterType::boy_2, eCharacterType::boy_3,
                                       eCharacterType::boy_4, eCharacterType::boy_5, eCharacterType::boy_6,
                                       eCharacterType::npc_1};

// One season's drift: what falls (or rises), its colour and size, and how long a pass takes.
struct Drift {
    eEpisodeConcept season;
    const char* bg;
    uint32_t colour;
    Vec2 size;
    Vec2 travel;  // from the top (or the bottom when rising) across the screen
    // The longest pass; Particles shortens it for three bits out of every four.
    float seconds;
    // How many bits the effect has; it also sets the gap between their starts.
    int count;
};
// The rows may stand in any order, because Scenery files each one under its season's enum value
// and not under its position here.
constexpr Drift kDrifts[] = {
    {eEpisodeConcept::Spring, "bg_waitroom_spring", 0xf48fb1, {18, 12}, {120, -1400}, 7.f, 14},
    {eEpisodeConcept::Summer, "bg_waitroom_summer", 0xfff59d, {12, 12}, {0, 1400}, 9.f, 12},
    {eEpisodeConcept::Fall, "bg_waitroom_fall", 0xff8a65, {24, 14}, {-160, -1400}, 8.f, 12},
    {eEpisodeConcept::Winter, "bg_waitroom_winter", 0xffffff, {14, 14}, {40, -1400}, 10.f, 18},
};

// A switched-off effect of particles that drift over the screen in a loop, one after another.
GameObject* Particles(GameObject* parent, const Drift& d) {
    GameObject* effect = Node(parent, EnumName(d.season).data(), {}, false);
    auto* system = effect->AddComponent<ParticleSystem>();
    system->loop = true;
    system->duration = d.seconds;
    // The picture is 1280 high, so the screen's edges lie at 640 above and below the middle. A
    // falling bit starts at 700 and a travel of -1400 takes it to -700; Summer's positive travel
    // runs from -700 up to 700. Both ends are out of sight, so the jump back at the loop is not
    // seen.
    const float startY = d.travel.y < 0 ? 700.f : -700.f;
    for (int i = 0; i < d.count; ++i) {
        // Spreads the bits over the width without random numbers, so the scene is the same on
        // every build. The steps of 211 wrap at 680: i = 0, 1, 2, 3, 4 give x = -340, -129, 82,
        // 293, -176.
        const float x = -340.f + static_cast<float>((i * 211) % 680);
        GameObject* bit = Node(effect, ("Particle" + std::to_string(i)).c_str(), {x, startY});
        Box(bit, "circle", d.size, d.colour, 0.85f);
        auto* drift = bit->AddComponent<TweenPosition>();
        drift->style = TweenStyle::Loop;
        // Four speeds take turns, so neighbours do not move in step: Spring's 7 seconds become
        // 5.95, 6.3, 6.65 and 7.
        drift->duration = d.seconds * (0.85f + 0.05f * static_cast<float>(i % 4));
        // Spaces the starts evenly over one full pass. Spring's 14 bits in 7 seconds start half a
        // second apart, the last at 6.5, so the screen fills gradually and not in one burst.
        drift->delay = d.seconds * static_cast<float>(i) / static_cast<float>(d.count);
        drift->from = {x, startY};
        drift->to = Vec2{x, startY} + d.travel;
    }
    return effect;
}

// Builds the outside's background and one effect for each season, and hands them to
// ChangingObjByEpisode as two tables. The effects are made switched off, and nothing here switches
// one on.
void Scenery(GameObject* place) {
    GameObject* scenery = Node(place, "Scenery");
    auto* changing = scenery->AddComponent<ChangingObjByEpisode>();
    changing->bg = Node(scenery, "BG")->AddComponent<Sprite>();
    changing->bg->SetSize(720, 1280);
    GameObject* particles = Node(scenery, "Particles");
    for (const Drift& d : kDrifts) {
        // The same index goes into both tables, so a season's background and its particles stay
        // paired.
        const auto at = static_cast<size_t>(EnumValue(d.season));
        changing->bgNameArr[at] = d.bg;
        changing->particleArr[at] = Particles(particles, d);
    }
    changing->defaultParticleType = eEpisodeConcept::Winter;
}

// The small figures: the mini stories' figure when it is registered, else a plain picture.
void Figures(GameObject* place) {
    GameObject* row = Node(place, "Figures", {0, -380});
    // The outside is still switched off while this runs, and that matters: the controller's first
    // OnEnable copies characterUnit into charList and does not copy it again while charList has
    // entries. Figures added after that would never be shown.
    auto* ctrl = row->AddComponent<WaitRoomCharacterController>();
    ctrl->showWaitTime = kFigureWaitSeconds;
    TemplateRegistry& templates = Engine::Current().templates();
    const bool shared = templates.Has(WaitRoomCharacterController::kFigureTemplatePath);
    const float step = 92;
    for (size_t i = 0; i < std::size(kFigures); ++i) {
        const std::string name(EnumName(kFigures[i]));
        // Seven figures stand 92 apart around the middle: index 0 is at -276, index 3 at 0 and
        // index 6 at 276. The 3 is the middle index of kFigures, so a longer or shorter list needs
        // another number here.
        GameObject* slot = Node(row, ("Figure_" + name).c_str(), {(static_cast<float>(i) - 3) * step, 0});
        if (shared) {
            GameObject* figure = templates.Instantiate(WaitRoomCharacterController::kFigureTemplatePath, slot);
            if (auto* unit = figure->GetComponent<MiniStoryCharacterUnit>()) unit->SetCharacterType(kFigures[i]);
            // The copy is switched on inside its slot, since the controller switches only the
            // slot; a copy left off would stay hidden when its slot is shown.
            figure->SetActive(true);
        } else {
            Node(slot, "Picture")->AddComponent<Sprite>(kAtlasName, "waitroom_sd_" + name)->SetSize(84, 150);
        }
        // The slot is registered and not the figure in it, so a shared figure and a plain picture
        // are shown and hidden in the same way.
        ctrl->characterUnit.push_back({kFigures[i], slot});
    }
}

// Builds one tab. A press calls the switcher's OnChangeTapBtn with the place's enum number, and
// the toggle carries the same place, so both must come from the one argument.
TapToggleController* Tab(GameObject* tabs, const char* name, float x, eWaitPlaceType place, const char* caption,
                         GameObject* manager) {
    GameObject* tab = Node(tabs, name, {x, 0});
    tab->AddComponent<Sprite>(kAtlasName, "waitroom_tab_off")->SetSize(330, 84);
    auto* toggle = tab->AddComponent<TapToggleController>();
    toggle->disableSprite = Node(tab, "On")->AddComponent<Sprite>(kAtlasName, "waitroom_tab_on");
    toggle->disableSprite->SetSize(330, 84);
    toggle->titleLabel = Caption(Text(Node(tab, "Label"), "", 30, kTabInk), caption);
    toggle->m_Color = {Color::FromRgb24(kWhite), Color::FromRgb24(kTabInk)};
    toggle->waitPlaceType = place;
    // The collider sits on the tab object itself because BuildWaitRoomScene looks for it there
    // when it gathers the switcher's colliders.
    tab->AddComponent<Collider>();
    tab->AddComponent<Button>()->BindMethod(manager, "OnChangeTapBtn", EnumValue(place));
    return toggle;
}

// The heroine's attraction: a heart, a bar and the percentage.
void AttractionGauge(GameObject* gauge, WaitRoomAttractiveAlertPop* toast) {
    // Only wires the parts together: the percentage starts as empty text, and the controller gets
    // the bar, the label and the toast to work with.
    auto* ctrl = gauge->AddComponent<AttractionObjectController>();
    ctrl->changeAttractionValueAlert = toast;
    GameObject* heart = Node(gauge, "Heart", {-110, 0});
    Box(heart, "circle", {48, 48}, kPink);
    Text(Node(heart, "Label"), "♥", 26, kWhite);
    GameObject* barObj = Node(gauge, "Bar", {10, 0});
    Box(barObj, "box", {180, 24}, 0xf3e5f5);
    auto* bar = barObj->AddComponent<ProgressBar>();
    // The fill has the same size as the box behind it, so a full bar covers it exactly.
    bar->foreground = Box(Node(barObj, "Fill"), "box", {180, 24}, kPink);
    ctrl->progressBar = bar;
    ctrl->attractionPercent = Text(Node(gauge, "Percent", {10, 0}), "", 18, kInk);
}

class WaitRoomEmptyPop : public ComponentT<WaitRoomEmptyPop, RPopupController> {
public:
    // Buttons call their target by name, so the popup's OnClosePopup has to be registered before
    // the card's close button can reach it.
    WaitRoomEmptyPop() { RegisterMethod("OnClosePopup", &WaitRoomEmptyPop::OnClosePopup); }
};

// A slot nobody registered: an empty card that closes, never offered at the start.
GameObject* EmptySlotPopup(GameObject* popups, const std::string& name) {
    GameObject* o = Node(popups, name.c_str(), {}, false);
    WaitRoomEmptyPop* pop = nullptr;
    GameObject* window = PopupShellOn(o, pop, "card", 360);
    Btn(window, "CloseBtn", {245, 130}, {64, 64}, kGrey, o, "OnClosePopup", "×", 34);
    return o;
}

// Two slots use templates registered under the story classes' own paths; the others use the common
// prefix followed by the slot's enum name. A slot whose path is not registered falls back to the
// empty card in PopupList.
std::string SlotPath(eWaitRoomPopType slot) {
    if (slot == eWaitRoomPopType::AttractionPop) return LikePointCheckPopup::kTemplatePath;
    if (slot == eWaitRoomPopType::StoryEndingDissuadePop) return StoryEndingDissuadePop::kTemplatePath;
    return WaitRoomSceneManager::SlotTemplatePath(slot);
}

// Makes exactly one entry for each slot, in the order of the enum values, because SlotTemplate
// uses the slot's value as the index. Skipping a slot that has no template would shift all later
// popups by one, so such a slot gets the empty card instead.
ScenePopupManager* PopupList(GameObject* marker) {
    GameObject* popups = Node(marker, "Popups");
    auto* list = popups->AddComponent<ScenePopupManager>();
    TemplateRegistry& templates = Engine::Current().templates();
    for (int i = 0; i < WaitRoomSceneManager::kSlotCount; ++i) {
        const auto slot = static_cast<eWaitRoomPopType>(i);
        const std::string path = SlotPath(slot);
        GameObject* o = templates.Has(path) ? templates.Instantiate(path, popups)
                                            : EmptySlotPopup(popups, std::string(EnumName(slot)));
        // A registered template may come switched on, while these objects only wait in the list
        // until a slot is opened.
        o->SetActive(false);
        // An object without a popup controller still adds an empty entry, which keeps the later
        // slots at their index; OpenSlot then logs that slot as having no popup.
        list->m_CurScenePopup.emplace_back(o->GetComponent<RPopupController>());
    }
    // The affection check's hint button opens the hint shop.
    if (RPopupController* attraction = list->m_CurScenePopup[EnumValue(eWaitRoomPopType::AttractionPop)].get()) {
        // The popup finds its target by object and method name, so the text must stay equal to the
        // name registered by WaitRoomSceneManager.
        attraction->sendMsgObject = marker;
        attraction->sendMsgMethodName = "OnOpenBuyHintPop";
    }
    return list;
}
}  // namespace

// Builds everything in one pass and fills the parts along the way. The order counts in several
// places: the buttons before the collider list, the popup list before the package popup is taken
// from it, and the add-ons last, when each pointer they are given is set.
void BuildWaitRoomScene(Scene& scene) {
    RegisterPictureFolder(kAtlasName, "Texture/WaitRoom");
    GameObject* marker = scene.marker();
    // The marker must already carry the controller: the result is used without a test from the
    // next line on.
    auto* c = marker->GetComponent<WaitRoomSceneManager>();
    c->sceneBGM = kSceneMusic;
    // The scene is a reference member, so it has to be bound here; the pointers start as nullptr
    // and are filled as the objects are made.
    WaitRoomSceneParts parts{scene};
    parts.root = marker;
    parts.controller = c;

    GameObject* screen = Node(marker, "WaitRoom");
    GameObject* placesObj = Node(screen, "Places");
    // The switcher stands outside the places it switches, so turning a place off does not turn the
    // switcher off with it.
    GameObject* managerObj = Node(marker, "PlaceManager");
    auto* places = managerObj->AddComponent<WaitPlaceManager>();
    c->waitRoomManager = places;
    parts.placeManager = places;

    // The heroine's room: a bare place here.
    GameObject* myRoom = Node(placesObj, "MyRoom", {}, false);
    auto* room = myRoom->AddComponent<WaitPlaceController>();
    room->placeType = eWaitPlaceType::MyRoom;
    GameObject* roomBg = Node(myRoom, "BG");
    // No picture is named here, so the size is given outright; the component added next names the
    // background to load.
    roomBg->AddComponent<Sprite>()->SetSize(720, 1280);
    auto* roomPicture = roomBg->AddComponent<RAssetResourceContents>();
    roomPicture->bundleType = "bg";
    roomPicture->assetName = "bg_waitroom_room";
    roomPicture->isUseMakePixelPerfect = false;
    c->myRoomContents = room;
    parts.myRoom = myRoom;

    // The outside.
    GameObject* outSideObj = Node(placesObj, "OutSide", {}, false);
    auto* outSide = outSideObj->AddComponent<OutSideContents>();
    outSide->placeType = eWaitPlaceType::OutSide;
    outSide->isDefaultTap = true;
    // The outside is the hub's own face: the back key there leaves the hub. The room steps
    // back to the outside.
    outSide->isHavePrev = true;
    room->prevLayerObj = outSide;
    // Leaving the room by the back key needs both settings: the layer to return to and the object
    // to switch off.
    room->deactiveObj = myRoom;
    c->outSideContents = outSide;
    parts.outSide = outSide;
    Scenery(outSideObj);
    BuildInviteBoyDisplay(outSideObj, outSide->inviteBoyMngr);
    // Must follow the display's builder, which is handed this field to fill; taken earlier, the
    // controller would hold nothing.
    c->inviteBoyMng = outSide->inviteBoyMngr;
    // Only the empty node is made here, ahead of the figures among the children; AttractionGauge
    // fills it further down, once its toast is built.
    GameObject* gauge = Node(outSideObj, "AttractionGauge", {0, -440});  // above the episode button, clear of the bubbles
    Figures(outSideObj);
    // The title is left empty because the outside sets it through episodeBtnTitle, depending on
    // how far the episodes are read. The press goes to the marker, where the launch method lives.
    Label* episode = Btn(outSideObj, "EpisodeBtn", {0, -545}, {440, 110}, kPink, marker, "OnStartEpisodeBtn", "", 36);
    outSide->episodeBtnTitle = episode;
    // This button and the clothing button call the outside object and not the marker, since their
    // handlers belong to OutSideContents.
    Label* mission = Btn(outSideObj, "DailyMissionBtn", {-270, 320}, {150, 72}, 0x66bb6a, outSideObj,
                         "OnDailyMissionPopOpen", "", 22);
    Caption(mission, "WAITROOM_BTN_DAILY_MISSION");
    Label* cloth = Btn(outSideObj, "ClothBtn", {-280, -390}, {150, 72}, 0xab47bc, outSideObj, "OnClothCabinet", "", 22);
    Caption(cloth, "WAITROOM_BTN_CLOTH");
    // Btn returns the caption's label, and the button object is its parent. The map must hold the
    // button, because the collider is looked up on it.
    parts.buttons["ClothBtn"] = cloth->gameObject()->parent();
    AttractionGauge(gauge, BuildAttractiveAlertPop(outSideObj));
    outSide->clothCabinetMngr = BuildClothCabinet(outSideObj);
    parts.buttons["EpisodeBtn"] = episode->gameObject()->parent();
    parts.buttons["DailyMissionBtn"] = mission->gameObject()->parent();

    // The array is read by eWaitPlaceType, so the room and the outside must stand in the order of
    // the enum.
    places->m_WaitPlaceObjs = {room, outSide};

    // Below the top bar and its free-charge button.
    GameObject* tabs = Node(screen, "Tabs", {0, 420});
    // Two tabs 330 wide, centred at -172 and 172, leave a gap of 14 between them and stay inside
    // the 720 of the screen.
    places->toggleObjs.emplace_back(Tab(tabs, "MyRoomTab", -172, eWaitPlaceType::MyRoom, "WAITROOM_TAB_MY_ROOM", managerObj));
    places->toggleObjs.emplace_back(Tab(tabs, "OutSideTab", 172, eWaitPlaceType::OutSide, "WAITROOM_TAB_OUTSIDE", managerObj));
    parts.buttons["MyRoomTab"] = tabs->Find("MyRoomTab");
    parts.buttons["OutSideTab"] = tabs->Find("OutSideTab");

    GameObject* buttons = Node(screen, "HubButtons", {270, 320});
    // Each button is 72 high and the step is 84, which leaves 12 between two. The eighth ends up
    // at -588 in the column, or -268 under the screen node.
    float y = 0;
    for (const HubButton& b : kHubButtons) {
        Label* label = Btn(buttons, b.name, {0, y}, {150, 72}, b.colour, marker, b.method, "", 22);
        // Keeps a long translation inside the button, with 5 to spare on each side of its 150.
        Caption(label, b.caption)->SetMaxWidth(140);
        parts.buttons[b.name] = label->gameObject()->parent();
        y -= 84;
    }
    // Runs after the last button has entered the map, so the tabs and the place buttons are
    // switched together with the column. Objects the add-ons make later are not gathered here.
    for (const auto& [name, obj] : parts.buttons)
        if (auto* collider = obj->GetComponent<Collider>()) places->colliderItem.emplace_back(collider);

    c->scenePopMng = PopupList(marker);
    // SlotTemplate reads the list assigned on the line above, so the two lines cannot change
    // places.
    c->packagePop = c->SlotTemplate(eWaitRoomPopType::PackagePop);
    // This object serves as the template: SceneEnable puts a copy of it under the popup root when
    // the toast is due.
    GameObject* toast = marker->AddChild(BuildEndingAlertToast());
    c->endingAlertToast = toast->GetComponent<WaitRoomEndingAlertToastPop>();

    // The parts are a local of this function, so an add-on may keep the pointers it finds in them
    // but not a reference to the parts themselves.
    WaitRoomAddOns::Of(Engine::Current()).Run(parts);
}

}  // namespace hl
