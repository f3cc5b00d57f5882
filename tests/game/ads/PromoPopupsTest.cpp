// The title's promotion popups: the "don't show today" box across days and before the server
// time (with the deadline the book and goods popups share), book and goods hidden without the
// house-ad list, the goods pages at both ends and the previous game's one-time key.
#include <gtest/gtest.h>

#include "game/ads/KavoADLib.h"
#include "game/ads/PromoPopups.h"
#include "game/framework/startup/MainSceneManager.h"
#include "tests/game/rewards/AttendanceFixture.h"

namespace hl::test {
namespace {

const char* const* kPaths = MainSceneManager::kStartPopupPaths;

class PromoPopups : public AttendanceFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AttendanceFixture::SetUp());
        // These tests are about the popups the other tests hold back.
        for (const char* key : kTitlePromoFlagKeys) g->engine().preferences().DeleteKey(key);
        for (const char* key : kTitlePromoDayKeys) g->engine().preferences().DeleteKey(key);
    }
    bool Hidden(const char* path) {
        auto* p = Template<DayCheckPopup>(path);
        EXPECT_NE(p, nullptr) << path;
        return p && !p->CheckMenuallyConditionCheck();
    }
    // Opens the popup, sets its box as the player does and closes it.
    [[nodiscard]] bool Tick(const char* path, bool ticked) {
        return PassedSteps([&] {
            auto* p = OpenNow<DayCheckPopup>(path);
            ASSERT_NE(p, nullptr);
            g->game().RunFrames(2);
            p->checkBox->SetValue(ticked);
            p->OnClosePopup();
            g->game().RunFrames(2);
        });
    }
    std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const auto& argv : *g->services().launches) urls.push_back(argv.back());
        return urls;
    }
};

struct BoxCase {
    const char* path;
    const char* flag;
    const char* deadline;
};
const BoxCase kBoxes[] = {{kPaths[1], "isShowOstAlbum", "ostAlbumHideDay"},
                          {kPaths[2], "isShowBook", "bookHideDay"},
                          {kPaths[3], "isShowGoods", "bookHideDay"}};

TEST_F(PromoPopups, ATickedBoxHidesEachPopupForTheRestOfTheDayOnly) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(Hidden(c.path));  // never ticked
        ASSERT_TRUE(Tick(c.path, true));
        EXPECT_EQ(Saved(c.flag), "True");
        EXPECT_NE(Saved(c.deadline), "<absent>");
        EXPECT_TRUE(Hidden(c.path));
        Wall().Advance(std::chrono::hours(2));
        EXPECT_TRUE(Hidden(c.path)) << "still the same day";
        NextDay(0);
        EXPECT_FALSE(Hidden(c.path)) << "shown again the next day";
        EXPECT_EQ(Saved(c.flag), "False");
        // Clearing the box stores the flag and leaves the deadline alone.
        ASSERT_TRUE(Tick(c.path, true));
        const std::string deadline = Saved(c.deadline);
        ASSERT_TRUE(Tick(c.path, false));
        EXPECT_EQ(Saved(c.flag), "False");
        EXPECT_EQ(Saved(c.deadline), deadline);
        EXPECT_FALSE(Hidden(c.path));
    }
}

TEST_F(PromoPopups, ABoxTickedBeforeTheServerTimeHidesOnlyUntilTheTimeIsKnown) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.path);
        Data().SaveCurData(c.deadline, "");
        g->engine().preferences().DeleteKey(c.deadline);
        LoseServerTime();
        ASSERT_TRUE(Tick(c.path, true));
        EXPECT_EQ(Saved(c.flag), "True");
        EXPECT_EQ(Saved(c.deadline), "<absent>");  // no deadline without the server time
        EXPECT_TRUE(Hidden(c.path));
        NextDay();
        EXPECT_TRUE(Hidden(c.path)) << "nothing is past while the time is unknown";
        Clock().mIsSuccess = true;
        // No deadline counts as past once the time is known: the popup is not hidden for good.
        EXPECT_FALSE(Hidden(c.path));
        EXPECT_EQ(Saved(c.flag), "False");
    }
}

