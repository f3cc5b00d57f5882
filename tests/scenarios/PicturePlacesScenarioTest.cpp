// What the served game draws where, in English and Traditional Chinese, checked on the rendered
// screen and the widgets' places: the album guide's boy on its card, a date's end panels over
// its end picture, the gold and ticket panels with their icons, the six opened eggs of the
// Gotya and its list of prizes, the tip in his room, the story hint popup's price, the date
// list's title band, the invite popups' words. Screenshots of each.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UISystem.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/gacha/GotyaResultController.h"
#include "game/gacha/GotyaSceneManager.h"
#include "game/hub/AlbumStory.h"
#include "game/hub/DateTipBox.h"
#include "game/hub/SelectDateSceneManager.h"
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "engine/text/Utf8.h"
#include "game/playerdata/UIData.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "tests/scenarios/StoryScenarioGame.h"
#include "tests/support/HubLaunch.h"
#include "tests/support/ScreenPlaces.h"

namespace hl::test {
namespace {

class PicturePlaces : public LanguageScenario {
protected:
    // Pixels of the rectangle on the screen that are not white.
    int Inked(const Image& screen, const Rect& r) {
        int n = 0;
        ForPixels(screen, r, [&](int, int, const uint8_t* px) { n += px[0] < 235 || px[1] < 235 || px[2] < 235; });
        return n;
    }
};

// The lines a label shows, and the characters of its shortest one.
std::vector<std::string> LinesOf(const Label& label) {
    std::vector<std::string> lines(static_cast<size_t>(label.lineCount()));
    for (const Label::Run& run : label.runs()) lines[static_cast<size_t>(run.line)] += run.text;
    return lines;
}
size_t Characters(const std::string& text) {
    size_t at = 0, n = 0;
    while (at < text.size()) NextCodePoint(text, at), ++n;
    return n;
}

// The guide a finished episode leaves for the room shows its boy standing on its card.
TEST_P(PicturePlaces, TheAlbumGuideShowsItsBoyOnItsCard) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    UIData& ui = *DataManager::FindUIData();
    ui.albumInduceIndex = 0;
    ui.lastWaitRoomType(WaitPlaceManager::eWaitPlaceType::MyRoom);
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_WaitRoom"));
    auto* guide = FrontAs<AlbumInducePop>();
    ASSERT_NE(guide, nullptr);
    Shot(Named("album_guide"), 30);
    GameObject* boy = guide->boyRoot->GetChild(0);
    ASSERT_NE(boy, nullptr);
    // Whole, from his hair to his shoes, and drawn.
    EXPECT_TRUE(Inside(Bounds(boy), ShownArea(boy))) << "the guide cuts its boy";
    const Rect seen = Intersect(Bounds(boy), ShownArea(boy));
    ASSERT_GT(seen.h, 400);
    EXPECT_GT(Inked(Screen(), seen), seen.w * seen.h / 5) << "the guide's card is empty where its boy stands";
    // His words leave no word alone on a line.
    for (const std::string& line : LinesOf(*guide->induceInfoLabel)) EXPECT_GE(Characters(line), 4u) << "\"" << line << "\" stands alone on a line";
}

// After a date the end panels open over its end picture, the last thing the date showed, not
// over the page before it: around the panel's card the dimmed screen is the end picture.
TEST_P(PicturePlaces, ADatesEndPanelsStandOverItsEndPicture) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(LaunchDateStory(eScriptType::NormalDate_1, CommonDefine::eCharacterType::boy_3));
    ASSERT_TRUE(OpenTheStoryPastItsCover());
    StoryIllustObjectUnit* end = nullptr;
    for (int guard = 0; guard < 30 && !end; ++guard) {
        auto* shown = game->engine().FindObjectOfType<StoryIllustObjectUnit>();
        if (shown && shown->IsLive() && shown->m_IsEndIllust) {
            end = shown;
            break;
        }
        ASSERT_TRUE(game->Tap(Player().stage.choices.empty() ? "Scene_Story/NextBtn" : "Scene_Story/Selection/Root/Selection_0"));
        game->RunFrames(2);
    }
    ASSERT_NE(end, nullptr);
    // The date collected gold and a ticket on its way.
    Story().SaveScriptGold(eScriptType::NormalDate_1, "boy_3", 300);
    Story().SaveScriptGotyaTicket(eScriptType::NormalDate_1, "boy_3", 1);
    game->RunFrames(60);
    const Image picture = end->illustSprite->picture()->image();
    ASSERT_TRUE(game->Tap(end->gameObject()->Path() + "/EndIllustObj/Btns/GoBtn"));
    game->RunFrames(3);
    ASSERT_EQ(TopEndPanel(), "LikePoint");
    Shot(Named("date_end_panel"), 30);
    // Below the card, the screen is the end picture under the panel's dim (55 % black).
    const Image screen = Screen();
    double error = 0;
    int n = 0;
    ForPixels(screen, {-360, -640, 720, 260}, [&](int x, int y, const uint8_t* px) {
        const uint8_t* want = picture.At(x * picture.width / 720, y * picture.height / 1280);
        for (int c = 0; c < 3; ++c) error += std::abs(px[c] - want[c] * 0.45);
        ++n;
    });
    EXPECT_LT(error / (3 * n), 6) << "the end panel does not stand over the end picture";
    EXPECT_FALSE(Shown(end->gameObject()->Path() + "/EndIllustObj/Btns")) << "its buttons stay under the panel";
    // The gold and the ticket panels show what they give: the reward popups' coin and
    // ticket over the count, clear of the words and the buttons.
    ASSERT_TRUE(TapEndPanel(*game, "LikePoint"));
    for (const char* panel : {"Gold", "GotyaTicket"}) {
        SCOPED_TRACE(panel);
        ASSERT_EQ(TopEndPanel(), panel);
        Shot(Named(std::string("date_end_") + panel), 30);
        GameObject* root = game->Find(std::string("Scene_Story/StoryEndObj/Root/") + panel);
        GameObject* icon = root->Find("Icon");
        ASSERT_TRUE(icon && icon->activeInHierarchy());
        ASSERT_NE(icon->GetComponent<Sprite>()->picture(), nullptr);
        const Rect at = Bounds(icon);
        EXPECT_GE(at.w, 100);
        EXPECT_TRUE(Inside(at, Bounds(root->Find("Bg"))));
        for (const char* other : {"Title", "Count", "Info", "Desc", "OkBtn", "Buttons"}) {
            GameObject* o = root->Find(other);
            if (!o || !o->activeInHierarchy()) continue;
            EXPECT_GE(Gap(at, Bounds(o)), 8) << other;
        }
        EXPECT_GT(Inked(Screen(), at), at.w * at.h / 4) << "no icon is drawn";
        ASSERT_TRUE(TapEndPanel(*game, panel));
    }
    ASSERT_TRUE(TapThroughEndPanels());
}

