// SocialScreens: the promotion popups (picture, check box "Don't show today", link and close
// buttons), the social-channel popup, the shop's event page (a landing page, a channel
// button and the event share) and the wait room's share box, with their links, keys and gold
// from the settings.
#include "game/ads/SocialScreens.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Collider.h"
#include "game/ads/PromoPopups.h"
#include "game/ads/SocialRewards.h"
#include "game/ads/SocialShare.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomAddOns.h"
#include "game/rewards/SaleTimers.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "engine/ui/Texture.h"

namespace hl {

using namespace art;

namespace {

// Sets the length of the goods popup's picture, title, address and dot lists together. Another
// page also needs its picture, caption key and address setting, and a new centring offset for the
// dots.
constexpr int kGoodsPages = 3;

// The folder is registered under the atlas name before the sprite that looks its picture up there.
// Calls repeat the same registration, so no builder has to do it first.
Sprite* PromoPicture(GameObject* parent, const char* name, Vec2 pos, const std::string& sprite, Vec2 size) {
    RegisterPictureFolder(kPromoAtlas, "Texture/Promo");
    GameObject* o = Node(parent, name, pos);
    auto* s = o->AddComponent<Sprite>(kPromoAtlas, sprite);
    s->SetSize(size.x, size.y);
    return s;
}

// The text starts empty and is filled from the localization key, so callers pass keys and not
// wording.
Label* CaptionAt(GameObject* parent, const char* name, Vec2 pos, const char* key, int size = 28) {
    return Caption(Text(Node(parent, name, pos), "", size, kInk), key);
}

// The card's title band and its close button at the top right.
void TitleAndClose(GameObject* window, GameObject* pop, float top, const char* titleKey) {
    // The top is half the card's height, as positions count from the card's centre: a card 900
    // high passes 450 and gets its title and close button at 400.
    CaptionAt(window, "Title", {0, top - 50}, titleKey, 32);
    Btn(window, "CloseBtn", {250, top - 50}, {64, 64}, kGrey, pop, "OnClosePopup", "×", 28);
}

// "Don't show today": a tick box and its caption, left of the bottom buttons.
Toggle* DayCheckBox(GameObject* window, float y) {
    GameObject* box = Node(window, "CheckBox", {-230, y});
    box->AddComponent<Sprite>(kAtlas, "Access_popup_check_off")->SetSize(48, 48);
    // The touch area is much wider than the 48-wide picture, so that a tap on the start of the
    // caption beside it counts too.
    box->AddComponent<Collider>()->size = {280, 64};
    auto* toggle = box->AddComponent<Toggle>();
    GameObject* mark = Node(box, "Mark");
    mark->AddComponent<Sprite>(kAtlas, "Access_popup_check_on")->SetSize(48, 48);
    // The "on" picture lies over the "off" picture as a child of its own, which lets the toggle
    // switch it without touching the box beneath.
    toggle->mark = mark;
    CaptionAt(box, "Label", {120, 0}, "DONT_SHOW_TODAY", 24);
    return toggle;
}

// A button that calls its own component's method, with a localized caption.
GameObject* OwnButton(GameObject* parent, const char* name, Vec2 pos, Vec2 size, const char* method, const char* key) {
    // Btn hands back the caption label, so the button object is reached as its parent.
    Label* caption = Caption(Btn(parent, name, pos, size, kPink, nullptr, method, "", 28), key);
    GameObject* btn = caption->gameObject()->parent();
    // The button is its own target and exists only after Btn returns, hence the null target there
    // and the binding here. The caller must still add the component that registers the method.
    btn->GetComponent<Button>()->BindMethod(btn, method);
    return btn;
}

// The widgets grow from their centre; the share box grows down from its top edge, and its
// buttons start under that edge however many show.
class ShareBoxLayout : public ComponentT<ShareBoxLayout> {
public:
    // Both references are filled by BuildShareBox and tested each frame. The two numbers are the
    // heights that stay fixed: the background's upper edge and the centre of the first shown
    // button.
    Ref<Sprite> background;
    Ref<Grid> grid;
    float top = 0;
    float firstCellY = 0;

protected:
    // Worked out every frame, after the ordinary updates, because the background's height and the
    // number of shown buttons can change while the box is open.
    void LateUpdate() override {
        // With the top at 250 and a height of 430 the centre goes to 35; at a height of 130 it
        // goes to 185. The upper edge is at 250 both times.
        if (Sprite* bg = background.get()) bg->gameObject()->localPosition.y = top - bg->height() / 2;
        if (Grid* g = grid.get()) {
            int shown = 0;
            for (const auto& cell : g->gameObject()->children()) shown += cell->activeSelf() ? 1 : 0;
            // Five shown buttons 85 apart put the grid's centre at 207 - 2 * 85 = 37, which leaves
            // the first at 207. One button gives 207 directly, and the max keeps an empty grid
            // from being moved up by half a cell.
            g->gameObject()->localPosition.y = firstCellY - static_cast<float>(std::max(shown - 1, 0)) / 2 * g->cellHeight;
        }
    }
};

// The picture the share posts, in the language of the page's showing: the shop's copy of the
// page is built before the game knows its language.
class SharePicturePreview : public ComponentT<SharePicturePreview> {
protected:
    void OnEnable() override {
        const std::string path = SaveText::Format(TwitterShareUnit::kSharePicture, {Global_Base::GetLanguageFileString()});
        // Showing the page again in the same language keeps the picture that is already loaded.
        if (path == m_Loaded) return;
        // The path is remembered only after a successful load, so a picture that failed is tried
        // again at the next showing.
        if (auto* texture = gameObject()->GetComponent<Texture>(); texture && texture->LoadResource(path)) m_Loaded = path;
    }

private:
    std::string m_Loaded;
};

// One button of the share box. The settings text is the prefix that ApplyLinkSettings completes,
// so Facebook's English address is read from "social.shareBox.facebook.urlEN".
struct ShareChannel {
    const char* name;
    const char* caption;
    const char* settings;
    uint32_t colour;
};
// The order must match the slots list in BuildShareBox, which pairs rows and fields by index.
constexpr ShareChannel kShareChannels[] = {
    {"btn_facebook", "Facebook", "social.shareBox.facebook", 0x3b5998},
    {"btn_twitter", "Twitter", "social.shareBox.twitter", 0x1da1f2},
    {"btn_youtube", "YouTube", "social.shareBox.youtube", 0xe53935},
    {"btn_instar", "Instagram", "social.shareBox.instagram", 0xc13584},
    {"btn_tumblr", "Tumblr", "social.shareBox.tumblr", 0x35465c},
};

// The popup type is deduced from the pointer passed in. The returned object owns the whole tree;
// pop and window are plain pointers into it, valid only while it lives.
template <class Popup>
std::unique_ptr<GameObject> Shell(const char* name, Popup*& pop, float height, GameObject*& window) {
    auto root = GameObject::Create(name);
    window = PopupShellOn(root.get(), pop, "card", height);
    return root;
}

}  // namespace

// The popup's own methods are bound through the root object, whose component PopupShellOn hands
// back in pop. The later builders follow the same pattern.
std::unique_ptr<GameObject> BuildPrevADPop() {
    PrevADPop* pop = nullptr;
    GameObject* window = nullptr;
    auto root = Shell("PrevADPop", pop, 900, window);
    TitleAndClose(window, root.get(), 450, "PREV_GAME_TITLE");
    // Both pictures share one place and size, so only one of them may be active at a time.
    pop->m_Global_MainSprite = PromoPicture(window, "GlobalMain", {0, 30}, "popup_event1_en", {520, 640});
    // No Korean picture ships: the game speaks no Korean.
    pop->m_KR_MainSprite = PromoPicture(window, "KRMain", {0, 30}, "popup_event1_kr", {520, 640});
    pop->m_KR_MainSprite->gameObject()->SetActive(false);
    pop->rewardKey = Engine::Current().settings().GetString("social.prevGame.key");
    Caption(Btn(window, "GoBtn", {0, -370}, {360, 84}, kPink, root.get(), "GoNetwork", ""), "PREV_GAME_GO");
    return root;
}

std::unique_ptr<GameObject> BuildOSTAlbumAdPopup() {
    OSTAlbumAdPopup* pop = nullptr;
    GameObject* window = nullptr;
    auto root = Shell("OSTAlbumAdPopup", pop, 880, window);
    TitleAndClose(window, root.get(), 440, "OST_ALBUM_TITLE");
    // The two language pictures lie exactly on top of each other and are both handed to the popup;
    // this builder does not choose between them.
    pop->enImage = PromoPicture(window, "EnImage", {0, 40}, "ost_album_en", {520, 600})->gameObject();
    pop->twImage = PromoPicture(window, "TwImage", {0, 40}, "ost_album_tw", {520, 600})->gameObject();
    Sprite* line = Box(Node(window, "Line", {0, -290}), "white", {40, 6}, kPink);
    line->gameObject()->AddComponent<OSTAlbumLineSprite>();
    // The check box sits at -230 with its caption to the right, and the button at 180 starts at
    // 80, which leaves the caption the space between them.
    pop->checkBox = DayCheckBox(window, -370);
    Caption(Btn(window, "OkBtn", {180, -370}, {200, 80}, kPink, root.get(), "OnClosePopup", ""), "COMMON_OK");
    return root;
}

// Has a single picture for all languages, so the check box is the only part the popup needs a
// reference to.
std::unique_ptr<GameObject> BuildBookAdPop() {
    BookAdPop* pop = nullptr;
    GameObject* window = nullptr;
    auto root = Shell("BookAdPop", pop, 880, window);
    TitleAndClose(window, root.get(), 440, "BOOK_AD_TITLE");
    PromoPicture(window, "BookImage", {0, 40}, "popup_event2_book", {520, 600});
    pop->checkBox = DayCheckBox(window, -370);
    Caption(Btn(window, "GoBtn", {180, -370}, {200, 80}, kPink, root.get(), "GoNetwork", ""), "BOOK_AD_GO");
    return root;
}

// The popup turns pages through lists that run in parallel: one index stands for the same page's
// picture, title key, address and dot.
std::unique_ptr<GameObject> BuildCharacterGoodsPop() {
    CharacterGoodsPop* pop = nullptr;
    GameObject* window = nullptr;
    auto root = Shell("CharacterGoodsPop", pop, 960, window);
    TitleAndClose(window, root.get(), 480, "GOODS_AD_TITLE");
    // Starts on the first page's picture, the same name the loop stores at index 0.
    pop->curADSprite = PromoPicture(window, "CurAD", {0, 60}, "popup_event3_goods_1", {480, 560});
    pop->adTitleLabel = Text(Node(window, "AdTitle", {0, -255}), "", 28, kInk);
    const Settings& settings = Engine::Current().settings();
    GameObject* dots = Node(window, "Dots", {0, -305});
    // For i = 0 the suffix is "1", giving "popup_event3_goods_1" and "GOODS_AD_PAGE_1", with the
    // dot at x = -36; the next two dots land at 0 and 36.
    for (int i = 0; i < kGoodsPages; ++i) {
        const std::string n = std::to_string(i + 1);
        pop->goodsSpriteArr.push_back("popup_event3_goods_" + n);
        pop->adTitleKeyArr.push_back("GOODS_AD_PAGE_" + n);
        // Added even if the setting is missing, so that the later addresses keep their page's
        // index.
        pop->adURLArr.push_back(settings.GetString(kGoodsUrlSettingPrefix + n));
        // Each dot starts with the inactive picture; none is singled out as the current page here.
        pop->indexSpriteArr.push_back(PromoPicture(dots, ("Dot" + n).c_str(), {(static_cast<float>(i) - 1) * 36, 0},
                                              CharacterGoodsPop::DEACTIVE_INDEX_SPRITE, {24, 24}));
    }
    Btn(window, "PrevBtn", {-270, 60}, {56, 120}, kGrey, root.get(), "OnPrevAD", "<", 34);
    Btn(window, "NextBtn", {270, 60}, {56, 120}, kGrey, root.get(), "OnNextAD", ">", 34);
    pop->checkBox = DayCheckBox(window, -400);
    Caption(Btn(window, "GoBtn", {180, -400}, {200, 80}, kPink, root.get(), "OnGoADPage", ""), "GOODS_AD_GO");
    return root;
}

std::unique_ptr<GameObject> BuildSNSChanelPopup() {
    SNSChanelPopup* pop = nullptr;
    GameObject* window = nullptr;
    auto root = Shell("SNSChanelPopup", pop, 520, window);
    TitleAndClose(window, root.get(), 260, "SNS_CHANNEL_TITLE");
    pop->mentLabel = CaptionAt(window, "Ment", {0, 90}, "SNS_CHANNEL_MENT", 26);
    pop->mentLabel->SetMaxWidth(520);
    // SNSButton belongs to the component added on the next line and not to the popup, so the
    // button has to be its own target.
    GameObject* btn = OwnButton(window, "ChannelBtn", {0, -60}, {380, 90}, "SNSButton", "SNS_CHANNEL_BTN");
    auto* unit = btn->AddComponent<SNSUrlBtn>();
    unit->ApplyLinkSettings("social.snsChannel");
    unit->mentLabel = "SNS_CHANNEL_ASK";
    unit->okLabel = "SNS_CHANNEL_OK";
    // Takes the button's last child as its caption. This must stay ahead of the reward badge,
    // which is added to the same button and would then be the last child.
    pop->okLabel = btn->GetChild(btn->childCount() - 1)->GetComponent<Label>();
    GameObject* badge = Node(btn, "RewardBadge", {170, 40});
    Box(badge, "circle", {40, 40}, 0xff5252);
    unit->rewardToggle = badge;
    Caption(Btn(window, "OkBtn", {0, -190}, {220, 80}, kGrey, root.get(), "OnClosePopup", ""), "COMMON_CLOSE");
    return root;
}

// The page fills the shop's tab area (its totals hidden on this tab), between the tab row and
// the free-gold box below it.
std::unique_ptr<GameObject> BuildChargeEventPage() {
    // A plain page without a popup shell or a close button; the caller owns the returned tree.
    auto root = GameObject::Create("ChargeEventPage");
    GameObject* page = root.get();
    const Settings& settings = Engine::Current().settings();
    CaptionAt(page, "Title", {0, 320}, "EVENT_PAGE_TITLE", 32);

    // The official page: paid once, then only opened; the done mark says so.
    GameObject* landing = OwnButton(page, "LandingBtn", {0, 215}, {560, 100}, "OnLandingPage", "EVENT_LANDING_BTN");
    auto* unit = landing->AddComponent<PageLandingUnit>();
    unit->ApplyLinkSettings("social.landingPage");
    // The mark covers only the right end of the button, from 182 to 278 of the 280 on that side,
    // so the caption stays readable and the page can still be opened.
    GameObject* done = Node(landing, "Complete", {230, 0});
    Box(done, "button_small", {96, 56}, kGrey);
    CaptionAt(done, "Label", {}, "EVENT_DONE", 22);
    unit->completeObj = done;

    GameObject* sns = OwnButton(page, "SNSBtn", {0, 90}, {560, 100}, "SNSButton", "SNS_CHANNEL_BTN");
    auto* snsUnit = sns->AddComponent<SNSUrlBtn>();
    // The same prefix as in the social-channel popup, so both buttons share one reward key: a
    // reward used on either is used on both.
    snsUnit->ApplyLinkSettings("social.snsChannel");
    snsUnit->mentLabel = "SNS_CHANNEL_ASK";
    snsUnit->okLabel = "SNS_CHANNEL_OK";
    GameObject* badge = Node(sns, "RewardBadge", {250, 40});
    Box(badge, "circle", {40, 40}, 0xff5252);
    snsUnit->rewardToggle = badge;

    // The event picture the share posts, shown as it goes out.
    GameObject* share = Node(page, "Share", {0, -120});
    // The panel is 300 high around -120, so its upper edge is at 30, just under the channel
    // button, which ends at 40.
    Box(Node(share, "Bg"), "box", {560, 300}, kBand);
    GameObject* preview = Node(share, "Preview", {-120, 10});
    preview->AddComponent<Texture>()->SetSize(280, 147);
    // Looks for the Texture on its own object when enabled, so the two components have to sit
    // together here.
    preview->AddComponent<SharePicturePreview>();
    CaptionAt(share, "Ment", {150, 60}, "EVENT_SHARE_MENT", 22)->SetMaxWidth(220);
    GameObject* shareBtn = OwnButton(share, "ShareBtn", {150, -60}, {220, 84}, "OnShareTwitter", "EVENT_SHARE_BTN");
    auto* shareUnit = shareBtn->AddComponent<TwitterShareUnit>();
    // The share keeps its gold as a number, unlike the link buttons, which hold it as text; a
    // missing setting gives 0.
    shareUnit->rewardValue = settings.GetInt("social.twitterShare.gold", 0);
    // Has the place and size of the share button and is made after it as a sibling, so it covers
    // the button completely when shown.
    GameObject* shared = Node(share, "Complete", {150, -60});
    Box(shared, "button", {220, 84}, kGrey);
    CaptionAt(shared, "Label", {}, "EVENT_DONE", 26);
    shareUnit->shareCompleteObj = shared;
    return root;
}

btnShareBox* BuildShareBox(GameObject* parent) {
    // Created inactive and switched on at the end, so that the components are first enabled with
    // all their references filled.
    GameObject* o = Node(parent, "btnShareBox", kShareBoxPlace, false);
    auto* box = o->AddComponent<btnShareBox>();
    // The box sets its toggle's x to -288 in this frame: the frame puts it on the box's own x,
    // a little smaller, so that the open box fits above the daily-gold widget.
    constexpr float kColumn = -288, kTop = 250, kScale = 0.92f;
    // The shift cancels the column's offset: 288 * 0.92 = 264.96 to the right, and the scaled
    // column lies 264.96 to the left, which together give the box's own x.
    GameObject* frame = Node(o, "Frame", {-kColumn * kScale, 0});
    frame->localScale = {kScale, kScale};
    auto* layout = o->AddComponent<ShareBoxLayout>();
    layout->top = kTop;
    layout->firstCellY = 207;
    Sprite* bg = Box(Node(frame, "sp_BG_ON", {kColumn, 0}), "white", {110, 430}, kBand, 0.94f);
    box->sp_BG_ON = bg;
    layout->background = bg;

    GameObject* panel = Node(frame, "panel_Group");
    box->panel_Group = panel;
    GameObject* gridObj = Node(panel, "Grid_share", {kColumn, 0});
    auto* grid = gridObj->AddComponent<Grid>();
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 85;
    box->Grid_share = grid;
    layout->grid = grid;
    // Pointers to the box's fields in the order of kShareChannels; a channel added to the table
    // needs a slot here, or the loop would run past the end of this list.
    Ref<GameObject>* slots[] = {&box->btn_facebook, &box->btn_twitter, &box->btn_youtube, &box->btn_instar, &box->btn_tumblr};
    for (size_t i = 0; i < std::size(kShareChannels); ++i) {
        const ShareChannel& c = kShareChannels[i];
        // As in OwnButton, the label's parent is the button, which becomes its own target for the
        // ShareBoxLink added to it below.
        GameObject* btn = Btn(gridObj, c.name, {}, {96, 72}, c.colour, nullptr, "OnOpenPage", c.caption, 17)->gameObject()->parent();
        btn->GetComponent<Button>()->BindMethod(btn, "OnOpenPage");
        btn->AddComponent<ShareBoxLink>()->ApplyLinkSettings(c.settings);
        *slots[i] = btn;
    }

    // Its target is the outer object that holds btnShareBox. The button hangs on the frame beside
    // panel_Group, so hiding the panel leaves the toggle on screen.
    Label* toggle = Btn(frame, "btn_OnOFF", {kColumn, -125}, {96, 60}, kPink, o, "BtnOnOffAnimation", "", 22);
    Caption(toggle, "EVENT_SHARE_BTN");
    box->btn_OnOFF = toggle->gameObject()->parent();
    o->SetActive(true);
    return box;
}

void AddShareBoxToWaitRoom(WaitRoomSceneParts& parts) {
    // A wait room without its outside part gets no share box.
    if (!parts.outSide) return;
    GameObject* place = parts.outSide->gameObject();
    btnShareBox* box = BuildShareBox(Node(place, "ShareBoxHolder", kShareBoxHolder));
    // The daily-gold pass moves the box while its widget shows.
    if (auto* pass = place->GetComponentInChildren<EverydayGoldEvent>(true)) pass->shareBox = box->gameObject();
}

}  // namespace hl
