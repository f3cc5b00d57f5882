// The end illustration's share: the share data of the story's boy and script type, the post's
// text and picture, gold paid once and only for the illustration's own successful post, no
// storage permission asked for a picture that stays in memory.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/StandInServices.h"
#include "game/framework/screens/PermissionPop.h"
#include "game/framework/sharing/TwitterManager.h"
#include "game/story/StoryIllustObjectUnit.h"
#include "tests/game/story/StoryObjectsFixture.h"

namespace hl::test {
namespace {

using CommonDefine::eCharacterType;

class StoryShare : public StoryObjectsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoryObjectsFixture::SetUp());
        WriteScript("DateData/DateStory/ShareDate", {R"(Script_1="date")", R"(CurStoryObjType="Illust_End" FilePath="illust_boy_1,illust_b1_1")"});
    }
    // The date with boy_1, on its end illustration.
    StoryIllustObjectUnit* OpenEndIllust() {
        Story().SetStoryBoy(eCharacterType::boy_1);
        if (!Launch(CommonDefine::eScriptType::NormalDate_1, "Datas/EN/DateData/DateStory/ShareDate", Row("NormalDate_1", "", "boy_1")))
            return nullptr;
        CloseCover();
        Next();
        Run(30);
        return PageObject<StoryIllustObjectUnit>();
    }
    StandInSocialPost& Social() { return *booted->services().social; }
    bool ShareButton(StoryIllustObjectUnit* illust) { return illust->twitterBtn->activeSelf(); }
    static SocialPostResult Result(SocialPostResult::Status status) {
        SocialPostResult r;
        r.status = status;
        r.errorCode = 187;
        r.errorMessage = "duplicate";
        return r;
    }
};

TEST_F(StoryShare, ASuccessfulPostPaysTheShareGoldOnceAndHidesTheButton) {
    SetGold(100);
    StoryIllustObjectUnit* illust = OpenEndIllust();
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(Stored("OpenIllust_NormalDate_1_boy_1"), "True");
    ASSERT_TRUE(ShareButton(illust));
    illust->OnShareTwitteBtn();
    Run(3);
    ASSERT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Social().posts[0].text, "My date with Kai: a quiet day at the bookshop! #Heartline");
    EXPECT_EQ(Gold(), 150);
    EXPECT_EQ(Stored("ShareSave_NormalDate_1_boy_1"), "true");
    EXPECT_FALSE(ShareButton(illust));
    ASSERT_FALSE(Alerts().empty());
    EXPECT_EQ(Alerts().back().message, "You got 50 gold!");
    // A second share of the same story never shows, also on the next reading.
    booted->scenes().OnChangeScene(CommonDefine::eScene::Scene_WaitRoom, true);
    ASSERT_TRUE(BackInWaitRoom());
    illust = OpenEndIllust();
    ASSERT_NE(illust, nullptr);
    EXPECT_FALSE(ShareButton(illust));
}

TEST_F(StoryShare, AFailedOrCancelledPostPaysNothingAndKeepsTheButton) {
    SetGold(100);
    StoryIllustObjectUnit* illust = OpenEndIllust();
    ASSERT_NE(illust, nullptr);
    for (auto status : {SocialPostResult::Status::Failure, SocialPostResult::Status::Cancelled}) {
        Social().nextResults.push_back(Result(status));
        illust->OnShareTwitteBtn();
        Run(3);
        EXPECT_EQ(Gold(), 100);
        EXPECT_EQ(Stored("ShareSave_NormalDate_1_boy_1"), "absent");
        EXPECT_TRUE(ShareButton(illust));
    }
    EXPECT_TRUE(booted->game().log().Contains("OnComposeFail [187] message : duplicate"));
    EXPECT_TRUE(booted->game().log().Contains("OnComposeCancle"));
    // After a cancel the next share goes out and pays.
    illust->OnShareTwitteBtn();
    Run(3);
    EXPECT_EQ(Gold(), 150);
}

TEST_F(StoryShare, OnlyTheIllustrationsOwnPostPays) {
    SetGold(0);
    StoryIllustObjectUnit* illust = OpenEndIllust();
    ASSERT_NE(illust, nullptr);
    TwitterManager& poster = *TwitterManager::Instance();
    // Another screen's post, and a result for no post at all.
    const int other = poster.TwitterPostSend("someone else's post", nullptr);
    ASSERT_GT(other, 0);
    Run(3);
    poster.OnTwitterPostSuccess.Raise(other + 100, true);
    EXPECT_EQ(Gold(), 0);
    illust->OnShareTwitteBtn();
    const int mine = illust->pendingPostId();
    ASSERT_GT(mine, other);
    // Its result, heard twice, pays once.
    Run(3);
    poster.OnTwitterPostSuccess.Raise(mine, true);
    EXPECT_EQ(Gold(), 50);
}

TEST_F(StoryShare, APostInProgressIgnoresTheShareButton) {
    StoryIllustObjectUnit* illust = OpenEndIllust();
    ASSERT_NE(illust, nullptr);
    TwitterManager& poster = *TwitterManager::Instance();
    ASSERT_GT(poster.TwitterPostSend("first", nullptr), 0);
    illust->OnShareTwitteBtn();
    EXPECT_EQ(illust->pendingPostId(), 0);
    Run(3);
    EXPECT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(Stored("ShareSave_NormalDate_1_boy_1"), "absent");
}

TEST_F(StoryShare, ThePictureStaysInMemorySoNoStoragePermissionIsAsked) {
    auto& bridge = *booted->services().adBridge;
    bridge.granted.clear();
    bridge.grantOnRequest = false;
    bridge.calls.clear();
    StoryIllustObjectUnit* illust = OpenEndIllust();
    ASSERT_NE(illust, nullptr);
    illust->OnShareTwitteBtn();
    Run(3);
    EXPECT_EQ(Social().posts.size(), 1u);
    EXPECT_EQ(OpenPopup<PermissionPop>(), nullptr);
    for (const std::string& call : bridge.calls) EXPECT_EQ(call.find("Permission"), std::string::npos) << call;
}

TEST_F(StoryShare, WithoutShareDataTheButtonIsHidden) {
    // The same date with a boy who has no share data for it (every shipped date has its share).
    {
        std::ofstream table(content.path() / "JsonDatas" / "EN" / "ShareInfo" / "ShareInfoData.json");
        table << R"({"boy_1": {"NormalDate_1": {"BundleName": "sns_normaldate_1_b1", "MajorMentKey": "SHARE_MAJOR_DATE_boy_1",
                    "CommonMentKey": "SHARE_DATE_ILLUST", "SharePoint": "50"}}})";
    }
    Story().SetStoryBoy(eCharacterType::boy_6);
    ASSERT_TRUE(Launch(CommonDefine::eScriptType::NormalDate_1, "Datas/EN/DateData/DateStory/ShareDate", Row("NormalDate_1", "", "boy_6")));
    CloseCover();
    Next();
    auto* illust = PageObject<StoryIllustObjectUnit>();
    ASSERT_NE(illust, nullptr);
    EXPECT_FALSE(illust->twitterBtn->activeSelf());
    EXPECT_TRUE(booted->game().log().Contains("No share data for boy_6 NormalDate_1: the share button is hidden"));
    illust->OnShareTwitteBtn();
    Run(3);
    EXPECT_TRUE(Social().posts.empty());
}

}  // namespace
}  // namespace hl::test
