// The settings popup opened from the title: the volume sliders, the vibration switch, the cloud
// button and the popup's size by login type, the name form and its refusals, the house-ad
// icon strip, and the two web pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/UISystem.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/screens/CommonPop.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/hub/SettingPopup.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/LoginManager.h"
#include "tests/support/TitleGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {
namespace {

// Runs the settings popup inside a booted title game and checks what a player would see, hear or
// find saved. A test builds a Settings fixture, which points the web services at this base
// address, stores a login type and installs a silent audio backend. Open() must succeed before pop
// or form() is used, and it has to be called again after a close. The tests then tap the screen or
// call the popup's handlers, run frames where something needs time to settle, and read the outcome
// from the saved data, the popup stack, the list of requested common popups or the recorded
// launches.
const std::string kPages = "http://127.0.0.1:18480";

// The title; Open() shows its settings (a step that can fail, so not in the constructor).
struct Settings {
    // The page settings go in through the initializer because the game boots from its options. The
    // login type is written after the boot but before Open(), so the popup already finds it. A
    // null loginType deletes the key, which is how a player who never signed in is set up.
    explicit Settings(BootOptions o = {}, const char* loginType = "Guest") : t(WithPages(std::move(o))) {
        if (loginType)
            prefs().SetString("LoginType", loginType);
        else
            prefs().DeleteKey("LoginType");
        // The raw pointer is kept before the move because the audio system takes ownership of the
        // backend, and the tests still need to read its vibration count.
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        AudioSystem::Install(t.g.engine(), std::move(backend));
    }
    static BootOptions WithPages(BootOptions o) {
        // The page settings are appended after whatever the caller passed, so options such as the
        // language stay as given.
        for (auto& s : LocalServer::ServiceSettings(kPages)) o.settings.push_back(s);
        return o;
    }
    // ASSERT_TRUE can only be used in a function returning void, so the steps sit in a lambda and
    // success comes back as a bool for the caller to assert. A reopen replaces pop, so references
    // taken from the earlier popup must not be used after that.
    [[nodiscard]] bool Open() {
        return PassedSteps([&] {
            t.main->OnSettingPopBtn();
            pop = dynamic_cast<SettingPopup*>(t.popups().CurPopup());
            ASSERT_TRUE(pop);
            t.g.game().RunFrames(2);
        });
    }
    PreferenceStore& prefs() { return t.g.engine().preferences(); }
    // The fallback "none" lets a test tell a value that was never saved from one saved as an empty
    // string.
    std::string Saved(const char* key) { return DataManager::Get().GetData(key, "none"); }
    // Picks whichever name form is showing. The choice is made on each call, so it follows the
    // popup opened last, and it needs a successful Open() because pop is dereferenced.
    SettingNameChanger& form() {
        GameObject* shown = pop->m_ChangeName_En->activeSelf() ? pop->m_ChangeName_En.get() : pop->m_ChangeName_Glo.get();
        return *shown->GetComponent<SettingNameChanger>();
    }
    // The last common popup asked for, and the popup copy in front.
    const CommonPopupRequest& Asked() { return t.popups().commonPopups.back(); }
    // Sends the button's method name, such as OnOK or OnCancel, to the popup in front. The cast
    // check stops the test if something other than a common popup is there, so an answer cannot
    // land on the settings popup itself.
    [[nodiscard]] bool Answer(const char* method) {
        return PassedSteps([&] {
            RPopupController* front = t.popups().CurPopup();
            ASSERT_TRUE(dynamic_cast<CommonPop*>(front)) << method;
            front->gameObject()->SendMessage(method);
            t.g.game().RunFrames(2);
        });
    }
    // A launch is recorded as a list of strings whose last entry is the address. With no launch
    // yet the result is an empty string, so a comparison fails instead of reading an empty list.
    std::string LastOpenedUrl() {
        auto& launches = *t.g.services().launches;
        return launches.empty() ? "" : launches.back().back();
    }

