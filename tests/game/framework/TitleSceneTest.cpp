// The title: name entry and its refusals, the confirmation text in both languages, where the
// title leads, one pending change however often the title is shown, and the download
// screen's progress label.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/TextMarkup.h"

#include "engine/image/Image.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Texture.h"
#include "engine/text/Localization.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/furniture/LoadingObject.h"
#include "game/framework/startup/IntroSceneManager.h"
#include "game/framework/startup/MainSceneManager.h"
#include "game/framework/startup/MainIllustController.h"
#include "engine/ui/ProgressBar.h"
#include "game/framework/startup/MakeNameManager.h"
#include "game/framework/startup/PermissionSceneManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/startup/ResourceDownSceneManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/LoginManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/framework/screens/ChargeGoodsPop.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/playerdata/StoryData.h"
#include "tests/support/BootedGame.h"
#include "tests/support/TitleGame.h"

namespace hl::test {
namespace {

using CommonDefine::eScene;

using Title = TitleGame;

// Each refusal must raise exactly one alert with the right reason, and the checks have an order: a
// name that shows nothing is reported as missing before its length is looked at.
TEST(TitleScene, NameEntryRefusesEmptyAndUnsafeNamesAndSavesNothing) {
    Title t;
    t.main->StartTo(eScene::Scene_WaitRoom);
    ASSERT_TRUE(t.main->makeNameRoot->activeSelf());
    struct Case {
        // The family name comes first, as in the arguments of OnOKBtn.
        const char *fam, *name, *message;
    } cases[] = {
        {"", "", "Please enter both your family name and your given name."},
        {"Park", "", "Please enter both your family name and your given name."},
        // Spaces alone are no name, plain, no-break or ideographic.
        {"      ", "Mina", "Please enter both your family name and your given name."},
        {"Park", " \u00A0 ", "Please enter both your family name and your given name."},
        {"\u3000\u3000", "美娜", "Please enter both your family name and your given name."},
        // Nor are characters that show nothing: zero-width spaces, joiners, fillers.
        {"\u200B\u200B\u200B", "Mina", "Please enter both your family name and your given name."},
        {"Park", "\u200D\u2060", "Please enter both your family name and your given name."},
        {"\u3164", "\uFEFF\u200B", "Please enter both your family name and your given name."},
        // However many: a name that shows nothing is no name, never one too long.
        {"\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B", "Mina",
         "Please enter both your family name and your given name."},
        {"Park", "\u200D\u2060\uFEFF\u200C\u200D\u2060\uFEFF\u200C\u200D\u2060\uFEFF\u200C\u200D",
         "Please enter both your family name and your given name."},
        {"Pa#rk", "Mina", "Names cannot contain # or @, or control characters."},
        {"Park", "Mi@na", "Names cannot contain # or @, or control characters."},
        {"Park", "Mi\tna", "Names cannot contain # or @, or control characters."},
        // Longer than the fields take: refused, never cut.
        {"Park", "Abcdefghijklm", "A name can have at most 12 characters."},
        {"朴朴朴朴朴朴朴朴朴朴朴朴朴", "美娜", "A name can have at most 12 characters."},
    };
    for (auto& c : cases) {
        // Clearing the list for each case makes the size of 1 below count only the alert of this
        // case.
        t.popups().commonPopups.clear();
        t.names().OnOKBtn(c.fam, c.name);
        ASSERT_EQ(t.popups().commonPopups.size(), 1u) << c.fam << "/" << c.name;
        EXPECT_EQ(t.popups().commonPopups[0].message, c.message);
        // An empty okMethod marks a plain alert; the confirmation carries OnNameConfirmOK, so this
        // shows that the refused name cannot be confirmed.
        EXPECT_EQ(t.popups().commonPopups[0].okMethod, "");
    }
    // Read once after all the cases: the default comes back only if none of them wrote a family
    // name.
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_FAM_NAME, "none"), "none");
}

