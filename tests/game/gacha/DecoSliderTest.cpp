// The decoration bar: the totals (repeats, entries naming nothing), the share and its bars
// (the rounding that hides the next bar), the walk over the chapter rows as a table, the
// announcements in the room (keys, index, album mark, the last one's go-to-album button),
// no second announcement, a sequence cut short finished and paid once at the next showing,
// the info popup's lines and the album's view of the share.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/gacha/DecoValues.h"
#include "game/hub/AlbumDecoShare.h"
#include "tests/game/gacha/DecoRoomFixture.h"

namespace hl::test {
namespace {

// The sample tables: Vintage pieces 0, Romantic 2, Nature 3, Space 3, Vivid 4 a slot; items
// 0 to 9 are worth 1, 10 to 19 are worth 3; 100 in all.
constexpr const char* kAllNature = "2_0,2_1,2_2,2_3,2_4";  // 15
constexpr const char* kAllVivid = "4_0,4_1,4_2,4_3,4_4";   // 20

std::vector<AlbumChapterInfo> Rows(const std::vector<int>& needs) {
    std::vector<AlbumChapterInfo> rows;
    for (int r : needs) rows.push_back({"Album_Nineteen", "", std::to_string(r), "", ""});
    return rows;
}

TEST(DecoSliderWalk, AnnouncesThePassedRowsOnceAndNeverMovesBack) {
    const auto rows = Rows({0, 10, 30, 100});
    struct Case {
        float p;
        const char* saved;
        int nextRow, first, last;
        bool save;
        const char* finalIndex;
    };
    const Case cases[] = {
        {0, "0", 0, 0, -1, true, "0"},        // 0 >= 0: stops at once, nothing announced
        {35, "0", 3, 0, 2, true, "3"},        // three rows passed
        {100, "3", 3, 3, 3, true, "-1"},      // 100 includes the row it stops at
        {100, "0", 3, 0, 3, true, "-1"},      // all four at once
        {10, "1", 1, 1, 0, true, "1"},        // exactly at a requirement: not yet announced
        {12, "1", 2, 1, 1, true, "2"},        // just above it: announced
        {5, "2", 1, 0, -1, false, ""},        // the walk stops before the saved row
        {50, "-1", -1, 0, -1, false, ""},     // everything was announced
        {35, "junk", 3, 0, 2, true, "3"},     // an unreadable index reads as the first row
    };
    for (const Case& c : cases) {
        const DecoSlider::Announcement a = DecoSlider::PlanAnnouncement(rows, c.p, c.saved);
        SCOPED_TRACE(std::to_string(c.p) + " from " + c.saved);
        EXPECT_EQ(a.nextRow, c.nextRow);
        EXPECT_EQ(a.save, c.save);
        if (!c.save) continue;
        EXPECT_EQ(a.first, c.first);
        EXPECT_EQ(a.last, c.last);
        EXPECT_EQ(a.finalIndex, c.finalIndex);
    }
    // A share past every requirement below 100 (the table does not end at 100): nothing.
    EXPECT_FALSE(DecoSlider::PlanAnnouncement(Rows({0, 10}), 50, "0").save);
    EXPECT_FALSE(DecoSlider::PlanAnnouncement({}, 0, "0").save);
}

TEST(DecoValueEntries, OnlyEntriesNamingAPieceOrAnItemCount) {
    EXPECT_EQ(DecoValues::ItemOf("19"), 19);
    EXPECT_FALSE(DecoValues::ItemOf("20"));
    EXPECT_FALSE(DecoValues::ItemOf("-1"));
    EXPECT_FALSE(DecoValues::ItemOf("Cat"));
    EXPECT_EQ(DecoValues::PieceOf("4_4"), (std::pair{4, 4}));
    EXPECT_EQ(DecoValues::PieceOf("Nature_Bed"), (std::pair{2, 4}));
    for (const char* bad : {"5_0", "0_5", "0_6", "0", "_", "a_b", "-1_0", "0_Carpet"})
        EXPECT_FALSE(DecoValues::PieceOf(bad)) << bad;
}

class DecoBar : public DecoRoomFixture {};

TEST_F(DecoBar, TotalsCountRepeatsTwiceAndEntriesNamingNothingNotAtAll) {
    Save("DecoItemHaveList", "0,0,19,20,-3,Cat,,x");  // 1 + 1 + 3
    Save("InteriorHaveItemList", "4_0,4_0,Nature_Bed,5_0,0_9,9,,1_");  // 4 + 4 + 3
    ASSERT_TRUE(EnterRoom());
    DecoSlider& bar = Bar();
    EXPECT_FLOAT_EQ(bar.maxDecoScore, 100);
    EXPECT_FLOAT_EQ(bar.curDecoScore, 16);
    EXPECT_DOUBLE_EQ(bar.GetCurDecoPercent(), 16);
    EXPECT_EQ(bar.GetCurInteriorDecoValue(3, 1), 3);
    EXPECT_EQ(bar.GetCurInteriorDecoValue(5, 0), 0);
    EXPECT_EQ(bar.GetInteriorItemDecoValue("12"), 3);
    EXPECT_EQ(bar.GetInteriorItemDecoValue("42"), 0);
    EXPECT_FLOAT_EQ(bar.decoSlider[0]->value(), 0.16f);
    // The sample table: 0, 10, 20, 30, 60, 100; the walk stops at 20.
    EXPECT_FLOAT_EQ(bar.decoSlider[1]->value(), 0.2f);
    EXPECT_EQ(bar.percentLabel->text(), "16%");
    // The album reads the same share through the service.
    ASSERT_NE(FindAlbumDecoShare(), nullptr);
    EXPECT_DOUBLE_EQ(FindAlbumDecoShare()->GetCurDecoPercent(), 16);
}

TEST_F(DecoBar, AShareThatRoundsTo100HidesTheNextBarWithoutEndingTheWalk) {
    WriteJson("MyRoomItemDecoValueData", "[\"199\",\"1\"]");
    WriteJson("MyRoomInteriorDecoValueData", "{}");
    WriteChapters({0, 100});
    Save("DecoItemHaveList", "0");
    Save("NextAlbumOpenIndex", "1");
    ASSERT_TRUE(EnterRoom());
    DecoSlider& bar = Bar();
    EXPECT_FLOAT_EQ(static_cast<float>(bar.GetCurDecoPercent()), 99.5f);
    EXPECT_FALSE(bar.decoSlider[1]->gameObject()->activeSelf());
    EXPECT_EQ(NextIndex(), "1");
    EXPECT_TRUE(Announcements().empty());

    // All of it: 100, the last row announced, nothing ever again.
    Save("DecoItemHaveList", "0,1");
    ShowAgain();
    ASSERT_EQ(Announcements().size(), 1u);
    EXPECT_EQ(NextIndex(), "-1");
    ASSERT_TRUE(CloseAnnouncement());
    ShowAgain();
    EXPECT_TRUE(Announcements().empty());
    EXPECT_EQ(NextIndex(), "-1");
}

TEST_F(DecoBar, NothingOwnedStopsAtTheFirstRowAndSavesIt) {
    WriteChapters({0, 10, 30, 100});
    ASSERT_TRUE(EnterRoom());
    EXPECT_DOUBLE_EQ(Bar().GetCurDecoPercent(), 0);
    EXPECT_EQ(NextIndex(), "0");
    EXPECT_TRUE(Announcements().empty());
    EXPECT_TRUE(Bar().decoSlider[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Bar().decoSlider[1]->value(), 0);
    EXPECT_FALSE(Selections().GetNewAlbumStory());
}

TEST_F(DecoBar, PassedChaptersAreAnnouncedOneByOneEachPayingAKey) {
    WriteChapters({0, 10, 30, 100});
    Save("InteriorHaveItemList", std::string(kAllNature) + "," + kAllVivid);  // 35
    const int keys = 0;
    ASSERT_TRUE(EnterRoom());
    EXPECT_EQ(Keys(), keys + 1);
    EXPECT_EQ(NextIndex(), "1");
    EXPECT_TRUE(Selections().GetNewAlbumStory());
    EXPECT_TRUE(Find(std::string(kMyRoom) + "Menu/AlbumBtn/NewMark")->activeSelf());

    // Chapter 1 (requirement 0) was open from the start, and may have been read long since: its
    // popup pays the key for passing it and calls it no new chapter.
    const std::string expectedTitle[] = {"Decoration Reward", "New Chapter", "New Chapter"};
    const std::string expectedDesc[] = {
        "Your room's decoration passed Album of Twenty, chapter 1, which was open from the start. You got one album key.",
        "Your room's decoration reached Album of Twenty, chapter 2! You got one album key.",
        "Your room's decoration reached Album of Twenty, chapter 3! You got one album key."};
    for (int r = 0; r < 3; ++r) {
        auto pops = Announcements();
        ASSERT_EQ(pops.size(), 1u) << r;
        NextAlbumOpenAlertPop& pop = *pops[0];
        EXPECT_EQ(pop.chapterNum, r + 1);
        EXPECT_EQ(pop.isLastOpenPop, r == 2);
        EXPECT_EQ(pop.titleLabel->text(), expectedTitle[r]);
        EXPECT_EQ(pop.descLabel->text(), expectedDesc[r]);
        if (r == 0) {
            Run(30);
            EXPECT_TRUE(booted->game().WriteScreenshot(std::filesystem::path(HL_BINARY_DIR) / "screenshots" / "deco_reached_chapter_en.png"));
        }
        EXPECT_EQ(pop.bottomBtnArr[0]->activeSelf(), r != 2);
        EXPECT_EQ(pop.bottomBtnArr[1]->activeSelf(), r == 2);
        EXPECT_EQ(Keys(), keys + r + 1);
        EXPECT_EQ(NextIndex(), std::to_string(r + 1));
        if (r < 2) { ASSERT_TRUE(CloseAnnouncement()); }
    }
    ASSERT_TRUE(CloseAnnouncement());
    EXPECT_TRUE(Announcements().empty());
    EXPECT_FALSE(Bar().isAnnouncing());
    EXPECT_FLOAT_EQ(Bar().decoSlider[1]->value(), 1.0f);

    // Shown again without a change: nothing more.
    ShowAgain();
    EXPECT_TRUE(Announcements().empty());
    EXPECT_EQ(Keys(), keys + 3);
    EXPECT_EQ(NextIndex(), "3");
}

TEST_F(DecoBar, ASequenceCutShortIsFinishedAndPaidOnceAtTheNextShowing) {
    WriteChapters({0, 10, 30, 100});
    Save("InteriorHaveItemList", std::string(kAllNature) + "," + kAllVivid);  // 35
    ASSERT_TRUE(EnterRoom());
    ASSERT_EQ(Announcements().size(), 1u);
    // The player leaves the room with the first announcement open, then closes it outside.
    SwitchTo(eWaitPlaceType::OutSide);
    EXPECT_FALSE(Bar().isAnnouncing());
    ASSERT_TRUE(CloseAnnouncement());
    EXPECT_TRUE(Announcements().empty());
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(NextIndex(), "1");

    SwitchTo(eWaitPlaceType::MyRoom);
    for (int r = 1; r < 3; ++r) {
        auto pops = Announcements();
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0]->chapterNum, r + 1);
        ASSERT_TRUE(CloseAnnouncement());
    }
    EXPECT_EQ(Keys(), 3);
    EXPECT_EQ(NextIndex(), "3");
    ShowAgain();
    EXPECT_TRUE(Announcements().empty());
    EXPECT_EQ(Keys(), 3);
}

TEST_F(DecoBar, TheLastAnnouncementGoesToTheAnnouncedAlbum) {
    WriteChapters({0, 10, 30, 100});
    Save("InteriorHaveItemList", "4_0,4_1,4_2");  // 12: row 1 passed
    Save("NextAlbumOpenIndex", "1");
    Selections().prevAlbumInfo = std::make_shared<AlbumChapterInfo>();
    ASSERT_TRUE(EnterRoom());
    auto pops = Announcements();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->chapterNum, 2);
    EXPECT_TRUE(pops[0]->isLastOpenPop);
    Ref<NextAlbumOpenAlertPop> shown = pops[0];
    ASSERT_TRUE(booted->game().Tap(pops[0]->bottomBtnArr[1]->Path() + "/GoAlbumBtn"));
    EXPECT_TRUE(Announcements().empty());  // closed, and gone
    EXPECT_EQ(Selections().curAlbumType, CommonDefine::eAlbumType::Album_Twenty);
    EXPECT_EQ(Selections().prevAlbumInfo, nullptr);
    EXPECT_TRUE(booted->RunUntilScene("Scene_Album"));
    EXPECT_EQ(NextIndex(), "2");
    EXPECT_EQ(Keys(), 1);
}

