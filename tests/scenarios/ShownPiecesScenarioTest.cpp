// What the booted game draws, checked on its pixels and its widgets' places, in English and
// Traditional Chinese: the affection list inside its card, a bought hair piece's ribbon on her
// hair, a choice's best line as bright as the others, and the reward icons at the title before
// any bundle is loaded. Screenshots of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/rewards/RewardPopups.h"
#include "game/story/LikePointCheckPopup.h"
#include "game/story/StorySelectionManager.h"
#include "tests/scenarios/StoryScenarioGame.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/ScreenPlaces.h"

namespace hl::test {
namespace {

using ShownPieces = LanguageScenario;

// Works on rectangles measured once the popup has settled. The first pass checks the part of each
// row that can be seen, the second that the whole row can be seen, so a failure tells a spill or
// an overlap from a clipped row.
TEST_P(ShownPieces, TheAffectionListSitsInItsCardAndShowsEveryBoy) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    // A fatal failure inside a helper ends only that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartPopups());
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/HubButtons/AttractionBtn"));
    game->RunFrames(60);
    auto* pop = FrontAs<LikePointCheckPopup>();
    ASSERT_NE(pop, nullptr);
    Shot(Named("affection_list"), 1);
    GameObject* window = pop->gameObject()->Find("Window");
    const Rect card = Bounds(window->Find("Bg"));
    const Rect title = Bounds(window->Find("Title")), close = Bounds(window->Find("CloseBtn"));
    const Rect hint = Bounds(window->Find("HintBtn")), cloth = Bounds(window->Find("ClothBtn"));
    GameObject* rows = pop->unitRoot.get();
    ASSERT_EQ(rows->childCount(), 6u);
    for (size_t i = 0; i < rows->childCount(); ++i) {
        GameObject* row = rows->GetChild(i);
        // The row's own bounds are cut by the area its surroundings let show. A row clipped away
        // entirely has no width or height left and is skipped in this pass; the next loop is the
        // one that catches it.
        const Rect seen = Intersect(Bounds(row), ShownArea(row));
        if (seen.w <= 0 || seen.h <= 0) continue;
        EXPECT_TRUE(Inside(seen, card)) << "row " << i << " spills out of the card";
        // The title and the buttons also lie inside the card, so being within the card is not
        // enough: a visible row must not cover them either.
        for (const Rect& other : {title, close, hint, cloth}) EXPECT_FALSE(Overlap(seen, other)) << "row " << i;
    }
    // Every boy's row is wholly shown as the list opens: the sixth (Leo's) wants no drag.
    for (size_t i = 0; i < rows->childCount(); ++i) {
        GameObject* row = rows->GetChild(i);
        EXPECT_TRUE(Inside(Bounds(row), ShownArea(row))) << "row " << i << " is not wholly shown";
        EXPECT_TRUE(Inside(Bounds(row), card)) << "row " << i;
    }
    ASSERT_TRUE(game->Tap(window->Find("CloseBtn")->Path()));
    game->RunFrames(3);
    EXPECT_EQ(FrontPopup(), nullptr);
}

// Puts on one look item at a time by raising the selection event, then compares the decoration's
// opaque pixels with the bounds of her hair.
TEST_P(ShownPieces, TheRibbonAndTheFlowerOfHerLooksAreDrawnInHerHair) {
    ASSERT_TRUE(EnterHubPastThePrologue("5000", GetParam().device));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartPopups());
    using S = CommonDefine::eGirlNormalLookType;
    using P = CommonDefine::eNormalLookParts;
    using G = GirlObjectUnit::eGirlParts;
    // Pairs the item to wear with the slot under which the figure keeps its decoration, since the
    // two use different enums.
    struct Case {
        S series;
        P part;
        G slot;
        const char* shot;
    };
    for (const Case& c : {Case{S::Spring, P::Hair, G::MainHair, "spring_hair"}, Case{S::Fairy, P::Acc, G::Acc, "fairy_acc"}}) {
        // Adds the case's name to any failure inside the turn, as both cases run through the same
        // lines.
        SCOPED_TRACE(c.shot);
        EventManager::EVENT_SELECT_MY_LOOK_ITEM.Raise(c.series, c.part, true);
        game->RunFrames(30);
        // Separates the two stages: the data must say the item is worn before its drawing is
        // looked for.
        ASSERT_TRUE(DataManager::Get().characterData->IsGirlWearLook(c.series, c.part));
        GirlObjectUnit* girl = game->engine().FindObjectOfType<GirlObjectUnit>();
        ASSERT_NE(girl, nullptr);
        auto deco = girl->decoObjList.find(c.slot);
        ASSERT_NE(deco, girl->decoObjList.end());
        ASSERT_TRUE(deco->second);
        Shot(Named(std::string(c.shot) + "_hub"), 1);
        // Every pixel the decoration's picture covers lies on her hair, wherever the figure stands.
        const Rect hair = Bounds(girl->Part(G::MainHair)->gameObject());
        auto* sprite = deco->second->GetComponentInChildren<Sprite>();
        ASSERT_NE(sprite, nullptr);
        PicturePtr picture = sprite->picture();
        ASSERT_NE(picture, nullptr);
        const Rect at = Bounds(sprite->gameObject());
        const Image& img = picture->image();
        int covered = 0, astray = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // The fourth channel is alpha; fully transparent pixels may lie anywhere, as they
                // draw nothing.
                if (img.At(x, y)[3] == 0) continue;
                ++covered;
                // Maps a pixel's centre to the screen. Image rows count down from the top while
                // screen y grows upwards, so y is taken from the top edge. A 100 by 50 image drawn
                // 200 by 100 at (200, 300) puts pixel (0, 0) at (201, 399).
                const Vec2 p{at.x + (x + 0.5f) * at.w / img.width, at.y + at.h - (y + 0.5f) * at.h / img.height};
                if (!hair.Contains(p)) ++astray;
            }
        // Without this a wholly transparent picture would pass, having no pixel that could lie
        // astray.
        EXPECT_GT(covered, 0);
        EXPECT_EQ(astray, 0) << "of " << covered << " pixels lie off her hair";
    }
    // The wardrobe's preview shows her with both.
    ASSERT_TRUE(game->Tap("Scene_WaitRoom/WaitRoom/Places/OutSide/ClothBtn"));
    game->Advance(1);
    Shot(Named("hair_pieces_wardrobe"), 10);
}