    // Declared first, so it is built before the other members and destroyed after them. The two
    // pointers below own nothing and point into objects that belong to the running game.
    TitleGame t;
    SettingPopup* pop = nullptr;
    NullAudioBackend* audio = nullptr;
};

TEST(SettingPopup, TheTitlesButtonOpensIt) {
    Settings s;
    ASSERT_TRUE(s.Open());
    s.pop->OnCloseBtn();
    s.t.g.game().RunFrames(2);
    ASSERT_EQ(s.t.popups().CurPopup(), nullptr);
    s.t.g.game().RunFrames(60);  // the title's fade-in is over
    // Open() calls the button's handler directly, so this tap is what proves that the button on
    // screen is wired to it.
    ASSERT_TRUE(s.t.g.game().Tap("Main/SettingBtn"));
    EXPECT_TRUE(dynamic_cast<SettingPopup*>(s.t.popups().CurPopup()));
}

TEST(SettingPopup, SlidersSetTheCategoryTheSavedValueAndTheThumb) {
    // The rows share one popup, so their order matters: the music slider goes 0, 0.4, 0, which
    // makes its thumb change in both directions. The saved text carries no padding, so 0.4 is
    // stored as "0.4" and 1 as "1".
    struct Case {
        size_t slider;
        float value;
        const char *category, *key, *saved, *thumb;
    } cases[] = {
        {0, 0.f, AudioSystem::kMusic, "BgmVolume", "0", SettingPopup::ZERO_THUMB},
        {0, 0.4f, AudioSystem::kMusic, "BgmVolume", "0.4", SettingPopup::NORMAL_THUMB},
        {0, 0.f, AudioSystem::kMusic, "BgmVolume", "0", SettingPopup::ZERO_THUMB},
        {1, 0.f, AudioSystem::kSfx, "SfxVolume", "0", SettingPopup::ZERO_THUMB},
        {1, 1.f, AudioSystem::kSfx, "SfxVolume", "1", SettingPopup::NORMAL_THUMB},
    };
    Settings s;
    ASSERT_TRUE(s.Open());
    AudioSystem& audio = *AudioSystem::Find();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.saved);
        s.pop->volumeSlider[c.slider]->SetValueNotify(c.value);
        EXPECT_FLOAT_EQ(audio.GetCategoryVolume(c.category), c.value);
        EXPECT_EQ(s.Saved(c.key), c.saved);
        EXPECT_EQ((c.slider == 0 ? s.pop->BGMThumb : s.pop->SFXThumb)->spriteName(), c.thumb);
    }
    // A tap in the middle of the track, through the hit test.
    s.t.g.game().RunFrames(60);
    // The last music row left the volume at 0 with the zero thumb, so both checks below pass only
    // if the tap really moved the slider to 0.5.
    ASSERT_TRUE(s.t.g.game().Tap("GameBase/PopupRoot/SettingPopup/Window/BGMSlider"));
    EXPECT_EQ(s.Saved("BgmVolume"), "0.5");
    EXPECT_EQ(s.pop->BGMThumb->spriteName(), SettingPopup::NORMAL_THUMB);
}

TEST(SettingPopup, OpeningShowsTheSavedVolumesAndWritesNothing) {
    Settings s;
    ASSERT_TRUE(s.Open());
    // One volume is zero and the other is not, so after the reopen the two thumbs must differ and
    // a mix-up between the sliders would show.
    s.pop->volumeSlider[0]->SetValueNotify(0);
    s.pop->volumeSlider[1]->SetValueNotify(0.3f);
    s.pop->OnCloseBtn();
    s.t.g.game().RunFrames(2);
    // Taken after the close and its two frames, so anything the close itself writes is already in
    // the string. A difference after the reopen can then only come from opening.
    const std::string aggregate = s.prefs().GetString(DataManager::SAVE_DATE, "");
    ASSERT_TRUE(s.Open());
    EXPECT_FLOAT_EQ(s.pop->volumeSlider[0]->value(), 0.f);
    EXPECT_FLOAT_EQ(s.pop->volumeSlider[1]->value(), 0.3f);
    EXPECT_EQ(s.pop->BGMThumb->spriteName(), SettingPopup::ZERO_THUMB);
    EXPECT_EQ(s.pop->SFXThumb->spriteName(), SettingPopup::NORMAL_THUMB);
    EXPECT_EQ(s.prefs().GetString(DataManager::SAVE_DATE, ""), aggregate);
}