// The six eggs of a six-draw open side by side, each whole, below the Gotya's title and above
// the list of what was won, whose rows all stand clear of its header and its buttons.
TEST_P(PicturePlaces, TheSixOpenedEggsAndTheListOfPrizesEachKeepTheirPlace) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    GameBase::FindInstance()->goodsManager->canGotyaValue("5");
    ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Gotya, true));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_Gotya"));
    GotyaResultController& result = *GotyaSceneManager::FindInstance()->gotyaResultCtrl;
    ASSERT_TRUE(game->Tap("Scene_Gotya/Gotya/Buttons/GotyaMultipleBtn"));
    int effects = 0;
    EventManager::EVENT_GOTYA_EFFECT_END.Subscribe(this, 73, [&] { ++effects; });
    ASSERT_TRUE(game->RunUntil([&] { return effects > 0; }, 10));
    EventManager::EVENT_GOTYA_EFFECT_END.Unsubscribe(this, 73);
    game->Advance(1);
    Shot(Named("gotya_six_opened"), 1);
    ASSERT_TRUE(result.resultItemRoot->activeSelf());
    ASSERT_EQ(result.eggRoot->childCount(), 6u);
    const Rect title = Bounds(game->Find("Scene_Gotya/Gotya/Title"));
    const Rect window = Bounds(result.resultItemRoot->Find("Bg"));
    std::vector<Rect> eggs;
    for (auto& egg : result.eggRoot->children()) eggs.push_back(Bounds(egg.get()));
    for (size_t i = 0; i < eggs.size(); ++i) {
        SCOPED_TRACE("egg " + std::to_string(i));
        EXPECT_TRUE(Inside(eggs[i], {-360, -640, 720, 1280}));
        EXPECT_FALSE(Overlap(eggs[i], title)) << "over the title";
        EXPECT_FALSE(Overlap(eggs[i], window)) << "over the list";
        for (size_t j = i + 1; j < eggs.size(); ++j) EXPECT_FALSE(Overlap(eggs[i], eggs[j])) << "over egg " << j;
    }
    // The header is the card's top band; the buttons stand at its foot.
    const float headerBottom = window.y + window.h - 100;
    const Rect buttons = Bounds(result.btnGrid->gameObject());
    for (int i = 0; i < result.resultCount(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Rect row = Bounds(result.resultItems[static_cast<size_t>(i)]->gameObject());
        EXPECT_LE(row.y + row.h, headerBottom - 6) << "cut by the header";
        EXPECT_GE(Gap(row, buttons), 6) << "on the buttons";
        EXPECT_TRUE(Inside(row, window));
    }
}