// Plays to a choice that has a hinted line, then measures the drawn screen: the words must stand
// out from each line's face, and no face may be darker than a plain line's.
TEST_P(ShownPieces, EveryChoiceLineIsDrawnAsOneThatCanBePicked) {
    ASSERT_TRUE(BootServed(false, GetParam().device));
    ASSERT_TRUE(ReachScene("Scene_Permission"));
    ASSERT_TRUE(LoadBundles());
    Story().isCompletePrologue(true);
    // Kai's hint owned: his choices mark their best lines; gold for the best one, which costs.
    DataManager::Get().SaveCurData("BuySelectionHint_boy_1", "true");
    DataManager::Get().SaveCurData("CanBuyValue", "1000");
    ASSERT_TRUE(LaunchRow(0));
    ASSERT_TRUE(game->Tap("Scene_Story/Cover/CoverObj/CloseBtn"));
    game->RunFrames(30);
    // On to the first choice with a best line in its hint look; earlier ones take a free line.
    StorySelectionManager& choice = *Player().selectionMng;
    // Matches the start of the picture's name only, so names that add something after the hint
    // prefix count too.
    auto hinted = [&] {
        for (const auto& line : choice.m_SelectionObjList)
            if (line->m_SelectionBG->spriteName().rfind(StorySelectionContents::HINTSELECTIONSPRITENAME, 0) == 0) return true;
        return false;
    };
    // Each turn either answers an open choice or turns the page. Sixty turns bound the search, and
    // the check after the loop reports a script without a hinted line.
    for (int guard = 0; !hinted() && guard < 60; ++guard) {
        if (choice.IsOpen()) {
            ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_1"));
            game->RunFrames(2);
        } else {
            ASSERT_TRUE(TapPage());
        }
    }
    ASSERT_TRUE(hinted());
    game->RunFrames(30);
    Shot(Named("story_hint_choice"), 1);
    // One captured image serves both loops, so all the lines are compared as they stood in the
    // same frame.
    const Image screen = Screen();
    // No luminance is negative, so -1 marks that no plain line has been found; the check between
    // the loops then stops the test, as there would be nothing to compare with.
    double plainFace = -1;
    for (const auto& line : choice.m_SelectionObjList) {
        const std::string& picture = line->m_SelectionBG->spriteName();
        const auto face = FaceColour(screen, Bounds(line->m_SelectionBG->gameObject()));
        const double lum = Luminance(face.data());
        const Color ink = line->m_SelectionScript->color;
        // Colour parts are floats from 0 to 1, scaled to bytes and cut off, not rounded: 1 gives
        // 255 and 0.5 gives 127.
        const uint8_t words[3] = {static_cast<uint8_t>(ink.r * 255), static_cast<uint8_t>(ink.g * 255),
                                  static_cast<uint8_t>(ink.b * 255)};
        EXPECT_GE(Contrast(lum, Luminance(words)), 3.0) << picture << ": its words fade into it";
        if (picture.rfind(StorySelectionContents::NORMALSELECTIONSPRITENAME, 0) == 0) plainFace = lum;
    }
    ASSERT_GE(plainFace, 0);
    // A second loop is needed because the plain line may come after the hinted one in the list.
    // The plain line is compared with itself here, hence "not less" and not "greater".
    for (const auto& line : choice.m_SelectionObjList) {
        const auto face = FaceColour(screen, Bounds(line->m_SelectionBG->gameObject()));
        EXPECT_GE(Luminance(face.data()), plainFace) << line->m_SelectionBG->spriteName() << " is drawn darker than a plain line";
    }
    // The best line still picks.
    ASSERT_TRUE(game->Tap("Scene_Story/Selection/Root/Selection_0"));
    game->RunFrames(3);
    EXPECT_FALSE(choice.IsOpen());
}

