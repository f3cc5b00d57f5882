// MyRoomScene: the room's objects and field values. The room's own place controller replaces
// the wait room's bare one on the same object; everything here is built before anything is
// switched on.
#include "game/gacha/MyRoomScene.h"

#include <string>

#include "engine/anim/TweenPosition.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/MyRoomContents.h"
#include "game/gacha/MyRoomDecoInterior.h"
#include "game/gacha/MyRoomDecoItem.h"
#include "game/gacha/MyRoomNewMiniStoryChecker.h"
#include "game/gacha/MyRoomShowController.h"
#include "game/hub/AlbumDecoShare.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

using namespace art;

namespace {
using eItemType = MyRoomDecoManager::eItemType;
using eWaitPlaceType = HubScreenTypes::eWaitPlaceType;

// The pictures are registered under this name and every sprite here asks for it, so both sides
// must use the one constant.
constexpr const char* kAtlasName = "MyRoom";
// Used for both the sparkle's duration and the flower's state, so the two end together.
constexpr float kFlowerSeconds = 0.6f;
constexpr float kCatWakeUpSeconds = 1.2f;
constexpr float kMenuHideSeconds = 0.3f;

// One interior slot's place and placement sound. The table below is indexed by slot number, so its
// rows must follow eInteriorType and cover all SLOT_COUNT slots.
struct SlotData {
    Vec2 pos;
    const char* sound;
};
// By eInteriorType: floor, wall, bookshelf, desk, bed (drawn in this order).
constexpr SlotData kInteriorSlots[] = {
    {{0, -410}, "effect_deco_bottom"}, {{0, 230}, "effect_deco_wall"},  {{-240, 20}, "effect_deco_shelf"},
    {{60, -160}, "effect_deco_desk"},  {{-150, -370}, "effect_deco_bed"},
};
// Added to the bed's own position: {-150, -370} becomes {-150, -350}. Moving the bed in the table
// moves its decoration too.
constexpr Vec2 kBedDecoOffset{0, 20};
constexpr Vec2 kDecoSliderPos{-60, 250};

// By eItemType: where each item stands in the room.
constexpr Vec2 kItemPos[] = {
    {-200, -480}, {-300, 200}, {-30, -35}, {-90, 230},  {80, 250},   {-250, -330}, {-110, -320},
    {-180, -280}, {-60, 330},  {-180, 240}, {-240, 90}, {140, 150},  {-150, 100},  {150, -330},
    {-240, -40},  {140, -35},  {55, -30},   {0, -420},  {140, 330},  {60, -400},
};

// The name is what menu->Find looks up later for the new marks, the method is called by text on
// the room object, and the caption is a text key, not the shown words.
struct MenuButton {
    const char* name;
    const char* method;
    const char* caption;
    uint32_t colour;
};
constexpr MenuButton kMenu[] = {
    {"GotyaBtn", "OnGotYa", "MYROOM_BTN_GOTYA", 0xf06292},
    {"DecoBtn", "OnDecoItem", "MYROOM_BTN_DECO", 0x8d6e63},
    {"RecordBtn", "OnMemoryBox", "RECORD_TITLE", 0x5c6bc0},  // the scene's own name
    {"MiniStoryBtn", "OnMiniStory", "MYROOM_BTN_MINI_STORY", 0x26a69a},
    {"AlbumBtn", "OnMemoryAlbum", "MYROOM_BTN_ALBUM", 0xffa726},
};

// A popup the album screens have not registered: an empty card that closes.
class MyRoomStandInPop : public ComponentT<MyRoomStandInPop, RPopupController> {
public:
    // Set by AlbumPopup after creation; tells the guide popup from the album selection, which
    // leaves albumInduceIndex alone.
    bool isAlbumInduce = false;
    MyRoomStandInPop() { RegisterMethod("OnClosePopup", &MyRoomStandInPop::OnClosePopup); }
    void OnOpenPopup() override {
        RPopupController::OnOpenPopup();
        // The guide answers its request once, as the album's own guide does.
        DataManager* data = DataManager::Find();
        if (isAlbumInduce && data && data->UIdata) data->UIdata->albumInduceIndex = -1;
    }
};

RPopupController* AlbumPopup(GameObject* parent, const char* path, const char* name, bool induce) {
    TemplateRegistry& templates = Engine::Current().templates();
    if (templates.Has(path)) {
        GameObject* o = templates.Instantiate(path, parent);
        // Switched off at once so the popup does not show until it is asked for.
        o->SetActive(false);
        return o->GetComponent<RPopupController>();
    }
    GameObject* o = Node(parent, name, {}, false);
    MyRoomStandInPop* pop = nullptr;
    // PopupShellOn fills in pop, which is null until then; the flag can only be set after this
    // call.
    GameObject* window = PopupShellOn(o, pop, "card", 360);
    pop->isAlbumInduce = induce;
    // Bound to the popup's root, where MyRoomStandInPop registers OnClosePopup, and not to the
    // window it is drawn on.
    Btn(window, "CloseBtn", {245, 130}, {64, 64}, kGrey, o, "OnClosePopup", "×", 34);
    return pop;
}

// The mark is a child of the button, so it moves with it when the menu slides. It is returned so
// the caller can hand it to whatever decides its visibility.
GameObject* NewMark(GameObject* button) {
    GameObject* mark = Node(button, "NewMark", {52, 28}, false);
    Box(mark, "circle", {26, 26}, 0xe53935);
    return mark;
}

// Where a piece or an item was placed: a sparkle and a flower.
struct Effects {
    GameObject* group;
    ParticleSystem* sparkle;
    GameObject* flower;
    Animator* flowerAni;
};
// Shared by the interior and the items; each gets its own group, so placing a piece in one does
// not move the other's effect.
Effects BuildEffects(GameObject* parent, const char* name) {
    GameObject* group = Node(parent, name);
    auto* sparkle = group->AddComponent<ParticleSystem>();
    // Without this the sparkle could play when the room opens, before anything was placed.
    sparkle->playOnAwake = false;
    sparkle->duration = kFlowerSeconds;
    // Sits under the group, so PlayDecoSparkle moves the flower along with the particles by
    // setting one position.
    GameObject* flower = Node(group, "Flower", {}, false);
    Box(flower, "circle", {90, 90}, 0xfff176, 0.7f);
    auto* ani = flower->AddComponent<Animator>();
    // PlayDecoFlower falls back to the first state when no default is set, so this single state is
    // the one it plays.
    ani->AddState("FlowerEffect", kFlowerSeconds);
    return {group, sparkle, flower, ani};
}

// Needs the cabinet page already built, as the view fills it with the loaded designs when it
// starts.
void BuildInterior(GameObject* room, MyRoomInteriorDecoCabinet* cabinetPage) {
    GameObject* obj = Node(room, "Interior");
    auto* interior = obj->AddComponent<MyRoomDecoInterior>();
    for (int slot = 0; slot < MyRoomDecoInterior::SLOT_COUNT; ++slot) {
        const auto i = static_cast<size_t>(slot);
        const auto type = static_cast<MyRoomDecoManager::eInteriorType>(slot);
        GameObject* o = Node(obj, SaveText::Name(type).c_str(), kInteriorSlots[i].pos);
        // The design is not known yet; ChangeInteriorItem gives the sprite its picture once the
        // saved list is loaded.
        interior->interiorSpriteArr[i] = o->AddComponent<Sprite>(kAtlasName, "");
        // The piece and the effect group share the parent obj, so the same local position puts the
        // sparkle right on the piece.
        interior->effectPosArr[i] = kInteriorSlots[i].pos;
        interior->soundEffectArr[i] = kInteriorSlots[i].sound;
    }
    const Vec2 bed = kInteriorSlots[EnumValue(MyRoomDecoManager::eInteriorType::Bed)].pos;
    interior->bedDeco = Node(obj, "BedDeco", bed + kBedDecoOffset, false)->AddComponent<Sprite>(kAtlasName, "");
    interior->interiorCabinet = cabinetPage;
    const Effects fx = BuildEffects(obj, "Effect");
    interior->effectGroupObj = fx.group;
    interior->activeEffect = fx.sparkle;
    interior->effectFlowerObj = fx.flower;
    interior->effectFlowerAni = fx.flowerAni;
}

// Item number n indexes kItemPos, itemArr and effectPosArr alike, so a new item needs its row in
// kItemPos at the matching place.
void BuildItems(GameObject* room) {
    GameObject* obj = Node(room, "Items");
    auto* items = obj->AddComponent<MyRoomDecoItem>();
    items->effectSFX = "effect_deco_item";
    for (int n = 0; n < MyRoomDecoItem::ITEM_COUNT; ++n) {
        const auto i = static_cast<size_t>(n);
        const auto type = static_cast<eItemType>(n);
        const std::string name = SaveText::Name(type);
        GameObject* item = Node(obj, name.c_str(), kItemPos[i], false);
        // The picture name comes from the member name, so Cat draws "MyRoom_Item_Cat". Renaming a
        // member means renaming its picture.
        item->AddComponent<Sprite>(kAtlasName, "MyRoom_Item_" + name)->MakePixelPerfect();
        items->itemArr[i] = item;
        items->effectPosArr[i] = kItemPos[i];
        if (type == eItemType::Cat) {
            item->AddComponent<Collider>();
            // The target is the Items object, which carries MyRoomDecoItem and its registered
            // method, not the cat itself.
            item->AddComponent<Button>()->BindMethod(obj, "OnTouchCat");
            auto* ani = item->AddComponent<Animator>();
            ani->AddState("MyRoom_Cat_Sleep", 1, 1, true);
            // Waking lasts 1.2 seconds and then leads back to sleep by itself, so OnTouchCat only
            // has to start it.
            ani->AddState(MyRoomDecoItem::CAT_WAKE_UP_STATE, kCatWakeUpSeconds).nextState = "MyRoom_Cat_Sleep";
            items->catAni = ani;
        }
    }
    const Effects fx = BuildEffects(obj, "Effect");
    items->effectGroupObj = fx.group;
    items->activeEffect = fx.sparkle;
    items->effectFlowerObj = fx.flower;
    items->effectFlowerAni = fx.flowerAni;
}

}  // namespace