TEST(SettingPopup, TheVibrationSwitchFlipsBothMarksAndSavesTheOnMark) {
    Settings s;
    ASSERT_TRUE(s.Open());
    // Unit 0 is the "on" mark and unit 1 the "off" mark. They must stay opposite, and the saved
    // text follows unit 0.
    SettingToggleManager& sw = *s.pop->viberateToggle;
    // A fresh save vibrates.
    EXPECT_TRUE(sw.toggleUnitArr[0]->GetToggleValue());
    EXPECT_FALSE(sw.toggleUnitArr[1]->GetToggleValue());
    EXPECT_TRUE(sw.toggleUnitArr[0]->selectObj->activeSelf());
    s.t.g.game().RunFrames(60);
    // Starting from on, three taps give off, on, off. The odd count leaves vibration off for the
    // check that follows.
    for (const char* expected : {"False", "True", "False"}) {
        ASSERT_TRUE(s.t.g.game().Tap("GameBase/PopupRoot/SettingPopup/Window/VibrateSwitch"));
        EXPECT_EQ(s.Saved("VibrateState"), expected);
        const bool on = std::string(expected) == "True";
        EXPECT_EQ(sw.toggleUnitArr[0]->GetToggleValue(), on);
        EXPECT_EQ(sw.toggleUnitArr[1]->GetToggleValue(), !on);
        EXPECT_EQ(sw.toggleUnitArr[1]->selectObj->activeSelf(), !on);
    }
    // Switched off, the game does not vibrate; on again, it does.
    s.t.g.root()->soundManager->DoVibrate();
    EXPECT_EQ(s.audio->vibrations, 0);
    sw.OnToggle();
    s.t.g.root()->soundManager->DoVibrate();
    EXPECT_EQ(s.audio->vibrations, 1);
    // Turned off again before closing, because on is also the fresh default: a reopened popup that
    // ignored the save would otherwise pass.
    sw.OnToggle();
    // Reopened, the switch shows what was saved.
    s.pop->OnCloseBtn();
    s.t.g.game().RunFrames(2);
    ASSERT_TRUE(s.Open());
    EXPECT_FALSE(s.pop->viberateToggle->toggleUnitArr[0]->GetToggleValue());
    EXPECT_TRUE(s.pop->viberateToggle->toggleUnitArr[1]->GetToggleValue());
}

TEST(SettingPopup, TheCloudButtonAndThePopupSizeFollowTheLoginType) {
    struct Case {
        const char* loginType;  // nullptr: never signed in
        bool cloudButton;
    } cases[] = {{"CloudLogin", false}, {"Guest", true}, {nullptr, true}};
    float top = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginType ? c.loginType : "none");
        // A new game for each row, since the login type has to be in place before the popup opens.
        Settings s({}, c.loginType);
        ASSERT_TRUE(s.Open());
        EXPECT_EQ(s.pop->cloudBtn->activeSelf(), c.cloudButton);
        EXPECT_TRUE(s.pop->m_GoogleButton->activeSelf());
        EXPECT_FALSE(s.pop->m_iCloudButton->activeSelf());
        Sprite& bg = *s.pop->popupSprite;
        // Entry 1 is the size with the cloud button and entry 0 the size without it.
        const Vec2 size = s.pop->popupSize[c.cloudButton ? 1 : 0];
        EXPECT_FLOAT_EQ(bg.width(), size.x);
        EXPECT_FLOAT_EQ(bg.height(), size.y);
        // A picture drawn at that size, so the title band keeps its height.
        EXPECT_NE(bg.spriteName().find("x" + std::to_string(static_cast<int>(size.y))), std::string::npos) << bg.spriteName();
        // Both sizes keep the card's top edge where the title band is.
        const float edge = bg.gameObject()->localPosition.y + bg.height() / 2;
        // Zero means not measured yet. The first row, the signed-in one, records the edge, and the
        // two rows with the cloud button are compared against it. The edge is the centre plus half
        // the height, so a card of another height must also shift its centre.
        if (top == 0) top = edge;
        EXPECT_FLOAT_EQ(edge, top);
        EXPECT_TRUE(s.t.g.game().log().Contains(std::string("==========curLoginType : ") +
                                                (c.loginType ? c.loginType : "Undefine")));
    }
}

TEST(SettingPopup, TheCloudButtonSignsInThroughTheTitlesLoginAndCloses) {
    Settings s;
    ASSERT_TRUE(s.Open());
    s.pop->OnGoogleLoginBtn();
    EXPECT_TRUE(s.t.g.game().log().Contains("====================OnGoogleLoginBtn CALL!!"));
    // The log line is expected at once, but the sign-in and the closing get ten frames to finish.
    s.t.g.game().RunFrames(10);
    EXPECT_EQ(s.t.popups().CurPopup(), nullptr);
    // The stand-in cloud signs in and holds no save: the player goes on signed in.
    EXPECT_TRUE(s.t.g.services().cloud->IsSignedIn());
    // The fixture started as Guest, so this value must have been written by the sign-in.
    EXPECT_EQ(s.prefs().GetString("LoginType", ""), "CloudLogin");
}