// A name typed past the limit in any name field, the title's or the settings', is kept
// whole and refused with the length alert; a name of the limit is confirmed as typed.
TEST(TitleScene, ANameTypedPastTheLimitIsRefusedNeverCut) {
    Title t;
    t.main->StartTo(eScene::Scene_WaitRoom);
    // The title has separate fields for English and for the other layout, and both pairs must
    // behave alike.
    for (InputField* field : {t.names().nameInput_en.get(), t.names().famNameInput_en.get(), t.names().nameInput.get(),
                              t.names().famNameInput.get()}) {
        ASSERT_NE(field, nullptr);
        // Typing in two parts, 10 and then 6 characters, crosses the limit of 12 in the middle of
        // the second part; a field that cut its text would not hold all 16.
        field->Type("Abcdefghij");
        field->Type("klmnop");
        EXPECT_EQ(field->value(), "Abcdefghijklmnop");
    }
    // With the given name short again, the 16 characters left in the family name field must be
    // enough for the refusal.
    t.names().nameInput_en->SetValue("Mina");
    t.popups().commonPopups.clear();
    t.names().OnOKBtnFromFields();
    ASSERT_EQ(t.popups().commonPopups.size(), 1u);
    EXPECT_EQ(t.popups().commonPopups[0].message, "A name can have at most 12 characters.");
    EXPECT_EQ(t.popups().commonPopups[0].okMethod, "");
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_FAM_NAME, "none"), "none");
    t.popups().commonPopups.clear();
    // Both names have exactly 12 characters, the longest allowed. The family name takes 36 bytes
    // in UTF-8, so the limit has to count characters and not bytes.
    t.names().OnOKBtn("朴朴朴朴朴朴朴朴朴朴朴朴", "Abcdefghijkl");
    ASSERT_EQ(t.popups().commonPopups.size(), 1u);
    EXPECT_EQ(t.popups().commonPopups[0].okMethod, "OnNameConfirmOK");
    EXPECT_NE(t.popups().commonPopups[0].message.find("Abcdefghijkl 朴朴朴朴朴朴朴朴朴朴朴朴"), std::string::npos)
        << t.popups().commonPopups[0].message;
    // The confirmation says what the settings allow: the name can be changed later.
    EXPECT_NE(t.popups().commonPopups[0].message.find("You can change it later in the settings."), std::string::npos);
}

// The spaces around a name are dropped before it is confirmed and saved.
TEST(TitleScene, SpacesAroundANameAreNoPartOfIt) {
    Title t;
    t.main->StartTo(eScene::Scene_WaitRoom);
    t.popups().commonPopups.clear();
    // An ordinary, an ideographic and a no-break space are all trimmed, and from either end.
    t.names().OnOKBtn("  Park ", "\u3000Mina\u00A0");
    ASSERT_EQ(t.popups().commonPopups.size(), 1u);
    // The quotes are part of the searched text, so a space left before or after the name would
    // make the search fail.
    EXPECT_NE(t.popups().commonPopups[0].message.find("\"Mina Park\""), std::string::npos) << t.popups().commonPopups[0].message;
    // OnOKBtn only checks the names and asks; the saving happens here, with the names from that
    // earlier call. It is called directly in place of a tap on the confirmation.
    t.names().OnNameConfirmOK();
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_FAM_NAME, "none"), "Park");
    // The given name is stored under GIRL_LAST_NAME, while the family name has GIRL_FAM_NAME;
    // swapping the two keys would turn the name round.
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_LAST_NAME, "none"), "Mina");
}

TEST(TitleScene, TheBackKeyClosesTheNameEntry) {
    Title t;
    t.main->StartTo(eScene::Scene_WaitRoom);
    ASSERT_TRUE(t.main->makeNameRoot->activeSelf());
    t.g.game().PressBack();
    t.g.game().RunFrames(2);
    EXPECT_FALSE(t.main->makeNameRoot->activeSelf());
    // The name entry uses up the key press, so no popup, such as a question about quitting, may be
    // left open by it.
    EXPECT_EQ(t.popups().GetCurPopupCount(), 0);
    // It opens again as often as the player starts.
    t.main->StartTo(eScene::Scene_WaitRoom);
    EXPECT_TRUE(t.main->makeNameRoot->activeSelf());
}