// The album's own bar announces as the room's does, but inside the album the last popup
// closes with OK: a way to the album from inside it would lead nowhere new.
TEST_F(DecoBar, InsideTheAlbumTheLastAnnouncementOffersNoWayToTheAlbum) {
    WriteChapters({0, 10, 30, 100});
    Save("InteriorHaveItemList", "4_0,4_1,4_2");  // 12: row 1 passed
    Save("NextAlbumOpenIndex", "1");
    Selections().curAlbumType = CommonDefine::eAlbumType::Album_Twenty;
    ASSERT_TRUE(Scenes().OnChangeScene(CommonDefine::eScene::Scene_Album, true));
    ASSERT_TRUE(booted->RunUntilScene("Scene_Album"));
    Run(3);
    auto pops = Announcements();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_TRUE(pops[0]->isLastOpenPop);
    EXPECT_EQ(pops[0]->titleLabel->text(), "New Chapter");
    EXPECT_TRUE(pops[0]->bottomBtnArr[0]->activeSelf());
    EXPECT_FALSE(pops[0]->bottomBtnArr[1]->activeSelf());
    EXPECT_EQ(Keys(), 1);
    ASSERT_TRUE(CloseAnnouncement());
    EXPECT_EQ(NextIndex(), "2");
}

TEST_F(DecoBar, TheInfoPopupListsEveryChapterWithItsRequirement) {
    ASSERT_TRUE(EnterRoom());
    ASSERT_TRUE(booted->game().Tap(std::string(kMyRoom) + "DecoSlider/InfoBtn"));
    Run(2);
    auto* pop = dynamic_cast<DecoInfoPop*>(Popups().CurPopup());
    ASSERT_EQ(FrontPopup(), "DecoInfoPop");
    ASSERT_NE(pop, nullptr);
    GameObject* lines = pop->conditionUnit->gameObject()->parent();
    std::vector<std::pair<std::string, std::string>> shown;
    for (size_t i = 0; i < lines->childCount(); ++i) {
        GameObject* line = lines->GetChild(i);
        auto* unit = line->GetComponent<DecoInfoConditionUnit>();
        if (!unit || !line->activeSelf()) continue;
        shown.emplace_back(unit->openTitleLabel->text(), unit->conditionValueLabel->text());
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Album of Nineteen Chapter 1", "Decoration 0%"},  {"Album of Nineteen Chapter 2", "Decoration 10%"},
        {"Album of Nineteen Chapter 3", "Decoration 20%"}, {"Album of Twenty Chapter 1", "Decoration 30%"},
        {"Album of Twenty Chapter 2", "Decoration 60%"},   {"Album of Twenty Chapter 3", "Decoration 100%"}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(pop->infoUnitPanel->depth, pop->popupPanel->depth + 1);
    ASSERT_TRUE(booted->game().Tap(pop->gameObject()->Path() + "/Window/OkBtn"));
    Run(2);
    EXPECT_EQ(Popups().CurPopup(), nullptr);
}

// The info popup in either language: its lines stay in its card below the top bar, clear of
// its title and its button, each chapter's name clear of its requirement and both inside the
// line, and every line can be scrolled wholly into view.
TEST(DecoInfoLayout, EveryLineFitsItsCardInEitherLanguage) {
    auto overlap = [](const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; };
    auto inside = [](const Rect& in, const Rect& out) {
        return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f && in.y + in.h <= out.y + out.h + 0.5f;
    };
    auto bounds = [](GameObject* o) {
        Rect r;
        EXPECT_TRUE(o && WidgetBounds(*o, r)) << (o ? o->Path() : "missing");
        return r;
    };
    for (const char* device : {"en", "zh-TW"}) {
        SCOPED_TRACE(device);
        BootedGame g({.permission = 1, .language = device});
        ASSERT_TRUE(g.RunUntilScene("Scene_BrandCover"));
        ASSERT_TRUE(g.game().RunUntil([&] { return !g.scenes().IsChanging(); }));
        DataManager::Get().UIdata->lastWaitRoomType(HubScreenTypes::eWaitPlaceType::MyRoom);
        ASSERT_TRUE(g.scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true));
        ASSERT_TRUE(g.RunUntilScene("Scene_WaitRoom"));
        g.game().RunFrames(3);
        for (int i = 0; i < 10 && g.root()->popupManager->CurPopup(); ++i) {
            g.root()->popupManager->CurPopup()->OnClosePopup();
            g.game().RunFrames(2);
        }
        ASSERT_TRUE(g.game().Tap("Scene_WaitRoom/WaitRoom/Places/MyRoom/DecoSlider/InfoBtn"));
        g.game().RunFrames(30);
        auto* pop = dynamic_cast<DecoInfoPop*>(g.root()->popupManager->CurPopup());
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(g.game().WriteScreenshot(std::filesystem::path(HL_BINARY_DIR) / "screenshots" /
                                             (std::string("deco_info_") + device + ".png")));
        GameObject* window = pop->gameObject()->Find("Window");
        const Rect card = bounds(window->Find("Bg")), title = bounds(window->Find("Title")), ok = bounds(window->Find("OkBtn"));
        EXPECT_LT(card.y + card.h, 540.f) << "the card reaches the top bar";
        EXPECT_TRUE(inside(title, card));
        const Rect clip = pop->infoUnitPanel->clipping ? pop->infoUnitPanel->WorldClip() : Rect{-360, -640, 720, 1280};
        GameObject* lines = pop->conditionUnitGrid->gameObject();
        std::vector<GameObject*> shownLines;
        for (size_t i = 0; i < lines->childCount(); ++i) {
            GameObject* line = lines->GetChild(i);
            auto* unit = line->GetComponent<DecoInfoConditionUnit>();
            if (!unit || !line->activeSelf()) continue;
            shownLines.push_back(line);
            SCOPED_TRACE(unit->openTitleLabel->text());
            const Rect seen = Intersect(bounds(line), clip);
            if (seen.w > 0 && seen.h > 0) {
                EXPECT_TRUE(inside(seen, card));
                EXPECT_FALSE(overlap(seen, title));
                EXPECT_FALSE(overlap(seen, ok));
            }
            const Rect bg = bounds(line->Find("Bg"));
            const Rect name = bounds(unit->openTitleLabel->gameObject()), need = bounds(unit->conditionValueLabel->gameObject());
            EXPECT_TRUE(inside(name, bg));
            EXPECT_TRUE(inside(need, bg));
            EXPECT_FALSE(overlap(name, need));
        }
        EXPECT_EQ(shownLines.size(), 6u);
        // However long the table, every line can be brought wholly into view.
        ScrollView* view = lines->parent() ? lines->parent()->GetComponent<ScrollView>() : nullptr;
        ASSERT_NE(view, nullptr) << "the lines do not scroll";
        for (GameObject* line : shownLines) {
            view->CenterOn(line);
            EXPECT_TRUE(inside(bounds(line), clip)) << line->Path() << " is never wholly shown";
        }
    }
}

}  // namespace
}  // namespace hl::test