TEST(SettingPopup, TheIconStripHidesWhileItIsOpen) {
    Settings s;
    ASSERT_TRUE(s.Open());
    s.pop->OnCloseBtn();
    s.t.g.game().RunFrames(2);
    GameObject* strip = s.t.g.lib().mMainIcon.get();
    ASSERT_TRUE(strip);
    // Read after a full open and close, so it already shows that closing brings the strip back.
    EXPECT_TRUE(strip->activeSelf());
    ASSERT_TRUE(s.Open());
    EXPECT_FALSE(strip->activeSelf());
    s.pop->OnCloseBtn();
    s.t.g.game().RunFrames(2);
    EXPECT_TRUE(strip->activeSelf());
    // The back key closes it the same way.
    ASSERT_TRUE(s.Open());
    EXPECT_FALSE(strip->activeSelf());
    s.t.g.game().PressBack();
    s.t.g.game().RunFrames(2);
    EXPECT_EQ(s.t.popups().CurPopup(), nullptr);
    EXPECT_TRUE(strip->activeSelf());
}

TEST(SettingPopup, TheNameChangesOnlyAfterAConfirmationUnderTheTitlesRules) {
    // An empty field keeps the saved part, and the result is checked as a whole. With Park and
    // Mina saved, typing only Yuna asks about "Yuna Park" and ends with Park and Yuna saved. If a
    // part is still missing or blank, ALERT_NAME_NULL comes instead of a confirmation, and a "#",
    // "@" or control character gives ALERT_NAME_CHARACTER.
    struct Case {
        const char* what;
        const char *savedFam, *savedGiven;  // nullptr: nothing saved
        const char *fam, *given;
        const char* answer;  // the confirmation's answer; nullptr: no confirmation
        const char* shown;   // the full name the confirmation asks about
        // A null alert means no popup may follow the answer. The end names are what must be stored
        // afterwards, "none" where nothing was saved.
        const char *alert, *endFam, *endGiven;
    } cases[] = {
        {"both typed", nullptr, nullptr, "Park", "Mina", "OnOK", "Mina Park", "CHANGE_NAME_COMPLETE", "Park", "Mina"},
        {"family kept", "Park", "Mina", "", "Yuna", "OnOK", "Yuna Park", "CHANGE_NAME_COMPLETE", "Park", "Yuna"},
        {"given kept", "Park", "Mina", "Kim", "", "OnOK", "Mina Kim", "CHANGE_NAME_COMPLETE", "Kim", "Mina"},
        {"nothing saved", nullptr, nullptr, "", "Mina", nullptr, nullptr, "ALERT_NAME_NULL", "none", "none"},
        // Spaces are no name, saved one or not: the refusal of the first entry.
        {"given of spaces", "Park", "Mina", "Kim", "   ", nullptr, nullptr, "ALERT_NAME_NULL", "Park", "Mina"},
        {"family of wide spaces", "Park", "Mina", "\u3000\u00A0", "Yuna", nullptr, nullptr, "ALERT_NAME_NULL", "Park", "Mina"},
        {"spaces, nothing saved", nullptr, nullptr, "Park", " ", nullptr, nullptr, "ALERT_NAME_NULL", "none", "none"},
        {"given of zero-width spaces", "Park", "Mina", "Kim", "\u200B\u200B\u200B", nullptr, nullptr, "ALERT_NAME_NULL", "Park",
         "Mina"},
        // A name saved by an earlier version that took one: kept by an empty field, still no name.
        {"kept zero-width name", "\u200D\u2060", "Mina", "", "Yuna", nullptr, nullptr, "ALERT_NAME_NULL", "\u200D\u2060",
         "Mina"},
        {"hash", "Park", "Mina", "Pa#rk", "", nullptr, nullptr, "ALERT_NAME_CHARACTER", "Park", "Mina"},
        {"at", nullptr, nullptr, "Park", "Mi@na", nullptr, nullptr, "ALERT_NAME_CHARACTER", "none", "none"},
        {"control", nullptr, nullptr, "Park", "Mi\nna", nullptr, nullptr, "ALERT_NAME_CHARACTER", "none", "none"},
        {"cancel", "Park", "Mina", "Kim", "Yuna", "OnCancel", "Yuna Kim", nullptr, "Park", "Mina"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        ASSERT_TRUE(s.Open());
        // Saved after the popup is open, so the form has to read the kept part when OK is pressed,
        // not when it was shown. A row sets both saved names or neither, as only the family name
        // is tested here.
        if (c.savedFam) {
            DataManager::Get().SaveCurData(CharacterData::GIRL_FAM_NAME, c.savedFam);
            DataManager::Get().SaveCurData(CharacterData::GIRL_LAST_NAME, c.savedGiven);
        }
        s.t.popups().commonPopups.clear();
        s.form().OnOKBtn(c.fam, c.given);
        // Exactly one request is allowed, either the confirmation or the refusal. The list was
        // cleared just before, so earlier popups do not count.
        ASSERT_EQ(s.t.popups().commonPopups.size(), 1u);
        if (c.answer) {
            EXPECT_EQ(s.Asked().okMethod, "OnNameConfirmOK");
            EXPECT_EQ(s.Asked().title, "CONFIRM_NAME_TITLE");
            EXPECT_NE(s.Asked().message.find(c.shown), std::string::npos) << s.Asked().message;
            ASSERT_TRUE(s.Answer(c.answer));
        }
        // After an OnOK answer the newest request is the completion notice, while for a refused
        // name it is still the refusal. Neither carries an OK method, unlike the confirmation.
        if (c.alert) {
            EXPECT_EQ(s.Asked().message, LocalizeText(c.alert));
            EXPECT_EQ(s.Asked().okMethod, "");
        } else {
            EXPECT_EQ(s.t.popups().commonPopups.size(), 1u) << "nothing after a cancel";
        }
        EXPECT_EQ(s.Saved(CharacterData::GIRL_FAM_NAME), c.endFam);
        EXPECT_EQ(s.Saved(CharacterData::GIRL_LAST_NAME), c.endGiven);
    }
}

TEST(SettingPopup, ANameTheStoreRefusesIsNeverAnnouncedAsChanged) {
    Settings s;
    ASSERT_TRUE(s.Open());
    SettingNameChanger& form = s.form();
    // Past the form's own check, as a value from anywhere else would be.
    form.userFamName = "Pa#rk";
    form.userName = "Mina";
    // Calling the handler directly skips OnOKBtn, so the refusal of "#" has to come from the save,
    // and the player must be told of the failure instead of seeing the completion notice.
    form.OnNameConfirmOK();
    EXPECT_EQ(s.Asked().message, LocalizeText("CHANGE_NAME_FAILED"));
    EXPECT_EQ(s.Saved(CharacterData::GIRL_FAM_NAME), "none");
}

TEST(SettingPopup, TheFormAndTheConfirmationFollowTheGamesLanguage) {
    // English puts the given name first with a space, "Mina Park". Chinese puts the family name
    // first with none, "朴美娜". Plain "zh" is expected to behave like "zh-TW".
    struct Case {
        const char* device;
        bool englishForm;
        const char *fam, *given, *shown;
    } cases[] = {
        {"en", true, "Park", "Mina", "Mina Park"},
        {"zh-TW", false, "朴", "美娜", "朴美娜"},
        {"zh", false, "朴", "美娜", "朴美娜"},
        // A language the game does not speak plays in English, with the English form.
        {"fr", true, "Park", "Mina", "Mina Park"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Settings s({.language = c.device});
        ASSERT_TRUE(s.Open());
        EXPECT_EQ(s.pop->m_ChangeName_En->activeSelf(), c.englishForm);
        EXPECT_EQ(s.pop->m_ChangeName_Glo->activeSelf(), !c.englishForm);
        s.form().OnOKBtn(c.fam, c.given);
        EXPECT_NE(s.Asked().message.find(c.shown), std::string::npos) << s.Asked().message;
        ASSERT_TRUE(s.Answer("OnOK"));
        EXPECT_EQ(s.Asked().message, LocalizeText("CHANGE_NAME_COMPLETE"));
    }
}

TEST(SettingPopup, TypedAndSavedNamesStayPlainText) {
    Settings s;
    ASSERT_TRUE(s.Open());
    s.form().OnOKBtn("Park", "[ff0000]M[-]");
    // The two checks work together: the escaped name must be in the message and the raw tag must
    // not, or the label would treat the typed text as a colour.
    EXPECT_NE(s.Asked().message.find(EscapeMarkup("[ff0000]M[-]")), std::string::npos) << s.Asked().message;
    EXPECT_EQ(s.Asked().message.find("[ff0000]M"), std::string::npos) << s.Asked().message;
    // Accepts the confirmation. The second OnOK further down dismisses the completion notice,
    // which would otherwise still be in front when the settings popup is closed.
    ASSERT_TRUE(s.Answer("OnOK"));
    // The store keeps the text exactly as typed, and escaping is applied only for display. Saving
    // the escaped form would escape it again on the next opening.
    EXPECT_EQ(s.Saved(CharacterData::GIRL_LAST_NAME), "[ff0000]M[-]");
    // Reopened, the placeholders show the saved names as typed.
    ASSERT_TRUE(s.Answer("OnOK"));
    s.pop->OnCloseBtn();
    s.t.g.game().RunFrames(2);
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.form().famNameDefalutLabel->text(), "Park");
    EXPECT_EQ(s.form().lastNameDefaultLabel->text(), EscapeMarkup("[ff0000]M[-]"));
}

TEST(SettingPopup, PlaceholdersShowTheCaptionsUntilANameIsSaved) {
    Settings s;
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.form().famNameDefalutLabel->text(), LocalizeText("FAMNAME"));
    EXPECT_EQ(s.form().lastNameDefaultLabel->text(), LocalizeText("COMMON_NAME_TITLE"));
}

