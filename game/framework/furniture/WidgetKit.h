// WidgetKit: the generated interface art (the "Common" atlas of rounded boxes) and the small
// builders the scene data uses for its objects: nodes, boxes, texts, buttons, popup shells.
//
// Rules: the builders only make objects under the given parent (which owns them); a button
// calls its method by name on its target. RegisterArt is idempotent. A generated shape ("box",
// "card", "button", "field", ...) shown at another size than its picture gets its own picture
// at that size, so corners stay round and crisp; the pictures are sliced (corners and a pixel
// of each side, stretched), so any size costs a few kilobytes.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace hl::art {

constexpr const char* kAtlas = "Common";
constexpr uint32_t kPink = 0xf06292, kGrey = 0x9e9e9e, kInk = 0x3e3e3e, kWhite = 0xffffff;
// The pale band across the top of titled cards and the top bar.
constexpr uint32_t kBand = 0xfce4ec;

void RegisterArt();
// Every PNG of the content folder (as "Texture/Gotya") into the atlas, named by its file name
// without ".png"; once per atlas. The files are read when a sprite first shows them.
void RegisterPictureFolder(const std::string& atlas, const std::string& folder);
GameObject* Node(GameObject* parent, const char* name, Vec2 pos = {}, bool active = true);
Sprite* Box(GameObject* o, const char* sprite, Vec2 size, uint32_t rgb, float alpha = 1);
// Resizes a box of a generated shape, with a picture of the new size.
void SetBoxSize(Sprite& box, const char* sprite, Vec2 size);
Label* Text(GameObject* o, const std::string& text, int size, uint32_t rgb);
// A line through a label's text, as wide as the text it strikes (none while it is empty), so a
// price of any length or currency reads as struck out.
class StrikeLine : public ComponentT<StrikeLine, Sprite> {
public:
    StrikeLine() : ComponentT<StrikeLine, Sprite>(kAtlas, "white") {}
    Ref<Label> struck;
    float width() const override;
};
// A price before its discount beside the price paid: grey and struck through, so it never
// reads as a second price. Every screen that shows an old price draws it with this.
Label* StruckPrice(GameObject* parent, const char* name, Vec2 pos, int fontSize);
// A tap area of that size on the object that calls a method by name on a target.
void Tappable(GameObject* o, Vec2 size, GameObject* target, const char* method, MethodArg arg = {});
// A tappable box that calls a method by name on a target, with a caption child that wraps or
// shrinks to stay inside the box.
Label* Btn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, GameObject* target,
           const char* method, const std::string& caption, int fontSize = 30);
// The most characters a name may have.
inline constexpr int kNameCharacterLimit = 12;
// The most characters a name field takes: past the name's limit, so a longer name is typed
// whole and refused with the length alert instead of being cut unseen.
inline constexpr int kNameFieldTypingLimit = 2 * kNameCharacterLimit;
// A name field: an outlined box whose own label shows the default text until the player
// types (so it shows on a white card); the label is handed out for the placeholders.
InputField* NameField(GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize, Ref<Label>& defaultLabel);
// A speaker's name on its plate: centred on homeX while it fits right of leftEdge, else its
// left edge at leftEdge, growing rightwards (the label's maximum width shrinks what is wider
// still); the underline, when given, follows under its centre, clear of its lowest line.
void PlaceNameOnPlate(Label& name, float homeX, float leftEdge, GameObject* underline);
// A widget that draws nothing, for a fade: its alpha fades everything under it, in the order
// it is drawn (a panel would start a drawing group and lift it over its neighbours).
Sprite* FadeGroup(GameObject* o, Vec2 size);
// Full screen, translucent, and catching the taps meant for what lies below.
void Dim(GameObject* parent, float alpha);

// A popup template (kept switched off) with its panel, dimmed backdrop and animated window
// on a white card, made on the given object (a registered template's root); returns the window.
// A tween of the scene data, switched off until a screen plays it.
template <class Tween>
Tween* AddTween(GameObject* o, float duration) {
    auto* t = o->AddComponent<Tween>();
    t->duration = duration;
    t->SetEnabled(false);
    return t;
}

template <class Popup>
GameObject* PopupShellOn(GameObject* o, Popup*& pop, const char* card, float cardHeight) {
    o->SetActive(false);
    pop = o->template AddComponent<Popup>();
    pop->popupPanel = o->template AddComponent<Panel>();
    pop->popupPanel->depth = 1000;
    Dim(o, 0.55f);
    GameObject* window = Node(o, "Window");
    pop->popTweenGroup = window;
    Box(Node(window, "Bg"), card, {600, cardHeight}, kWhite);
    return window;
}
// The same on a new child of the scene's templates.
template <class Popup>
GameObject* PopupShell(GameObject* templates, const char* name, Popup*& pop, const char* card, float cardHeight) {
    return PopupShellOn(Node(templates, name, {}, false), pop, card, cardHeight);
}

// A popup's list: rows one under the other that scroll inside a clipped view of that size,
// centred at pos on the window, so however many and however long the rows are, none spills
// over the title, the buttons or the bars around the card. The rows go under `rows`; the
// clip's depth follows the popup's (its first child panel).
struct ScrollingRows {
    Panel* clip = nullptr;
    ScrollView* scroll = nullptr;
    Grid* grid = nullptr;
    GameObject* rows = nullptr;
};
template <class Popup>
ScrollingRows ScrollingList(Popup* pop, GameObject* window, Vec2 pos, Vec2 size, float rowHeight) {
    ScrollingRows list;
    GameObject* view = Node(window, "Scroll", pos);
    list.clip = view->AddComponent<Panel>();
    list.clip->depth = pop->popupPanel ? pop->popupPanel->depth + 1 : 1001;
    list.clip->SetClipRange(0, 0, size.x, size.y);
    pop->childPanel.insert(pop->childPanel.begin(), list.clip);
    view->AddComponent<Collider>()->size = size;
    list.scroll = view->AddComponent<ScrollView>();
    list.rows = Node(view, "Units");
    list.scroll->content = list.rows;
    list.grid = list.rows->AddComponent<Grid>();
    list.grid->arrangement = Grid::Arrangement::Vertical;
    list.grid->cellHeight = rowHeight;
    return list;
}

}  // namespace hl::art