// For a guest the second tap comes while the sign-in popup is already open; it must neither close
// that popup nor leave the loading object shown. Each mode gets a fresh title, so no popup carries
// over.
TEST(TitleScene, TheCloudButtonTappedTwiceNeverLeavesASpinner) {
    using ePop = LoginManager::eLoginPopType;
    for (const char* mode : {"Guest", "CloudLogin"}) {
        SCOPED_TRACE(mode);
        Title t;
        t.g.engine().preferences().SetString("LoginType", mode);
        auto* login = dynamic_cast<LoginManager*>(t.main->loginManager.get());
        ASSERT_TRUE(login);
        t.g.game().RunFrames(60);  // the title's fade-in is over
        for (int tap = 0; tap < 2; ++tap) {
            EXPECT_TRUE(t.g.game().Tap("Main/CloudBtn")) << tap;
            t.g.game().RunFrames(5);
            // The loading object may appear while the tap is handled, but it has to be hidden
            // again by the end of these five frames.
            EXPECT_FALSE(t.g.root()->loadingObj->IsShown()) << tap;
            // A guest is offered the sign-in; a cloud player is signed in again.
            EXPECT_EQ(login->loginPopArr[static_cast<size_t>(ePop::LoginPop)]->activeSelf(), std::string(mode) == "Guest") << tap;
        }
    }
}

// English puts the given name first with a space between, Traditional Chinese the family name
// first with none.
TEST(TitleScene, ConfirmationShowsTheNameInTheLanguagesOrder) {
    struct Case {
        const char* language;
        const char* shown;
    } cases[] = {{"en", "Mina Park"}, {"zh-TW", "朴美娜"}};
    for (auto& c : cases) {
        // The language is given when the game is set up, so each case needs a title of its own.
        Title t({.language = c.language});
        t.main->StartTo(eScene::Scene_WaitRoom);
        const bool english = std::string(c.language) == "en";
        // The arguments are family name then given name in both languages; only the message
        // changes the order.
        t.names().OnOKBtn(english ? "Park" : "朴", english ? "Mina" : "美娜");
        ASSERT_EQ(t.popups().commonPopups.size(), 1u);
        EXPECT_EQ(t.popups().commonPopups[0].okMethod, "OnNameConfirmOK");
        EXPECT_NE(t.popups().commonPopups[0].message.find(c.shown), std::string::npos)
            << t.popups().commonPopups[0].message;
        // The confirmation is open but not answered yet, so nothing may have been saved.
        EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_FAM_NAME, "none"), "none");
    }
}

// A label would read the bracketed parts as colour codes. The message therefore holds an escaped
// form of the name, while the store gets the raw one.
TEST(TitleScene, TypedMarkupInANameStaysPlainTextInTheConfirmation) {
    Title t;
    t.main->StartTo(eScene::Scene_WaitRoom);
    t.names().OnOKBtn("Park", "[ff0000]M[-]");
    ASSERT_EQ(t.popups().commonPopups.size(), 1u);
    // The reference points into commonPopups, so it must not be used once that list has changed;
    // both searches come before the confirmation is answered.
    const std::string& message = t.popups().commonPopups[0].message;
    EXPECT_NE(message.find(EscapeMarkup("[ff0000]M[-]")), std::string::npos) << message;
    // Finding the escaped form is not enough: the raw form must not stand anywhere else in the
    // message either.
    EXPECT_EQ(message.find("[ff0000]M"), std::string::npos) << message;
    t.names().OnNameConfirmOK();
    // The name itself is kept as typed.
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_LAST_NAME, ""), "[ff0000]M[-]");
}

// An empty family name is refused when none is saved, as the refusal test shows. With "Park" in
// the store, the same empty field is accepted and the stored name is used.
TEST(TitleScene, AGivenNameAloneCompletesASavedFamilyName) {
    Title t;
    DataManager::Get().SaveCurData(CharacterData::GIRL_FAM_NAME, "Park");
    t.names().OnOKBtn("", "Mina");
    ASSERT_EQ(t.popups().commonPopups.size(), 1u);
    EXPECT_EQ(t.popups().commonPopups[0].okMethod, "OnNameConfirmOK");
    t.names().OnNameConfirmOK();
    EXPECT_EQ(DataManager::Get().GetData(CharacterData::GIRL_LAST_NAME, ""), "Mina");
}

