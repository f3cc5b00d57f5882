// AlbumScene: the album scene's objects: the cover, the key count, the decoration bar, the
// chapter page (list and other-album buttons), the story page (illustration, pieces, buttons)
// and the full illustration above both; and the two album popups.
#include "game/hub/AlbumScene.h"

#include <string>

#include "engine/anim/TweenAlpha.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/hub/AlbumDecoShare.h"
#include "game/hub/AlbumSceneManager.h"
#include "game/hub/AlbumStory.h"
#include "game/hub/FullIllustController.h"

namespace hl {

using namespace art;

namespace {
using eAlbumType = CommonDefine::eAlbumType;
using eCharacterType = CommonDefine::eCharacterType;
using eGroupType = AlbumSceneManager::eGroupType;

// BuildAlbumScene registers the picture folder under this same name, and the padlock, key, puzzle
// piece and story button sprites look their art up by it, so both uses have to share the one
// constant.
constexpr const char* kAlbumAtlas = "Album";
constexpr uint32_t kPaper = 0xfff8f0, kBrown = 0x8d6e63;
// PuzzleFor cuts this size into two columns and three rows, so a piece is 180 by 170. The full
// illustration keeps nearly the same proportions (360/510 and 640/906 are both about 0.706).
constexpr Vec2 kIllust{360, 510};
constexpr Vec2 kFullIllust{640, 906};
// A whole-body figure stands about 880 high; the guide shows it whole on its 520-high card.
constexpr float kAlbumFigureScale = 0.56f;

using CommonDefine::kBoys;

// The sprite starts with an empty name. The caller either names it at once, as for the padlock and
// key icons, or hands the pointer to a component that sets the picture later.
Sprite* AlbumPicture(GameObject* parent, const char* name, const char* atlas, Vec2 size, Vec2 at = {}) {
    Sprite* s = Node(parent, name, at)->AddComponent<Sprite>(atlas, "");
    s->SetSize(size.x, size.y);
    return s;
}

// Btn returns the caption, not the button. This relies on the label being a direct child of the
// button object; callers use it to reach the Button and Sprite components or to hang more nodes on
// the button.
GameObject* ButtonOf(Label* caption) { return caption->gameObject()->parent(); }

// Built switched off and never shown itself: LoadChapterInfoData copies it once per chapter,
// switches the copy on and lets SetChapterInfo fill the empty texts and picture. A part added here
// must also be stored in the unit if its content differs between chapters.
AlbumChapterUnit* ChapterTemplate(GameObject* page) {
    GameObject* o = Node(page, "ChapterTemplate", {}, false);
    auto* unit = o->AddComponent<AlbumChapterUnit>();
    Box(Node(o, "Bg"), "card", {600, 136}, kWhite);
    unit->chapterSprite = AlbumPicture(o, "Picture", "", {200, 120}, {-190, 0});
    unit->chapterLabel = Text(Node(o, "Chapter", {90, 38}), "", 24, kPink);
    Label* title = Text(Node(o, "Title", {90, 0}), "", 28, kInk);
    title->SetMaxWidth(360);
    unit->titleLabel = title;
    unit->requireDecoLabel = Text(Node(o, "Require", {90, -40}), "", 20, kGrey);
    // Shade, disc and padlock share one parent, so SetChapterInfo locks or unlocks the whole look
    // with a single SetActive.
    GameObject* lock = Node(o, "Lock");
    Box(Node(lock, "Shade"), "card", {600, 136}, 0x424242, 0.35f);
    Box(Node(lock, "Icon", {-190, 0}), "circle", {72, 72}, kWhite, 0.9f);
    AlbumPicture(lock, "Padlock", kAlbumAtlas, {48, 48}, {-190, 0})->SetSpriteName("icon_p13_lock");
    unit->lockObj = lock;
    // The tap area covers the card in both states. A locked chapter still has to answer a tap,
    // because OnGoStoryPage then offers the way to the decoration instead of the story page.
    Tappable(o, {600, 136}, o, "OnGoStoryPage");
    return unit;
}

// Lays out the list page, switched off until SetGroupVisible picks it. The template hangs on the
// page itself and not under Units, so Units() and the grid deal only with the copies.
GameObject* BuildChapterPage(GameObject* marker, AlbumSceneManager& c) {
    GameObject* o = Node(marker, "ChapterSelect", {}, false);
    auto* list = o->AddComponent<AlbumChapterSelectController>();
    // The scene's ground: it never joins the layer list, so the back key leaves the scene.
    list->isHavePrev = true;
    list->albumTitle = Text(Node(o, "Title", {0, 350}), "", 34, kBrown);
    GameObject* scroll = Node(o, "ScrollView", {0, -70});
    // The window is 760 high and a grid row 152, so exactly five chapters fit. Each row holds a
    // 136 high card, which leaves a gap of 16.
    scroll->AddComponent<Panel>()->SetClipRange(0, 0, 640, 760);
    list->scrollView = scroll;
    GameObject* units = Node(scroll, "Units");
    auto* grid = units->AddComponent<Grid>();
    grid->cellWidth = 620;
    grid->cellHeight = 152;
    grid->maxPerLine = 1;
    list->unitRoot = units;
    list->chapterUnit = ChapterTemplate(o);

    GameObject* others = Node(o, "OtherAlbum", {0, -560});
    auto* other = others->AddComponent<OtherAlbumController>();
    auto* otherGrid = others->AddComponent<Grid>();
    otherGrid->cellWidth = 320;
    other->albumUnitGrid = otherGrid;
    // A button is made for both albums, including the one on show; OtherAlbumController::SetUnit
    // later hides the button of the current album.
    for (eAlbumType album : {eAlbumType::Album_Nineteen, eAlbumType::Album_Twenty}) {
        const std::string name = std::string(EnumName(album)) + "Btn";
        Label* caption = Btn(others, name.c_str(), {}, {300, 80}, kBrown, nullptr, "", "", 26);
        Caption(caption, album == eAlbumType::Album_Nineteen ? "ALBUM_BTN_NINETEEN" : "ALBUM_BTN_TWENTY");
        GameObject* button = ButtonOf(caption);
        auto* unit = button->AddComponent<OtherAlbumUnit>();
        unit->thisAlbumType = album;
        unit->controller = other;
        // Btn got no target above because the receiver, OtherAlbumUnit, is only added once the
        // button object exists. The tap is bound here to that unit's OnTap, which passes itself on
        // to the controller.
        button->GetComponent<Button>()->BindMethod(button, "OnTap");
        other->albumUnitArr.emplace_back(unit);
    }
    c.m_ChapterSelectPage = o;
    return o;
}

// Builds one album's cover of pieces, one for each entry of kBoys, switched off at first. The
// position in kBoys decides both the cell and the picture number, so reordering that list moves
// every boy to another part of the illustration.
AlbumPuzzleController* PuzzleFor(GameObject* parent, eAlbumType album) {
    GameObject* o = Node(parent, ("Puzzle_" + std::string(EnumName(album))).c_str(), {}, false);
    auto* puzzle = o->AddComponent<AlbumPuzzleController>();
    const float w = kIllust.x / 2, h = kIllust.y / 3;
    const int number = EnumValue(album) + 1;
    for (size_t i = 0; i < std::size(kBoys); ++i) {
        // Cells fill left to right, then downwards, around the centre. Piece 0 lands at (-90,
        // 170); piece 3 has column 1 and row 1, so it lands at (90, 0). The row must stay an
        // integer division, or the pieces would slant.
        const float x = (static_cast<float>(i % 2) - 0.5f) * w;
        const float y = (1 - static_cast<float>(i / 2)) * h;
        GameObject* p = Node(o, ("Piece_" + std::string(EnumName(kBoys[i]))).c_str(), {x, y});
        auto* piece = p->AddComponent<AlbumPuzzleUnit>();
        piece->_puzzleCharacterType = kBoys[i];
        // Both numbers in the sprite name count from one, while the enum value and the loop index
        // are used as they are elsewhere; the first boy's piece therefore ends in "_1".
        Sprite* s = p->AddComponent<Sprite>(kAlbumAtlas, "puzzle_p13_" + std::to_string(number) + "_" + std::to_string(i + 1));
        s->SetSize(w, h);
        // Runs from opaque to fully transparent, so a finished fade uncovers the part of the
        // illustration beneath this piece.
        auto* fade = AddTween<TweenAlpha>(p, 0.6f);
        fade->from = 1;
        fade->to = 0;
        piece->diableTweener = fade;
        puzzle->puzzleUnit.emplace_back(piece);
    }
    return puzzle;
}

// The model for the story buttons, kept on the page outside the button grid. It starts in the
// locked look, with the lock sprite and the key icon, so an unlocked button needs both changed.
AlbumStoryUnits* StoryButtonTemplate(GameObject* page) {
    GameObject* o = Node(page, "StoryTemplate", {}, false);
    auto* unit = o->AddComponent<AlbumStoryUnits>();
    Sprite* bg = o->AddComponent<Sprite>(kAlbumAtlas, AlbumStoryUnits::LOCK_BTN_SPRITE);
    bg->SetSize(200, 72);
    unit->btnSprite = bg;
    unit->nameLabel = Text(Node(o, "Name", {10, 0}), "", 26, kInk);
    GameObject* lock = Node(o, "Key", {-70, 0});
    AlbumPicture(lock, "Icon", kAlbumAtlas, {36, 36})->SetSpriteName("icon_p13_key");
    unit->lockObject = lock;
    Tappable(o, {200, 72}, o, "OnGoStoryBtn");
    return unit;
}

// Needs the finished story page, which it records as the layer to go back to. Its panel depth of
// 600 stays under the 700 of the scene's input blocker, so the blocker also covers this view.
FullIllustController* BuildFullIllust(GameObject* marker, AlbumStoryController* storyPage) {
    GameObject* o = Node(marker, "FullIllust", {}, false);
    o->AddComponent<Panel>()->depth = 600;
    auto* full = o->AddComponent<FullIllustController>();
    full->deactiveObj = o;
    full->prevLayerObj = storyPage;
    Dim(o, 0.85f);
    GameObject* show = Node(o, "Show", {0, 80});
    full->illustSprite = AlbumPicture(show, "Illust", "", kFullIllust);
    auto* appear = AddTween<TweenScale>(show, 0.3f);
    appear->from = {0.85f, 0.85f};
    appear->to = {1, 1};
    full->showIllustTweenAni = appear;

    GameObject* controls = Node(o, "Controls");
    auto* away = AddTween<TweenPosition>(controls, 0.3f);
    away->from = {0, 0};
    // The buttons rest at y -500, so the slide takes them to -900, well past the lower edge of the
    // 1280 high layout at -640. A shorter way could leave the reward badge in view.
    away->to = {0, -400};
    full->toggleTweener = {away};
    GameObject* buttons = Node(controls, "Buttons", {0, -500});
    auto* grid = buttons->AddComponent<Grid>();
    grid->cellWidth = 220;
    full->btnGrid = grid;
    Label* share = Btn(buttons, "ShareBtn", {}, {200, 80}, 0x29b6f6, o, "OnShareTwitter", "", 26);
    Caption(share, "ALBUM_BTN_SHARE");
    full->twitterBtn = ButtonOf(share);
    // A child of the share button, so it moves and hides with it. At 62 up and 40 high its lower
    // edge is at 42, just above the button's top edge at 40.
    GameObject* reward = Node(ButtonOf(share), "Reward", {0, 62});
    Box(Node(reward, "Bg"), "button_small", {150, 40}, 0xffca28);
    // Read once, from the component created a few lines up, so the badge shows the value that
    // component starts with.
    Text(Node(reward, "Value"), "+" + full->shareValue, 22, kInk);
    Caption(Btn(buttons, "CloseBtn", {}, {200, 80}, kGrey, o, "OnBack", "", 26), "COMMON_CLOSE");
    // Stays on screen while the rest slides away, so the interface can come back.
    Caption(Btn(o, "ToggleBtn", {290, 560}, {110, 64}, kBrown, o, "OnToggleBtn", "", 22), "ALBUM_BTN_TOGGLE");
    return full;
}

// The chapter page must be built first, because its controller is taken here as the layer behind
// this one.
AlbumStoryController* BuildStoryPage(GameObject* marker, AlbumSceneManager& c, GameObject* chapterPage) {
    GameObject* o = Node(marker, "StorySelect", {}, false);
    auto* page = o->AddComponent<AlbumStoryController>();
    page->prevLayerObj = chapterPage->GetComponent<AlbumChapterSelectController>();
    page->deactiveObj = o;
    page->titleLabel = Text(Node(o, "Title", {0, 330}), "", 30, kBrown);

    GameObject* illust = Node(o, "Illust", {0, 35});
    Box(Node(illust, "Frame"), "card", {kIllust.x + 16, kIllust.y + 16}, kWhite);
    page->puzzleIllustSprite = AlbumPicture(illust, "Picture", "", kIllust);
    GameObject* pieces = Node(illust, "Pieces");
    page->puzzleCtrl = {PuzzleFor(pieces, eAlbumType::Album_Nineteen), PuzzleFor(pieces, eAlbumType::Album_Twenty)};
    Label* desc = Text(Node(o, "Desc", {0, -260}), "", 22, kGrey);
    desc->SetMaxWidth(600);
    page->descLabel = desc;

    GameObject* buttons = Node(o, "StoryBtns", {0, -370});
    auto* grid = buttons->AddComponent<Grid>();
    grid->cellWidth = 215;
    grid->cellHeight = 84;
    grid->maxPerLine = 3;
    page->btnRoot = buttons;
    page->storyBtnGrid = grid;
    page->storyBtnUnit = StoryButtonTemplate(o);

    Label* chapters = Btn(o, "ChapterBtn", {-230, -540}, {200, 80}, kGrey, marker, "DoPageChange", "", 24);
    Caption(chapters, "ALBUM_BTN_CHAPTERS");
    // The button calls DoPageChange on the scene marker, and this argument tells it which page to
    // show. Without it the method could not know that the chapter list is meant.
    ButtonOf(chapters)->GetComponent<Button>()->methodArg = static_cast<int>(eGroupType::chapterSelect);
    Label* full = Btn(o, "FullIllustBtn", {0, -540}, {200, 80}, kPink, o, "OnShowFullIllust", "", 24);
    Caption(full, "ALBUM_BTN_FULL");
    page->fullIllustBtnBg = ButtonOf(full)->GetComponent<Sprite>();
    // Two colours in a fixed order, grey first and pink second; code that picks by index depends
    // on it. The button itself is built pink.
    page->fullIllustBtnColor = {Color::FromRgb24(kGrey), Color::FromRgb24(kPink)};
    Caption(Btn(o, "GotyaBtn", {230, -540}, {200, 80}, 0xffa726, o, "OnGoGotyaPage", "", 24), "ALBUM_BTN_GOTYA");
    c.m_StorySelectPage = page;
    return page;
}
}  // namespace

// Fills a scene whose marker already carries an AlbumSceneManager; the component is used without a
// check. Art and the picture folder are registered before the first sprite is made, and the
// manager receives references to the parts it fills in SceneEnable.
void BuildAlbumScene(Scene& scene) {
    RegisterArt();
    RegisterPictureFolder(kAlbumAtlas, "Texture/Album");
    GameObject* marker = scene.marker();
    auto& c = *marker->GetComponent<AlbumSceneManager>();
    Box(Node(marker, "Backdrop"), "white", {720, 1280}, kPaper);
    c.albumBG = AlbumPicture(marker, "Cover", "", {700, 1000}, {0, -40});
    Box(Node(marker, "Sheet", {0, -60}), "card", {660, 900}, kWhite, 0.9f);

    GameObject* keys = Node(marker, "Keys", {-250, 420});
    Box(Node(keys, "Bg"), "button_small", {170, 56}, kWhite);
    AlbumPicture(keys, "Icon", kAlbumAtlas, {40, 40}, {-50, 0})->SetSpriteName("icon_p13_key");
    c.storyKeyCountLabel = Text(Node(keys, "Count", {20, 0}), "0", 28, kBrown);

    GameObject* bar = Node(marker, "DecoSlider", {90, 420});
    c.decoSliderPanel = bar->AddComponent<Panel>();
    TemplateRegistry& templates = Engine::Current().templates();
    // The bar's template exists only if it was registered elsewhere. Without it the panel stays
    // empty and decoSlider unset, but decoSliderPanel is still there for the chapter list to make
    // visible.
    if (templates.Has(AlbumDecoShare::kDecoSliderTemplatePath)) {
        GameObject* slider = templates.Instantiate(AlbumDecoShare::kDecoSliderTemplatePath, bar);
        slider->SetActive(true);
        c.decoSlider = slider;
    }

    GameObject* chapterPage = BuildChapterPage(marker, c);
    AlbumStoryController* storyPage = BuildStoryPage(marker, c, chapterPage);
    storyPage->fullIllustObj = BuildFullIllust(marker, storyPage);
    // SetGroupVisible uses the eGroupType value as an index into this list, so the order has to
    // follow that enum: chapter list, then story page.
    c.ObjGroup = {chapterPage, storyPage->gameObject()};

    // Covers the whole 720 by 1280 layout at the highest depth set in this scene, so while it is
    // on, taps stop here. It starts off, and SceneEnable switches it off again on entry.
    GameObject* blocker = Node(marker, "ColliderBG", {}, false);
    blocker->AddComponent<Panel>()->depth = 700;
    blocker->AddComponent<Collider>()->size = {720, 1280};
    c.colliderBG = blocker;
}

// PopupShellOn sets pop and returns the window to build in. Both point into the object that o
// owns, so they are good only as long as it lives. The two book sprites stay nameless until
// Localize picks the picture for the language.
std::unique_ptr<GameObject> BuildMemoryAlbumSelectPop() {
    auto o = GameObject::Create("MemoryAlbumSelectPop");
    MemoryAlbumSelectPop* pop = nullptr;
    GameObject* window = PopupShellOn(o.get(), pop, "card_titled", 620);
    Caption(Text(Node(window, "Title", {0, 255}), "", 32, kInk), "ALBUM_SELECT_TITLE");
    GameObject* first = Node(window, "NineteenBtn", {-140, -30});
    pop->m_Album1_Sprite = AlbumPicture(first, "Book", "Global_Image", {220, 300});
    Tappable(first, {220, 300}, o.get(), "OnNineteenBtn");
    GameObject* second = Node(window, "TwentyBtn", {140, -30});
    pop->m_Album2_Sprite = AlbumPicture(second, "Book", "Global_Image", {220, 300});
    Tappable(second, {220, 300}, o.get(), "OnTwentyBtn");
    Btn(window, "CloseBtn", {245, 260}, {64, 64}, kGrey, o.get(), "OnClosePopup", "×", 34);
    return o;
}

// Builds the guide with an empty BoyRoot, where a figure can be hung; the scale sits on that root,
// so the figure itself needs no resizing. At 0.56 an 880 high figure comes to about 493, inside
// the 520 high clip.
std::unique_ptr<GameObject> BuildAlbumInducePop() {
    auto o = GameObject::Create("AlbumInducePop");
    AlbumInducePop* pop = nullptr;
    GameObject* window = PopupShellOn(o.get(), pop, "card", 860);
    GameObject* figure = Node(window, "Figure", {0, 90});
    auto* clip = figure->AddComponent<Panel>();
    clip->SetClipRange(0, 0, 560, 520);
    // Above the popup's own card, or the boy stands behind it.
    pop->childPanel.emplace_back(clip);
    GameObject* boyRoot = Node(figure, "BoyRoot");
    boyRoot->localScale = {kAlbumFigureScale, kAlbumFigureScale};
    pop->boyRoot = boyRoot;
    GameObject* bubble = Node(window, "Ment", {0, -230});
    Box(Node(bubble, "Bg"), "card", {540, 130}, 0xfce4ec);
    Label* ment = Text(Node(bubble, "Label"), "", 24, kInk);
    ment->SetMaxWidth(500);
    ment->SetBalanced(true);
    pop->induceInfoLabel = ment;
    Caption(Btn(window, "AlbumBtn", {0, -360}, {300, 80}, kPink, o.get(), "OnGoAlbum", "", 28), "ALBUM_INDUCE_BTN");
    Btn(window, "CloseBtn", {245, 380}, {64, 64}, kGrey, o.get(), "OnClosePopup", "×", 34);
    return o;
}

}  // namespace hl