TEST_P(ShownPieces, TheTitlesEventRewardsShowTheirIconsBeforeAnyBundleIsLoaded) {
    ASSERT_TRUE(SeedAdFreeGuest(data.path()));
    // Set before the boot, so that the events are already listed when the game first asks.
    server.SetListEvents(true);
    ASSERT_TRUE(BootServed(false, GetParam().device));
    AudioSystem::Install(game->engine(), std::make_unique<NullAudioBackend>());
    ASSERT_TRUE(ReachScene("Scene_Intro"));
    ASSERT_TRUE(game->Tap("Intro/NextSceneCollider"));
    ASSERT_TRUE(ReachScene("Scene_Main"));
    // The order matters: the popups come one after another, and tapping OK on one makes way for
    // the next. Each turn waits for a reward popup, lets it settle for 30 frames and then checks
    // that it carries the expected icon.
    for (const char* icon : {"image_gold_2", "ticket_0", "image_key_1"}) {
        ASSERT_TRUE(RunPaced(*game, [&] { return FrontAs<GetEventItemRewardPop>() != nullptr; }, 90, 1)) << icon;
        game->RunFrames(30);
        auto* pop = FrontAs<GetEventItemRewardPop>();
        EXPECT_EQ(pop->iconSpriteName, icon);
        ASSERT_TRUE(pop->IconSprite);
        // The right name alone is not enough, since a sprite can hold a name whose picture was not
        // found; the width check then turns down an icon drawn too small to see.
        EXPECT_NE(pop->IconSprite->picture(), nullptr) << icon << " shows an empty circle";
        EXPECT_GT(pop->IconSprite->width(), 50) << icon;
        Shot(Named(std::string("title_event_reward_") + icon), 1);
        ASSERT_TRUE(TapFront("Window/OkBtn"));
    }
}

// Runs all the tests above once for each shipped language, with the language in the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, ShownPieces, ShippedLanguages(), LanguageName);

}  // namespace
}  // namespace hl::test