// Only an unfinished prologue outside test mode leads into the story; a finished one or test mode
// goes straight to the wait room.
TEST(TitleScene, TheWaitRoomGoesThroughThePrologueUntilItIsCompletedOutsideTestMode) {
    struct Case {
        bool testMode, prologueDone;
        const char* expected;
    } cases[] = {
        {false, false, "Scene_Story"},
        {false, true, "Scene_WaitRoom"},
        {true, false, "Scene_WaitRoom"},
    };
    for (auto& c : cases) {
        Title t({.testMode = c.testMode});
        // With an argument this call sets the completion flag rather than asking for it, and it
        // has to come before GoNextScene, which decides by it.
        DataManager::Get().storyData->isCompletePrologue(c.prologueDone);
        MainSceneManager::GoNextScene(eScene::Scene_WaitRoom);
        EXPECT_TRUE(t.g.RunUntilScene(c.expected)) << c.expected;
        if (!c.prologueDone && !c.testMode) {
            // Through the prologue scene, which launches the prologue and stays out of the history.
            EXPECT_EQ(t.g.game().log().CountExact("Scene loaded: Scene_Prologue"), 1);
            EXPECT_EQ(DataManager::Get().storyData->storyResourceData().scriptType, CommonDefine::eScriptType::Prologue);
            EXPECT_EQ(DataManager::Get().storyData->storyResourceData().loadFilePath, "Datas/EN/PrologueData/PrologueStory");
            // The prologue scene only passes the player on. If it stayed in the history, going
            // back from the story would launch the prologue again, so the way back has to be the
            // title.
            const auto& back = t.g.scenes().backSceneList;
            EXPECT_EQ(std::count(back.begin(), back.end(), eScene::Scene_Prologue), 0);
            EXPECT_EQ(DataManager::Get().storyData->backScene(), eScene::Scene_Main);
        }
    }
}

// The count is read through the class and not through a scene object, so it survives a scene
// change. A title that added its change at each showing without replacing the old one would bring
// it to 2.
TEST(TitleScene, ComingBackToTheTitleKeepsOnePendingChange) {
    Title t;
    EXPECT_EQ(BundleManager::BundleLogic::CompleteLoadCount(), 1u);
    t.g.scenes().OnChangeScene(eScene::Scene_Record, false);
    ASSERT_TRUE(t.g.RunUntilScene("Scene_Record"));
    t.g.scenes().OnChangeScene(eScene::Scene_Main, false);
    ASSERT_TRUE(t.g.RunUntilScene("Scene_Main"));
    EXPECT_EQ(BundleManager::BundleLogic::CompleteLoadCount(), 1u);
}

TEST(DownloadScreen, LabelCountsTheBundleBeingLoadedAndIgnoresAFullReport) {
    Title t;
    auto* screen = t.g.engine().CreateObject("Down")->AddComponent<BundleManager>();
    // Only the label is set on this screen and only the bar in the next test, so updateProgress
    // has to work with either one missing.
    screen->progressLabel = t.g.engine().CreateObject("Label")->AddComponent<Label>();
    screen->logic->bIdx = 1;
    screen->updateProgress(0.25f);
    EXPECT_EQ(screen->progressLabel->text(), "1/43");
    // The full report for bundle 5 must leave the old text standing; the label moves to 5/43 only
    // with the next report below 1.
    screen->logic->bIdx = 5;
    screen->updateProgress(1.f);
    EXPECT_EQ(screen->progressLabel->text(), "1/43");
    screen->updateProgress(0.f);
    EXPECT_EQ(screen->progressLabel->text(), "5/43");
}