TEST_F(PromoPopups, BookAndGoodsShareTheirDeadline) {
    // The book was flagged on an earlier day and not tested since; the goods box ticked today
    // moves the shared deadline to today, so the book stays hidden too.
    Save("isShowBook", "True");
    Save("bookHideDay", "01/01/2020 00:00:00");
    ASSERT_TRUE(Tick(kPaths[3], true));
    EXPECT_TRUE(Hidden(kPaths[2]));
    EXPECT_TRUE(Hidden(kPaths[3]));
    NextDay();
    EXPECT_FALSE(Hidden(kPaths[2]));
    EXPECT_FALSE(Hidden(kPaths[3]));
}

TEST_F(PromoPopups, WithoutTheHouseAdListOnlyTheSoundtrackShows) {
    KavoADLib::Instance()->isInitSuccess = false;
    EXPECT_FALSE(Hidden(kPaths[1]));
    EXPECT_TRUE(Hidden(kPaths[2]));
    EXPECT_TRUE(Hidden(kPaths[3]));
    // The title's list queues the soundtrack alone; the previous game waits for its button.
    std::vector<RPopupController*> slots;
    for (int i = 0; i < 4; ++i) slots.push_back(Template<RPopupController>(kPaths[i]));
    slots[0]->isStartPopup = false;
    for (int i = 1; i < 4; ++i) slots[static_cast<size_t>(i)]->isStartPopup = true;
    OfferStartPopups(slots);
    EXPECT_NE(Front<OSTAlbumAdPopup>(), nullptr);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Popups().m_WaitPopupList.empty());
}

TEST_F(PromoPopups, GoodsPagesWrapAtBothEndsAndOpenTheirOwnLink) {
    auto* goods = OpenNow<CharacterGoodsPop>(kPaths[3]);
    ASSERT_NE(goods, nullptr);
    ASSERT_EQ(goods->goodsSpriteArr.size(), 3u);
    auto dots = [&] {
        std::string s;
        for (auto& d : goods->indexSpriteArr) s += d->spriteName() == CharacterGoodsPop::ACTIVE_INDEX_SPRITE ? "o" : ".";
        return s;
    };
    EXPECT_EQ(goods->m_CurAdIndex, 0);
    EXPECT_EQ(dots(), "o..");
    EXPECT_EQ(goods->curADSprite->spriteName(), "popup_event3_goods_1");
    EXPECT_EQ(goods->adTitleLabel->text(), LocalizeText("GOODS_AD_PAGE_1"));
    goods->OnPrevAD();
    EXPECT_EQ(goods->m_CurAdIndex, 2);
    EXPECT_EQ(dots(), "..o");
    EXPECT_EQ(goods->curADSprite->spriteName(), "popup_event3_goods_3");
    goods->OnNextAD();
    EXPECT_EQ(goods->m_CurAdIndex, 0);
    goods->OnNextAD();
    EXPECT_EQ(goods->adTitleLabel->text(), LocalizeText("GOODS_AD_PAGE_2"));
    goods->OnGoADPage();
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), g->engine().settings().GetString("social.goodsUrl2"));
    goods->OnClosePopup();
    g->game().RunFrames(2);
    // A new copy starts on the first page again.
    goods = OpenNow<CharacterGoodsPop>(kPaths[3]);
    EXPECT_EQ(goods->m_CurAdIndex, 0);
}

TEST_F(PromoPopups, ThePreviousGameStoresItsKeyAndUploadsOnlyTheFirstTime) {
    auto* prev = OpenNow<PrevADPop>(kPaths[0]);
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->m_Global_MainSprite->spriteName(), "popup_event1_en");
    EXPECT_TRUE(prev->m_Global_MainSprite->gameObject()->activeSelf());
    EXPECT_FALSE(prev->m_KR_MainSprite->gameObject()->activeSelf());
    const std::string key = g->engine().settings().GetString("social.prevGame.key");
    ASSERT_FALSE(key.empty());
    auto& cloud = *g->services().cloud;
    cloud.SignIn({});
    g->game().RunFrames(2);
    const int gold = Gold();
    const int uploads = cloud.saveCount;
    prev->GoNetwork();
    g->game().RunFrames(3);
    EXPECT_EQ(Saved(key), "true");
    EXPECT_EQ(cloud.saveCount, uploads + 1);
    prev->GoNetwork();
    g->game().RunFrames(3);
    EXPECT_EQ(cloud.saveCount, uploads + 1);
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened().back(), g->engine().settings().GetString("social.prevGameUrl"));
    EXPECT_EQ(Gold(), gold);  // the key only records the visit
}

}  // namespace
}  // namespace hl::test