TEST(SettingPopup, ThePagesOpenInTheBrowserByTheGamesLanguage) {
    // Both Chinese codes lead to the "tw" guide, and Korean falls back to the English one. The
    // personal information page is the same for all four.
    struct Case {
        const char *device, *guide;
    } cases[] = {{"en", "/notice/guide/en"}, {"zh-TW", "/notice/guide/tw"}, {"zh", "/notice/guide/tw"}, {"ko", "/notice/guide/en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Settings s({.language = c.device});
        ASSERT_TRUE(s.Open());
        s.pop->OnGuideButtonClick();
        // Checked before the next button is pressed, because only the latest launch is looked at.
        EXPECT_EQ(s.LastOpenedUrl(), kPages + c.guide);
        s.pop->OnPersonalInfoLinkBtn();
        EXPECT_EQ(s.LastOpenedUrl(), kPages + "/notice/personalinfo");
    }
}

TEST(SettingPopup, DrawsInEnglishAndTraditionalChinese) {
    struct Case {
        const char *device, *loginType, *file;
    } cases[] = {{"en", "Guest", "settings_popup_en.png"},
                 {"zh-TW", "Guest", "settings_popup_tw.png"},
                 {"en", "CloudLogin", "settings_popup_signed_in_en.png"}};
    const std::filesystem::path dir = std::filesystem::path(HL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Settings s({.language = c.device}, c.loginType);
        ASSERT_TRUE(s.Open());
        // Muting only the effects puts both thumb pictures in one screenshot and leaves the music
        // thumb in its normal pink for the checks below.
        s.pop->volumeSlider[1]->SetValueNotify(0);
        s.t.g.game().Advance(0.5);
        ASSERT_TRUE(s.t.g.game().WriteScreenshot(dir / c.file));
        auto img = s.t.g.engine().GetService<UISystem>()->RenderScreen();
        ASSERT_TRUE(img);
        // Screen pixels: x = 360 + reference x, y = 640 - reference y.
        auto at = [&](Vec2 p) { return img->At(static_cast<int>(360 + p.x), static_cast<int>(640 - p.y)); };
        // By the mapping above, this point is pixel (110, 970), a spot that must be covered by the
        // light card.
        EXPECT_GT(at({-250, -330})[0], 240) << "the card";
        const Vec2 thumb = s.pop->BGMThumb->gameObject()->WorldPosition();
        EXPECT_GT(at(thumb)[0], 200) << "the pink thumb";
        // The low second channel is what tells pink from the pale card, which could pass the first
        // check on its own.
        EXPECT_LT(at(thumb)[1], 160) << "the pink thumb";
    }
}

}  // namespace
}  // namespace hl::test