// The bar shows how much of the whole download is done, never one bundle's part alone.
TEST(DownloadScreen, TheBarShowsTheShareOfEveryBundle) {
    Title t;
    auto* screen = t.g.engine().CreateObject("Down")->AddComponent<BundleManager>();
    screen->progress = t.g.engine().CreateObject("Bar")->AddComponent<ProgressBar>();
    // The bar shows (bIdx - 1 + p) / 43, with bIdx counting from one. Bundle 41 at 0 gives 40/43,
    // and bundle 43 at 1 fills the bar. Unlike the label, the bar does take a full report, as
    // bundle 37 at 1 shows.
    struct Case {
        int bIdx;
        float p, bar;
    } cases[] = {{1, 0.f, 0.f}, {1, 0.5f, 0.5f / 43}, {37, 1.f, 37.f / 43}, {41, 0.f, 40.f / 43}, {43, 1.f, 1.f}};
    for (const Case& c : cases) {
        screen->logic->bIdx = c.bIdx;
        screen->updateProgress(c.p);
        EXPECT_NEAR(screen->progress->value(), c.bar, 1e-5) << c.bIdx << " at " << c.p;
    }
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// The permission screen is left the normal way, by ticking the box and starting, and must then be
// out of reach of the back key.
TEST(BrandCover, TheBackKeyDoesNotReopenTheAnsweredPermissionScreen) {
    BootedGame g;
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.game().RunFrames(2);
    g.game().PressBack();  // asks to quit; the player stays
    g.game().RunFrames(10);
    // The question has to be dismissed first, so that the taps on the permission screen below
    // reach their buttons.
    ASSERT_TRUE(g.game().Tap("KavoADRoot/KavoADLib/Canvas/ADEndPortrait/Box/ExitButtons/Cancel"));
    g.game().RunFrames(2);
    g.game().Tap("Permission/Ui/CheckBox");
    g.game().Tap("Permission/Ui/StartBtn");
    ASSERT_TRUE(g.RunUntilScene("Scene_BrandCover"));
    g.game().RunFrames(2);
    // The key is pressed twice, so that a second press is also shown not to lead back.
    for (int i = 0; i < 2; ++i) {
        g.game().PressBack();
        g.game().RunFrames(5);
    }
    // The one load counted is the first showing at the start; going back would log a second.
    EXPECT_EQ(g.game().log().CountExact("Scene loaded: Scene_Permission"), 1);
    EXPECT_EQ(g.engine().preferences().GetInt("Permission", 0), 1);
}

// Korean has no column of its own here and falls back to English. The start button is tapped once
// without the tick and once with it, and only the second tap may record the permission.
TEST(PermissionScreen, TextColumnFollowsTheGameLanguageAndStartNeedsTheTick) {
    struct Case {
        const char *device, *column;
    } cases[] = {{"ko", "ENG"}, {"zh-TW", "TW"}, {"en", "ENG"}};
    for (auto& c : cases) {
        BootedGame g({.language = c.device});
        ASSERT_TRUE(g.RunUntilScene("Scene_Permission")) << c.device;
        g.game().RunFrames(2);
        // The language is reported as the name of its text column, such as TW, and not as the
        // device's code, such as zh-TW.
        EXPECT_EQ(Localization::Of(g.engine()).language(), c.column) << c.device;
        g.game().Tap("Permission/Ui/StartBtn");
        g.game().RunFrames(5);
        // The default of 0 also stands for a preference that was never written, so this holds when
        // the refused tap stores nothing.
        EXPECT_EQ(g.engine().preferences().GetInt("Permission", 0), 0);
        g.game().Tap("Permission/Ui/CheckBox");
        g.game().Tap("Permission/Ui/StartBtn");
        EXPECT_EQ(g.engine().preferences().GetInt("Permission", 0), 1);
        EXPECT_TRUE(g.RunUntilScene("Scene_BrandCover")) << c.device;
    }
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A shown picture is the shipped one when its pixels are the file's.
bool Shows(const Ref<Texture>& t, const std::string& path) {
    // The path is relative to the source content and has no extension. A missing texture, a
    // texture without a picture and an unreadable file each give false, so a lost file cannot pass
    // as a match.
    auto file = ReadPng(SourceContentDir() / (path + ".png"));
    return t && t->picture() && file && t->picture()->Pixels().rgba == file->rgba;
}

// The hint to tick the box goes with the tick; the privacy button opens its page.
TEST(PermissionScreen, TheHintFollowsTheTickAndThePrivacyButtonOpensItsPage) {
    // The page to open is read from a setting, so the test supplies its own value and can
    // recognize it in the launch below.
    BootedGame g({.settings = {{PremissionScript::kPrivacyPageSetting, "http://127.0.0.1:18480/notice/personalinfo"}}});
    ASSERT_TRUE(g.RunUntilScene("Scene_Permission"));
    g.game().RunFrames(2);
    GameObject* hint = g.game().Find("Permission/Ui/TouchText");
    ASSERT_NE(hint, nullptr);
    // Each round checks first and taps afterwards, so the values are the states before the tap:
    // unticked, ticked, unticked. The third tap leaves the box ticked.
    for (bool ticked : {false, true, false}) {
        EXPECT_EQ(hint->activeInHierarchy(), !ticked) << ticked;
        g.game().Tap("Permission/Ui/CheckBox");
    }
    // The launches are counted from here, so an earlier one cannot stand in for the button's.
    const size_t before = g.services().launches->size();
    ASSERT_TRUE(g.game().Tap("Permission/Ui/EnPermit/PersonalBtn"));
    ASSERT_EQ(g.services().launches->size(), before + 1);
    // Each launch is a list of its own, and the page is its last entry.
    EXPECT_EQ(g.services().launches->back().back(), "http://127.0.0.1:18480/notice/personalinfo");
    EXPECT_EQ(g.engine().preferences().GetInt("Permission", 0), 0);  // the screen stays
}

// One game per language walks through the permission, title and download screens. Korean is
// expected to show the English pictures on all of them.
TEST(StartUpPictures, EachScreenShowsTheShippedPicturesOfItsLanguage) {
    struct Case {
        const char *device, *suffix, *folder;
    } cases[] = {{"en", "en", "EN"}, {"zh-TW", "tw", "TW"}, {"ko", "en", "EN"}};
    for (auto& c : cases) {
        BootedGame g({.language = c.device});
        ASSERT_TRUE(g.RunUntilScene("Scene_Permission")) << c.device;
        g.game().RunFrames(1);
        auto* pg = g.engine().FindObjectOfType<Permission_Global>();
        ASSERT_TRUE(pg);
        // The five pictures share this stem and differ only in the number at the end, 01 to 05.
        const std::string stem = std::string("Texture/Permission/privacypolicy_txt_") + c.suffix;
        EXPECT_TRUE(Shows(pg->m_MainTex, stem + "01")) << c.device;
        EXPECT_TRUE(Shows(pg->m_TouchTex, stem + "02")) << c.device;
        EXPECT_TRUE(Shows(pg->m_PopupBGTex, stem + "03")) << c.device;
        EXPECT_TRUE(Shows(pg->m_PersonalButtonTex, stem + "04")) << c.device;
        EXPECT_TRUE(Shows(pg->m_ApplyButtonTex, stem + "05")) << c.device;
        auto* script = g.engine().FindObjectOfType<PremissionScript>();
        // The check comes before the tap in each round, so the box is unticked, then ticked, and
        // is left unticked again.
        for (bool ticked : {false, true}) {
            EXPECT_EQ(script->sp_Check->spriteName(), ticked ? "Access_popup_check_on" : "Access_popup_check_off");
            EXPECT_EQ(script->sp_Start->spriteName(), ticked ? "Access_popup_btn_on" : "Access_popup_btn_off");
            // A sprite can be given a name that its picture set does not hold, so the name alone
            // would not prove that anything is drawn.
            EXPECT_TRUE(script->sp_Check->HasSprite(script->sp_Check->spriteName()));
            EXPECT_TRUE(script->sp_Start->HasSprite(script->sp_Start->spriteName()));
            g.game().Tap("Permission/Ui/CheckBox");
        }

        // The scene is changed directly, since the box is unticked again and the start button
        // would not lead on.
        ASSERT_TRUE(g.scenes().OnChangeScene(eScene::Scene_Main, false));
        ASSERT_TRUE(g.RunUntilScene("Scene_Main")) << c.device;
        auto* title = g.engine().FindObjectOfType<MainScene_Global>();
        ASSERT_TRUE(title && title->m_MainTitle);
        EXPECT_EQ(title->m_MainTitle->spriteName(), std::string("main_title_") + c.suffix);
        EXPECT_TRUE(title->m_MainTitle->HasSprite(title->m_MainTitle->spriteName())) << c.device;

        ASSERT_TRUE(g.scenes().OnChangeScene(eScene::Scene_ResourceDown, false));
        ASSERT_TRUE(g.RunUntilScene("Scene_ResourceDown")) << c.device;
        auto* down = g.engine().FindObjectOfType<ResourceDown_Global>();
        ASSERT_TRUE(down);
        // The download pictures are sorted by an upper-case language folder, where the other two
        // screens use a lower-case suffix in the file name.
        const std::string folder = std::string("Texture/Global/") + c.folder + "/ResourceDown/resource_";
        EXPECT_TRUE(Shows(down->m_Illust1, folder + "1")) << c.device;
        EXPECT_TRUE(Shows(down->m_Illust2, folder + "2")) << c.device;
        EXPECT_TRUE(Shows(down->m_Illust3, folder + "3")) << c.device;
        // The fourth slot has no place on the screen: it would only repeat the first.
        EXPECT_FALSE(down->m_Illust4) << c.device;
        // The background is the same in each language, so its path has no language part.
        EXPECT_TRUE(Shows(g.engine().FindObjectOfType<ResourceDownSceneManager>()->bg, "ResourceScene/png/1"));
    }
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// Each case boots to the intro, takes one login popup by its index and compares a single label in
// it with the text of the game's language.
TEST(IntroLogin, LoginPopupTextsComeFromTheTableInTheGameLanguage) {
    struct Case {
        const char* device;
        size_t pop;  // index in the order of eLoginPopType
        const char *path, *text;
    } cases[] = {
        {"en", 0, "CloudBtn/Label", "Cloud save"},
        {"en", 2, "Title", "Sign in"},
        {"en", 3, "PlayGuestBtn/Label", "Play as guest"},
        {"zh-TW", 0, "CloudBtn/Label", "雲端存檔"},
        {"zh-TW", 1, "DeviceBtn/Label", "此裝置的存檔"},
        {"zh-TW", 2, "Title", "登入"},
        {"zh-TW", 2, "GoogleCloudBtn/Label", "雲端"},
        {"zh-TW", 2, "GuestBtn/Label", "以訪客身分遊玩"},
        {"zh-TW", 3, "Title", "要在不使用雲端的情況下遊玩嗎？"},
    };
    for (auto& c : cases) {
        // The permission counts as already given, so the game reaches the intro without the
        // permission screen being answered.
        BootedGame g({.permission = 1, .language = c.device});
        ASSERT_TRUE(g.RunUntilScene("Scene_Intro")) << c.device;
        auto* intro = g.engine().FindObjectOfType<IntroSceneManager>();
        ASSERT_TRUE(intro && intro->loginManager);
        // The intro holds its login manager through a more general type, and the popup array is
        // reached only after the cast to LoginManager.
        auto* login = dynamic_cast<LoginManager*>(intro->loginManager.get());
        ASSERT_TRUE(login);
        // The bounds-checked access makes a wrong index in the table end in an exception instead
        // of a read past the array.
        GameObject* pop = login->loginPopArr.at(c.pop).get();
        pop->SetActive(true);
        GameObject* o = pop->Find(c.path);
        ASSERT_TRUE(o) << c.path;
        EXPECT_EQ(o->GetComponent<Label>()->text(), c.text) << c.device << " " << c.path;
    }
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// Four panels show five pictures in turn. Each finished scroll moves every panel on by one: 1 2 3
// 4 becomes 2 3 4 5, then 3 4 5 1, where the last panel wraps round.
TEST(TitleScene, IllustrationStripMovesEachPanelOnePictureOnPerScroll) {
    Title t;
    auto* strip = t.g.engine().FindObjectOfType<MainIllustController>();
    ASSERT_TRUE(strip && strip->scrollTweener);
    auto shown = [&] {
        std::string s;
        for (auto& u : strip->scrollSpriteArr) {
            // Cutting the common prefix leaves the picture's number, so four panels give a text
            // such as "1 2 3 4 " with a space after each number.
            s += u->illustSprite->spriteName().substr(std::string("main_illust_").size()) + " ";
            EXPECT_TRUE(u->illustSprite->HasSprite(u->illustSprite->spriteName()));
        }
        return s;
    };
    // Each scroll ends and starts again at once, so count the ends rather than the seconds.
    int ends = 0;
    strip->scrollTweener->onFinished.Add([&](Tweener&) { ++ends; });
    // The text is taken before the frames run, because the strip has moved on by the time it is
    // compared.
    const std::string first = shown();
    t.g.game().RunUntil([&] { return ends == 1; });
    EXPECT_EQ(first, "1 2 3 4 ");
    EXPECT_EQ(shown(), "2 3 4 5 ");
    // The tweener has just reported its end, so running here means that it was started again
    // within the same step.
    EXPECT_TRUE(strip->scrollTweener->IsRunning());
    t.g.game().RunUntil([&] { return ends == 2; });
    EXPECT_EQ(shown(), "3 4 5 1 ");
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A switched-off popup template on the title, with its own panel.
template <class T = RPopupController>
T* TitleTemplate(Title& t, const char* name) {
    // The object is switched off before the component is added, so the popup is never active as a
    // template; it hangs under the title's object and shares that object's life.
    GameObject* o = t.main->gameObject()->CreateChild(name);
    o->SetActive(false);
    auto* pop = o->AddComponent<T>();
    pop->popupPanel = o->AddComponent<Panel>();
    return pop;
}

// The first two buttons pick their template by its place in m_CurScenePopup: OnGoPrevAD takes the
// first entry and OnAlbumAD the second. The event button takes goodsPop from the goods manager
// instead.
TEST(TitleScene, StartPopupButtonsAndTheEventButtonOpenTheirPopupsAtOnce) {
    struct Case {
        const char* method;
        const char* front;  // the template whose copy is in front afterwards
    } cases[] = {{"OnGoPrevAD", "PrevAd"}, {"OnAlbumAD", "AlbumAd"}, {"OnEventBtn", "Shop"}};
    for (auto& c : cases) {
        Title t;
        ASSERT_TRUE(t.main->popupMng);
        t.main->popupMng->m_CurScenePopup = {TitleTemplate(t, "PrevAd"), TitleTemplate(t, "AlbumAd")};
        auto* shop = TitleTemplate<ChargeGoodsPop>(t, "Shop");
        t.g.root()->goodsManager->goodsPop = shop;
        // The method is called by its name, so a renamed handler shows up here as a popup count of
        // 0.
        t.main->gameObject()->SendMessage(c.method);
        ASSERT_EQ(t.popups().GetCurPopupCount(), 1) << c.method;
        // The popup in front is a copy, but it keeps the name of its template, which is how the
        // right one is recognized.
        EXPECT_EQ(t.popups().CurPopup()->gameObject()->name, c.front) << c.method;
        if (std::string(c.method) == "OnEventBtn") {
            // The page is looked up on the template and not on the copy, so the button has to set
            // it there.
            EXPECT_EQ(shop->selectChargeType, CommonDefine::eChargeType::eventPage);
        }
    }
    // Without a second start popup the album button does nothing.
    Title t;
    // With one entry in the list there is no second place to read, and OnAlbumAD has to return
    // without opening a popup.
    t.main->popupMng->m_CurScenePopup = {TitleTemplate(t, "PrevAd")};
    t.main->OnAlbumAD();
    EXPECT_EQ(t.popups().GetCurPopupCount(), 0);
}

}  // namespace
}  // namespace hl::test
