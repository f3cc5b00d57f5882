// The phone ring and the messenger: rings hold the page until the phone is tapped and vibrate
// when asked; bubbles stack by their heights, the chat scrolls once they outgrow its view, and
// a page without messenger types empties it.
#include <gtest/gtest.h>

#include "engine/text/TextMarkup.h"
#include "engine/ui/Widget.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/story/StoryMessageManager.h"
#include "game/story/StoryPhoneUIController.h"
#include "tests/game/story/StoryObjectsFixture.h"

namespace hl::test {
namespace {

class StoryPhone : public StoryObjectsFixture {
protected:
    StoryPhoneUIController& Phone() { return *Player().phoneStateCtrl; }
    StoryMessageManager& Chat() { return *Player().messageMng; }
    bool PhoneShown() { return Phone().m_ObjRoot->activeSelf(); }
    bool TapPhone() {
        const bool tapped = booted->game().Tap("Scene_Story/PhoneRing/Root/TapArea");
        Run(1);
        return tapped;
    }
    float ViewHeight() { return Chat().scrollPanel->clipSize.y; }
};

TEST_F(StoryPhone, RingsHoldThePageUntilThePhoneIsTapped) {
    WriteScript("Episode/Phone", {R"(CurStoryObjType="Message_Ring_Receive" Script_1="bzz")", R"(Script_1="read")",
                                  R"(CurStoryObjType="Message_Ring_Send" Script_1="sent")",
                                  R"(CurStoryObjType="Calling_Ring" Script_1="ring")",
                                  R"(CurStoryObjType="Call" CharacterType="boy_2" Name="Kai" Script_1="hello")",
                                  R"(Script_1="bye")"});
    ASSERT_TRUE(LaunchEpisode("Phone"));
    CloseCover();
    const int vibrations = Audio().vibrations;
    ASSERT_TRUE(PhoneShown());
    EXPECT_TRUE(Phone().phoneObjs[0]->activeSelf());
    EXPECT_FALSE(Phone().phoneObjs[1]->activeSelf());
    EXPECT_EQ(Phone().alertLabel[0]->text(), "Message received");
    EXPECT_FALSE(Player().nextBtnCollider->enabled());
    EXPECT_EQ(Stage().line.text, "");
    ASSERT_TRUE(TapPhone());
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(Player().nextBtnCollider->enabled());
    EXPECT_FALSE(PhoneShown());

    Next();
    ASSERT_TRUE(PhoneShown());
    EXPECT_EQ(Phone().alertLabel[0]->text(), "Message sent");
    ASSERT_TRUE(TapPhone());
    ASSERT_EQ(Page(), 3);
    EXPECT_TRUE(Phone().phoneObjs[1]->activeSelf());
    EXPECT_FALSE(Phone().phoneObjs[0]->activeSelf());
    EXPECT_EQ(Phone().alertLabel[1]->text(), "Incoming call");
    ASSERT_TRUE(TapPhone());
    // The call goes on with the phone up; it is stepped like any page.
    ASSERT_EQ(Page(), 4);
    EXPECT_TRUE(PhoneShown());
    EXPECT_TRUE(Player().nextBtnCollider->enabled());
    EXPECT_EQ(Stage().line.text, "hello");
    ASSERT_TRUE(TapPhone());
    EXPECT_EQ(Page(), 5);
    EXPECT_FALSE(PhoneShown());
    // The received message and the call vibrate; the sent message does not.
    EXPECT_EQ(Audio().vibrations, vibrations + 2 - 1);
}

TEST_F(StoryPhone, NoVibrationWhenThePlayerSwitchedItOff) {
    WriteScript("Episode/Phone", {R"(CurStoryObjType="Calling_Ring")", R"(Script_1="end")"});
    booted->root()->soundManager->SetVibrate(false);
    const int vibrations = Audio().vibrations;
    ASSERT_TRUE(LaunchEpisode("Phone"));
    CloseCover();
    ASSERT_TRUE(PhoneShown());
    EXPECT_EQ(Audio().vibrations, vibrations);
}

TEST_F(StoryPhone, BubblesStackByHeightAndTheChatScrollsOnceTheyOutgrowTheView) {
    DataManager::Get().SaveCurData("GirlLastlName", "[ff0000]Ann");
    const char* friendLine = R"(CurStoryObjType="Message_Friend" CharacterType="npc_1" Name="Mina" Script_1="Hello UserName, long time no see! Are you coming to the festival tonight with all of us?")";
    const char* myLine = R"(CurStoryObjType="Message_Me" CharacterType="girl" Name="UserName" Script_1="Yes!")";
    const char* picture = R"(CurStoryObjType="Message_Image_Friend" CharacterType="npc_1" Name="Mina" FilePath="message_photo_1" Script_1="no text")";
    WriteScript("Episode/Chat", {friendLine, myLine, picture, friendLine, myLine, picture, friendLine, R"(Script_1="plain")",
                                 myLine, R"(Script_1="end")"});
    ASSERT_TRUE(LaunchEpisode("Chat"));
    CloseCover();
    const std::string name = EscapeMarkup("[ff0000]Ann");
    float total = 0;
    for (int page = 0; page < 7; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(Chat().contentsList.size(), static_cast<size_t>(page + 1));
        StoryMessageContents& bubble = *Chat().contentsList.back();
        // Each bubble starts where the one above it ends.
        EXPECT_FLOAT_EQ(bubble.gameObject()->localPosition.y, -total);
        total += bubble.Height();
        EXPECT_FLOAT_EQ(Chat().GetContentsSizeY(), total);
        const Vec2 panelAt = Chat().scrollPanel->gameObject()->localPosition;
        if (total <= ViewHeight()) {
            EXPECT_FLOAT_EQ(panelAt.y, 0);
            EXPECT_FLOAT_EQ(Chat().clipOffset().y, 0);
        } else {
            EXPECT_FLOAT_EQ(panelAt.y, total - ViewHeight());
            EXPECT_FLOAT_EQ(Chat().clipOffset().y, ViewHeight() - total);
            // The newest bubble's bottom is the view's bottom, which stays where it was.
            Rect shown;
            ASSERT_TRUE(WidgetBounds(*bubble.gameObject(), shown));
            const Rect view = Chat().scrollPanel->WorldClip();
            EXPECT_NEAR(shown.y, view.y, 0.5f);
        }
        EXPECT_TRUE(Player().nextBtnCollider->enabled());
        EXPECT_EQ(Stage().line.text, "");
        if (page == 0) {
            MessageObj& variant = *bubble.messageObjs[1];
            EXPECT_EQ(variant.anchorLabel->text(),
                      "Hello " + name + ", long time no see! Are you coming to the festival tonight with all of us?");
            EXPECT_EQ(variant.nameLabel->text(), "Mina");
            EXPECT_EQ(variant.profileImageSprite->spriteName(), "profile_p15_npc_1");
        }
        if (page == 6) {
            // Every bubble's tap area took the size the bubble had before it was filled.
            const Vec2 first = Chat().contentsList.front()->collider->size;
            for (auto& b : Chat().contentsList) EXPECT_EQ(b->collider->size, first);
            // Dragged all the way back, the first bubble's top is the view's top.
            Chat().scrollView->SetScrollPosition(0);
            Rect top;
            ASSERT_TRUE(WidgetBounds(*Chat().contentsList.front()->gameObject(), top));
            const Rect view = Chat().scrollPanel->WorldClip();
            EXPECT_NEAR(top.y + top.h, view.y + view.h, 0.5f);
            Chat().scrollView->SetScrollPosition(1);
        }
        if (page == 1) {
            EXPECT_EQ(bubble.messageObjs[0]->anchorLabel->text(), "Yes!");
        }
        if (page == 2) {
            // A picture bubble carries no text, and the localized picture of the game's language.
            EXPECT_EQ(bubble.message, "");
            EXPECT_EQ(bubble.messageObjs[3]->imageMessageSprite->spriteName(), "message_photo_1_en");
            EXPECT_FALSE(bubble.messageObjs[0]->gameObject()->activeSelf());
            EXPECT_TRUE(bubble.messageObjs[3]->gameObject()->activeSelf());
        }
        Next();
    }
    ASSERT_GT(total, ViewHeight());

    // A page that lists no messenger type empties the chat.
    ASSERT_EQ(Stage().line.text, "plain");
    EXPECT_TRUE(Chat().contentsList.empty());
    EXPECT_FALSE(Chat().m_ObjRoot->activeSelf());
    EXPECT_FLOAT_EQ(Chat().scrollPanel->gameObject()->localPosition.y, 0);
    EXPECT_FLOAT_EQ(Chat().clipOffset().y, 0);
    // The next messenger page starts a new chat at the top.
    Next();
    ASSERT_EQ(Chat().contentsList.size(), 1u);
    EXPECT_TRUE(Chat().m_ObjRoot->activeSelf());
    EXPECT_FLOAT_EQ(Chat().contentsList[0]->gameObject()->localPosition.y, 0);
    size_t live = 0;
    for (auto& child : Chat().messageListRoot->children()) live += child->IsPendingDestroy() ? 0 : 1;
    EXPECT_EQ(live, 1u);
}

TEST_F(StoryPhone, TwoEntriesOnOnePageMakeTwoBubblesWithTheirOwnFileParts) {
    WriteScript("Episode/Two", {R"(CurStoryObjType="Message_Friend,Message_Image_Friend" CharacterType="npc_1" Name="UserName" FilePath="x,message_photo_2" Script_1="look")",
                                R"(Script_1="end")"});
    DataManager::Get().SaveCurData("GirlLastlName", "Ann");
    ASSERT_TRUE(LaunchEpisode("Two"));
    CloseCover();
    ASSERT_EQ(Chat().contentsList.size(), 2u);
    EXPECT_EQ(Chat().contentsList[0]->message, "look");
    EXPECT_EQ(Chat().contentsList[0]->filePath, "x");
    EXPECT_EQ(Chat().contentsList[1]->filePath, "message_photo_2");
    EXPECT_EQ(Chat().contentsList[1]->messageObjs[3]->imageMessageSprite->spriteName(), "message_photo_2");
    // A sender named "UserName" shows the heroine's name.
    EXPECT_EQ(Chat().contentsList[0]->messageObjs[1]->nameLabel->text(), "Ann");
}

}  // namespace
}  // namespace hl::test