void RegisterMyRoomPictures() { RegisterPictureFolder(kAtlasName, "Texture/MyRoom"); }

void AddMyRoomToWaitRoom(WaitRoomSceneParts& parts) {
    GameObject* room = parts.myRoom;
    // Checked before anything is added, so a scene lacking one of these parts keeps its bare room
    // unchanged.
    if (!room || !parts.placeManager || !parts.controller) return;
    RegisterMyRoomPictures();
    // The room's own controller takes the bare place's part.
    auto* bare = room->GetComponent<WaitPlaceController>();
    // Added only after the bare controller was looked up, so that lookup cannot return this new
    // one.
    auto* contents = room->AddComponent<MyRoomContents>();
    contents->placeType = eWaitPlaceType::MyRoom;
    if (bare) {
        // Switched off so that two controllers do not serve one place; its layer links are copied
        // over because the new controller has to take up the same position in the wait room.
        bare->SetEnabled(false);
        contents->prevLayerObj = bare->prevLayerObj;
        contents->deactiveObj = bare->deactiveObj;
    }
    // The place manager finds places by type number, so replacing this entry is what directs the
    // room place to the new contents.
    parts.placeManager->m_WaitPlaceObjs[EnumValue(eWaitPlaceType::MyRoom)] = contents;
    parts.controller->myRoomContents = contents;

    auto* deco = room->AddComponent<MyRoomDecoManager>();
    contents->myRoomDecoManager = deco;
    // Built before the interior because BuildInterior needs the cabinet's interior page.
    const DecoCabinetParts cabinet = BuildDecoCabinet(room);
    deco->decoCabinetObj = cabinet.manager;
    BuildInterior(room, cabinet.interiorPage);
    BuildItems(room);

    GameObject* girlRoot = Node(room, "Girl", {-30, -290});
    girlRoot->localScale = {0.42f, 0.42f};
    contents->girlRoot = girlRoot;
    const std::string girlPath = SaveText::Format(CharacterData::CHARACTER_PREFAB_PATH, {"girl"});
    TemplateRegistry& templates = Engine::Current().templates();
    // Without a registered figure template girlUnit stays unset and the rest of the room is still
    // built.
    if (templates.Has(girlPath)) {
        GameObject* girl = templates.Instantiate(girlPath, room);
        girl->SetActive(false);
        contents->girlUnit = girl;
    }

    // The room's buttons along the bottom; they slide away while only the decoration shows.
    GameObject* menu = Node(room, "Menu");
    // Moves the menu node, and so all its buttons together: from their y of -580 they end at -800.
    // It starts disabled so the menu rests in place until the show toggle plays it.
    auto* hide = menu->AddComponent<TweenPosition>();
    hide->from = {0, 0};
    hide->to = {0, -220};
    hide->duration = kMenuHideSeconds;
    hide->SetEnabled(false);
    // The centres run -280, -140, 0, 140, 280, so five buttons sit evenly around the middle.
    // Another entry in kMenu would land at 420 unless the start or the step changes.
    float x = -280;
    for (const MenuButton& b : kMenu) {
        // The room object is the target, so each method named in kMenu must be registered by a
        // component on it.
        Label* label = Btn(menu, b.name, {x, -580}, {130, 72}, b.colour, room, b.method, "", 22);
        Caption(label, b.caption)->SetMaxWidth(120);
        x += 140;
    }
    GameObject* albumBtn = menu->Find("AlbumBtn");
    // The album's mark is handed to the room contents, whereas the mini-story mark gets a checker
    // of its own.
    contents->openMark = NewMark(albumBtn);
    GameObject* miniStoryMark = NewMark(menu->Find("MiniStoryBtn"));
    // Placed on the button and not on the mark: the check runs at switch-on, and a hidden mark
    // would never be switched on to run it.
    auto* miniStory = menu->Find("MiniStoryBtn")->AddComponent<MyRoomNewMiniStoryChecker>();
    miniStory->newMark = miniStoryMark;

    GameObject* showObj = Node(room, "ShowToggle");
    auto* show = showObj->AddComponent<MyRoomShowController>();
    show->visibleObjTweener.emplace_back(hide);
    // The toggle hides this root node, not the instantiated figure that contents holds as
    // girlUnit.
    show->characterObj = girlRoot;
    show->showBtnLabel = Btn(showObj, "ShowBtn", {-270, 320}, {150, 72}, 0x7e57c2, showObj, "OnShowCtrlBtn", "", 20);
    show->showBtnLabel->SetMaxWidth(140);
    // A second Button on the same object lets one tap run both methods. DoShowEffect reads the
    // state that OnShowCtrlBtn flips, so it has to run after it.
    showObj->Find("ShowBtn")->AddComponent<Button>()->BindMethod(showObj, "DoShowEffect");

    // The decoration bar, at the top of the room.
    if (templates.Has(AlbumDecoShare::kDecoSliderTemplatePath)) {
        GameObject* bar = templates.Instantiate(AlbumDecoShare::kDecoSliderTemplatePath, room);
        bar->localPosition = kDecoSliderPos;
        bar->SetActive(true);
    }

    contents->albumSelectPop = AlbumPopup(room, MyRoomContents::kAlbumSelectPopPath, "MemoryAlbumSelectPop", false);
    contents->albumInducePop = AlbumPopup(room, MyRoomContents::kAlbumInducePopPath, "AlbumInducePop", true);
}

}  // namespace hl