// Whether a point lies inside a pill (a box with round ends) by at least `margin`.
bool InPill(const Rect& pill, float x, float y, float margin) {
    const float r = pill.h / 2, cx = std::clamp(x, pill.x + r, pill.x + pill.w - r), cy = pill.y + r;
    return std::hypot(x - cx, y - cy) <= r - margin;
}

// The tip in his room holds every line of what his stories wait for inside its pill, clear of
// its round ends; a wrapped sentence leaves no word alone on a line; and it names his story
// as its button does.
TEST_P(PicturePlaces, HisRoomsTipHoldsItsLinesAndNamesTheStoriesAsTheirButtons) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    for (CommonDefine::eCharacterType boy : CommonDefine::kBoys) {
        SCOPED_TRACE(SaveText::Name(boy));
        DataManager::Get().characterData->hisRoomCharacter(boy);
        ASSERT_TRUE(GameBase::FindInstance()->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_HisRoom, true));
        ASSERT_TRUE(ReachServedScene(*game, "Scene_HisRoom"));
        HisRoomTip& tip = *HisRoomSceneManager::FindInstance()->storyMng->tipMent;
        if (boy == CommonDefine::eCharacterType::boy_1) Shot(Named("hisroom_tip"), 20);
        Label& words = *tip.tipMentLabel;
        const Rect pill = Bounds(tip.activeRoot->Find("Bg")), at = words.WorldRect();
        EXPECT_GE(Gap(pill, Bounds(game->Find("Scene_HisRoom/NameBand"))), 6) << "the tip runs into the room's name";
        EXPECT_GE(Gap(pill, Bounds(game->Find("Scene_HisRoom/MentBubble/Bubble/Rim"))), 4) << "the tip runs into his bubble";
        const float lineHeight = words.height() / static_cast<float>(words.lineCount());
        for (const Label::Run& run : words.runs()) {
            const float left = at.x + run.x, right = left + run.w, top = at.y + at.h - run.line * lineHeight;
            for (float x : {left, right})
                for (float y : {top, top - lineHeight}) EXPECT_TRUE(InPill(pill, x, y, 4)) << run.text << " touches the pill's edge";
        }
        for (const std::string& line : LinesOf(words)) EXPECT_GE(Characters(line), 3u) << "\"" << line << "\" stands alone on a line";
        // Nothing is open yet: the tip is about his first story.
        const std::string button = LocalizeText("HIS_ROOM_STORY_BTN_1");
        EXPECT_NE(words.text().find(button), std::string::npos) << words.text() << " names the story otherwise than its button, " << button;
    }
}

// The story's hint popup shows its price beside a coin, the coin clear of the words, both in
// the button.
TEST_P(PicturePlaces, TheHintPopupsCoinStandsClearOfItsPrice) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(LaunchRow(0));
    ASSERT_TRUE(OpenTheStoryPastItsCover());
    for (int guard = 0; guard < 40 && !Shown("Scene_Story/Selection/HintGroup/HintBtn"); ++guard) {
        ASSERT_FALSE(Player().isAllStoryObjEnd) << "no choice offers a hint";
        ASSERT_TRUE(TapPage());
        game->RunFrames(2);
    }
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/HintGroup/HintBtn"));
    game->RunFrames(30);
    ASSERT_EQ(FrontName(), "BuySelectionPop");
    Shot(Named("story_hint_popup"), 1);
    GameObject* window = FrontPopup()->gameObject()->Find("Window");
    const Rect button = Bounds(window->Find("GoldBtn")), coin = Bounds(window->Find("GoldIcon"));
    Label& price = *window->Find("GoldBtn/Label")->GetComponent<Label>();
    EXPECT_NE(price.text().find("2000"), std::string::npos) << price.text();
    const Rect words = price.WorldRect();
    EXPECT_GE(Gap(coin, words), 10) << "the coin touches \"" << price.text() << "\"";
    EXPECT_EQ(price.lineCount(), 1);
    EXPECT_TRUE(Inside(coin, button));
    EXPECT_TRUE(Inside(words, button));
}

// The date list's preview shows a title band only with a date chosen: with none, the boy's
// picture shows through where the band stands; with one, its title stands on the band.
TEST_P(PicturePlaces, TheDateListShowsATitleBandOnlyForAChosenDate) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/DateBtn"));
    ASSERT_TRUE(ReachServedScene(*game, "Scene_SelectDate"));
    const std::string tip = "Scene_SelectDate/DateSelectRoom/TipBox/";
    GameObject* band = game->Find(tip + "TitleBand");
    ASSERT_NE(band, nullptr);
    // Where the band stands: its box, 300 by 56.
    const Rect place{band->WorldPosition().x - 150, band->WorldPosition().y - 28, 300, 56};
    // How far the screen there is from the boy's picture under it.
    Sprite& picture = *SelectDateSceneManager::FindInstance()->storyInfoCtrl->tipBoxCtrl->tipBGSprite;
    auto coveredBy = [&] {
        const Rect at = picture.WorldRect();
        const Image& img = picture.picture()->image();
        double error = 0;
        int n = 0;
        ForPixels(Screen(), place, [&](int x, int y, const uint8_t* px) {
            const float sx = static_cast<float>(x) - 360, sy = 640 - static_cast<float>(y);
            const uint8_t* want = img.At(static_cast<int>((sx - at.x) / at.w * img.width), static_cast<int>((at.y + at.h - sy) / at.h * img.height));
            for (int c = 0; c < 3; ++c) error += std::abs(px[c] - want[c]);
            n += 3;
        });
        return error / std::max(1, n);
    };
    ASSERT_NE(picture.picture(), nullptr);
    Shot(Named("date_list_no_date"), 10);
    EXPECT_LT(coveredBy(), 4) << "an empty white bar stands on the picture";
    ASSERT_TRUE(game->Tap("Scene_SelectDate/DateSelectRoom/DateKinds/NormalDate_1"));
    game->RunFrames(30);
    Shot(Named("date_list_date"), 10);
    Label& title = *SelectDateSceneManager::FindInstance()->storyInfoCtrl->tipBoxCtrl->dateTitle;
    EXPECT_FALSE(title.text().empty());
    EXPECT_TRUE(title.gameObject()->activeInHierarchy());
    EXPECT_TRUE(Inside(title.WorldRect(), place));
}

// The words of the invite popups stand between the title band and the boys' cards, clear of
// both, however many lines a language needs, and leave no word alone on a line.
TEST_P(PicturePlaces, TheInvitePopupsWordsStandClearOfTheCards) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    ASSERT_TRUE(CloseStartPopups());
    for (const char* tickets : {"0", "1"}) {
        SCOPED_TRACE(std::string("boy tickets ") + tickets);
        GameBase::FindInstance()->goodsManager->boyTicketValue(tickets);
        ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/InviteBtn"));
        game->RunFrames(30);
        ASSERT_NE(FrontPopup(), nullptr);
        Shot(Named(std::string("invite_words_") + tickets), 1);
        GameObject* window = FrontPopup()->gameObject()->Find("Window");
        const Rect card = Bounds(window->Find("Bg")), desc = Bounds(window->Find("Desc"));
        for (const std::string& line : LinesOf(*window->Find("Desc")->GetComponent<Label>()))
            EXPECT_GE(Characters(line), 4u) << "\"" << line << "\" stands alone on a line";
        const float bandFoot = card.y + card.h - 100;
        EXPECT_LE(desc.y + desc.h, bandFoot - 8) << "the words touch the title band";
        int checked = 0;
        for (auto& cell : window->Find("Characters")->children()) {
            if (!cell->activeInHierarchy()) continue;
            EXPECT_GE(Gap(desc, Bounds(cell.get())), 8) << "the words touch the cards";
            ++checked;
        }
        EXPECT_EQ(checked, 6);
        FrontPopup()->OnClosePopup();
        game->RunFrames(5);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PicturePlaces, ShippedLanguages(), LanguageName);

}  // namespace
}  // namespace hl::test
