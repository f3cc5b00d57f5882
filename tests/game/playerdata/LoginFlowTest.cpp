// The login step and the cloud snapshot through the scriptable cloud fake: every start-up
// path ends in EVENT_LOGIN_COMPLETE, uploads and restores carry the save text exactly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/LoginManager.h"
#include "game/playerdata/LoginPopups.h"
#include "tests/game/playerdata/PlayerDataFixture.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

using ePop = LoginManager::eLoginPopType;

// Builds the game's root by hand, with a cloud whose answers the tests control and a host that
// records popups. The tests then drive the login component and run frames, since sign-in and cloud
// answers arrive in later frames.
class LoginFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine& engine = game.engine();
        cloud = InstallFakeServices(engine).cloud;
        GameObject* root = engine.CreateObject("GameBase");
        root->AddComponent<GameBase>();
        root->AddComponent<Global_Base>();  // the language and its texts, as the game's root has
        data = root->AddComponent<DataManager>();
        cloudManager = root->AddComponent<CloudSaveManager>();
        // Counts the ends of the login step. A count of 0 means that the start is still waiting
        // for the player or the service.
        EventManager::EVENT_LOGIN_COMPLETE.Subscribe(this, 1, [this] { ++completes; });
        host->on.Localize = [](const std::string& key) { return key; };
        host->on.CreateCommonPopup = [this](const CommonPopupRequest& r) { told.push_back(r.message); };
        engine.SetService<PlayerDataHost>(host);
        game.RunFrames(1);
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        EventManager::EVENT_LOGIN_COMPLETE.Unsubscribe(this, 1);
    }
    // The device store refuses to delete rows from now on, as a full or broken disk would.
    [[nodiscard]] bool RefuseStoreDeletes() {
        // ASSERT macros return from the enclosing function and need it to be void. The steps
        // therefore run inside a lambda, and the bool tells the calling test whether to go on.
        return PassedSteps([&] {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((game.dataDir() / "prefs.sqlite").string().c_str(), &db), SQLITE_OK);
            // The trigger is stored in the database file, so it also works on the game's own
            // connection after this one closes. Each delete on prefs then fails with an error.
            EXPECT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        });
    }
    // A guest with a device save who signs in and is asked cloud-or-device for this cloud text.
    [[nodiscard]] bool AskAboutCloudText(const std::string& text) {
        return PassedSteps([&] {
            data->SaveLocalData("LoginType", "Guest");
            ASSERT_TRUE(data->SaveCurData("Gold", "99"));
            // Comes after the device save and leaves the cloud signed out, so OnCloud has to go
            // through sign-in, load and question by itself.
            PutInCloud(text, "03/05/2018 9:07:44");
            MakeLogin()->OnCloud();
            game.RunFrames(3);
            ASSERT_EQ(Shown(), ePop::GuestOpenDataPop);
        });
    }

    // A login component with its four popups, switched on.
    LoginManager* MakeLogin() {
        GameObject* o = game.engine().CreateObject("Login");
        // Kept off while the popups are added, so that the component does not become active with
        // an empty popup array.
        o->SetActive(false);
        login = o->AddComponent<LoginManager>();
        // The order must match eLoginPopType, because Shown turns an array index back into that
        // type. Index 1 is therefore the guest's cloud-or-device popup, which gets its component
        // and label below.
        const char* names[] = {"OpenSaveDataPop", "GuestOpenDataPop", "LoginPop", "GuestLoginPop"};
        for (const char* n : names) {
            GameObject* p = o->CreateChild(n);
            p->SetActive(false);
            login->loginPopArr.push_back(p);
        }
        auto* guestOpen = login->loginPopArr[1]->AddComponent<GuestOpenDataPop>();
        guestOpen->loginManager = login;
        guestOpen->saveDataInfoLabel = login->loginPopArr[1]->AddComponent<Label>();
        o->SetActive(true);
        return login;
    }
    // Which popup shows; Undefine when none.
    ePop Shown() {
        // Gives the first active popup, so a test that expects a later one also fails if an
        // earlier one was left open.
        for (size_t i = 0; i < login->loginPopArr.size(); ++i)
            if (login->loginPopArr[i]->activeSelf()) return static_cast<ePop>(i);
        return ePop::Undefine;
    }
    // Reads the preferences directly, with "absent" as the sign that no login type was ever
    // stored.
    std::string LoginType() { return game.engine().preferences().GetString("LoginType", "absent"); }
    // Signed in, the service holding its answers, and "#Gold@1" then "#Gold@2" saved in one frame.
    [[nodiscard]] bool SignedInWithTwoSavesThisFrame() {
        return PassedSteps([&] {
            cloud->SignIn({});
            game.RunFrames(1);
            // From here on uploads stay unanswered until a test releases them with
            // FinishHeldSaves.
            cloud->holdSaves = true;
            ASSERT_TRUE(data->SaveCurData("Gold", "1"));
            data->SaveCloud();
            ASSERT_TRUE(data->SaveCurData("Gold", "2"));
            data->SaveCloud();
        });
    }
    void PutInCloud(const std::string& text, const std::string& description) {
        // Saving needs a signed-in service, so this signs in, stores the snapshot and signs out
        // again. Resetting saveCount at the end lets a test count just the uploads that the game
        // makes.
        cloud->SignIn({});
        game.RunFrames(1);
        cloud->Save(CloudSaveManager::DATA_NAME, CloudSaveManager::EncodeText(text), description, {}, {});
        game.RunFrames(1);
        cloud->SignOut();
        cloud->saveCount = 0;
    }

    TestGame game;
    std::shared_ptr<StandInCloudSave> cloud;
    DataManager* data = nullptr;
    CloudSaveManager* cloudManager = nullptr;
    LoginManager* login = nullptr;
    int completes = 0;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    // Localize returns its key, so these are keys and not translated texts.
    std::vector<std::string> told;  // message keys of the common popups, oldest first
};

TEST_F(LoginFlowTest, FirstStartShowsTheLoginPopupAndTheGuestWayLeadsOn) {
    MakeLogin()->DoOpenLogin();
    EXPECT_EQ(Shown(), ePop::LoginPop);
    EXPECT_EQ(completes, 0);
    login->OnCheckGuest();
    EXPECT_EQ(Shown(), ePop::GuestLoginPop);
    login->OnPlayGuest();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Shown(), ePop::Undefine);
    EXPECT_EQ(LoginType(), "Guest");
    // The login type belongs to the device and must not travel with the save text.
    EXPECT_EQ(data->GetData(DataManager::SAVE_DATE, "").find("LoginType"), std::string::npos);

    // The next start goes straight on.
    MakeLogin()->DoOpenLogin();
    // A second login component finds the stored Guest and completes at once: the count goes from 1
    // to 2 with no popup and no frame run.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Shown(), ePop::Undefine);
}

TEST_F(LoginFlowTest, AStoredCloudPlayerIsSignedInAgain) {
    data->SaveLocalData("LoginType", "CloudLogin");
    MakeLogin()->DoOpenLogin();
    // The sign-in answer comes in a later frame, so nothing may be complete right after the call.
    EXPECT_EQ(completes, 0);
    game.RunFrames(2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(cloud->IsSignedIn());
    EXPECT_TRUE(game.log().Contains("Login success : True"));
}

TEST_F(LoginFlowTest, AFailedStoredSignInOffersTheLoginPopupSoTheStartCanGoOn) {
    data->SaveLocalData("LoginType", "CloudLogin");
    cloud->signInAnswer = false;
    MakeLogin()->DoOpenLogin();
    game.RunFrames(2);
    // A failed sign-in must not count as a finished login. The popup is what lets the player go
    // on, here as a guest.
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(game.log().Contains("Login Faild : False"));
    EXPECT_EQ(Shown(), ePop::LoginPop);
    login->OnCheckGuest();
    login->OnPlayGuest();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(LoginType(), "Guest");
}

TEST_F(LoginFlowTest, ARefusedCloudSignInTellsThePlayerAndOffersTheGuestWay) {
    MakeLogin()->DoOpenLogin();
    cloud->signInAnswer = false;
    login->OnCloud();
    game.RunFrames(2);
    // The refusal is told once, and the login popup stays open behind it so that the guest way can
    // still be taken.
    EXPECT_EQ(told, std::vector<std::string>{"ANDROID_LOGIN_FAIL"});
    EXPECT_EQ(Shown(), ePop::LoginPop);
    login->OnCheckGuest();
    login->OnPlayGuest();
    EXPECT_EQ(completes, 1);
}

TEST_F(LoginFlowTest, TheCloudButtonWithAnEmptyCloudMakesACloudPlayerWithoutUpload) {
    data->SaveLocalData("LoginType", "Guest");
    MakeLogin()->OnCloud();
    game.RunFrames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(LoginType(), "CloudLogin");
    // With nothing in the cloud there is no choice to ask about. The player becomes a cloud
    // player, but this step uploads nothing.
    EXPECT_EQ(cloud->saveCount, 0);
    EXPECT_FALSE(cloud->Stored(CloudSaveManager::DATA_NAME));
}

TEST_F(LoginFlowTest, AGuestRestoresTheCloudSaveAndBecomesACloudPlayer) {
    data->SaveLocalData("LoginType", "Guest");
    // A device-only value that the restore must clear. The read at the end then gives its default,
    // -1, instead of 7.
    data->SaveLocalInt("DeviceOnly", 7);
    ASSERT_TRUE(data->SaveCurData("GirlFirstlName", "Local"));
    PutInCloud("#GirlFirstlName@Cloud#Gold@120", "03/05/2018 9:07:44");
    MakeLogin()->OnCloud();
    game.RunFrames(3);
    EXPECT_EQ(Shown(), ePop::GuestOpenDataPop);
    EXPECT_EQ(login->lastSaveDataDate(), "03/05/2018 9:07:44");
    auto* label = login->loginPopArr[1]->GetComponent<Label>();
    EXPECT_NE(label->text().find("03/05/2018 9:07:44"), std::string::npos) << label->text();
    // The question must hold the login back until the player has chosen.
    EXPECT_EQ(completes, 0);

    login->OnSaveCloudDataToLocal();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Shown(), ePop::Undefine);
    // The cloud's value replaces the device's "Local", and Gold, which the device did not have,
    // comes in with it.
    EXPECT_EQ(data->GetData("GirlFirstlName", ""), "Cloud");
    EXPECT_EQ(data->GetData("Gold", ""), "120");
    EXPECT_EQ(LoginType(), "CloudLogin");
    EXPECT_EQ(data->GetLocalInt("DeviceOnly", -1), -1);
}

// The snapshot's description is outside text: only a save time as the game writes it shows,
// and nothing in it starts mark-up on the sign-in screen.
TEST_F(LoginFlowTest, TheChoicePopupShowsOnlyASaveTimeAsTheGameWritesIt) {
    // Grows to about 60 KB of colour tags, a description both far too long and full of mark-up.
    std::string red;
    while (red.size() < 60 * 1024) red += "[ff0000]";
    const std::pair<std::string, std::string> cases[] = {
        {"03/05/2018 9:07:44", "03/05/2018 9:07:44"},
        {"12/31/2018 23:59:59", "12/31/2018 23:59:59"},
        {red, ""},
        {"[ff0000]03/05/2018 9:07:44", ""},
        {"03/05/2018 9:07:44[-]", ""},
        {"03/05/2018 09:07:44", ""},  // a date, but not in the form the game writes
        {"2018-03-05 9:07:44", ""},
        {"last Tuesday", ""},
    };
    for (const auto& [description, shown] : cases) {
        SCOPED_TRACE(description.substr(0, 40));
        data->SaveLocalData("LoginType", "Guest");
        PutInCloud("#Gold@120", description);
        MakeLogin()->OnCloud();
        game.RunFrames(3);
        ASSERT_EQ(Shown(), ePop::GuestOpenDataPop);
        EXPECT_EQ(login->lastSaveDataDate(), shown);
        const std::string text = login->loginPopArr[1]->GetComponent<Label>()->text();
        // No opening bracket may reach the label, whether the description was shown or turned
        // down.
        EXPECT_EQ(text.find('['), std::string::npos) << text.substr(0, 80);
        // A description that was turned down is replaced by the text for an unknown time, so the
        // popup never leaves a gap there.
        EXPECT_NE(text.find(shown.empty() ? LocalizeText(SaveDataChoicePop::kNoTimeKey) : shown), std::string::npos) << text;
        // Removes this round's login object, and the frame lets the removal take effect before the
        // next round builds its own.
        Destroy(login->gameObject());
        game.RunFrames(1);
    }
}

TEST_F(LoginFlowTest, ACloudTextWithNoSaveEntryIsRefusedAndTheDeviceSaveStays) {
    std::string junk;
    for (int i = 0; junk.size() < 4096; ++i) junk += "junk line " + std::to_string(i) + " #\x01\x7f ";
    // Four ways to hold no save entry: long noise with '#' but no '@', separators alone, one zero
    // character, and a well-formed text of another kind.
    const std::pair<const char*, std::string> cases[] = {
        {"4 KB of junk", junk},
        {"only separators", "###"},
        {"a single zero unit", std::string(1, '\0')},
        {"another program's snapshot", "{\"slots\":[],\"version\":3}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(AskAboutCloudText(text));
        // The whole save text is kept for comparison, so any change to any entry would be noticed.
        const std::string before = data->GetData(DataManager::SAVE_DATE, "");
        told.clear();
        login->OnSaveCloudDataToLocal();
        // The counter is shared by the four cases, so 0 here also means that no earlier case
        // completed the login.
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(data->GetData(DataManager::SAVE_DATE, ""), before);
        EXPECT_EQ(data->GetData("Gold", ""), "99");
        EXPECT_EQ(told, std::vector<std::string>{"CLOUD_SAVE_UNREADABLE"});
        EXPECT_EQ(Shown(), ePop::GuestOpenDataPop);  // the device save can still be chosen
    }
}

TEST_F(LoginFlowTest, ARestoreTheStoreCannotWriteTellsThePlayerAndKeepsTheDeviceSave) {
    ASSERT_TRUE(AskAboutCloudText("#Gold@5#Other@1"));
    const std::string before = data->GetData(DataManager::SAVE_DATE, "");
    // Set after the save and the question are in place, so the first thing to meet the refusal is
    // the restore, which has to delete the old rows.
    ASSERT_TRUE(RefuseStoreDeletes());
    login->OnSaveCloudDataToLocal();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(data->GetData(DataManager::SAVE_DATE, ""), before);
    // The restore must be undone as a whole. Gold is 99 again and not the cloud's 5, and the login
    // type stays Guest.
    EXPECT_EQ(data->GetData("Gold", ""), "99");
    EXPECT_EQ(LoginType(), "Guest");
    EXPECT_EQ(told, std::vector<std::string>{"CLOUD_RESTORE_FAILED"});
    EXPECT_EQ(Shown(), ePop::GuestOpenDataPop);
}

TEST_F(LoginFlowTest, AFreshInstallAsksWithTheReinstallTextAndMayKeepTheDeviceSave) {
    PutInCloud("#Gold@5", "01/02/2026 10:00:00");
    ASSERT_TRUE(data->SaveCurData("Gold", "99"));
    MakeLogin()->OnCloud();
    game.RunFrames(3);
    // No login type was stored before OnCloud, which is what makes this the reinstall popup and
    // not the guest's.
    EXPECT_EQ(Shown(), ePop::OpenSaveDataPop);
    login->OnSaveLocalDataToCloud();
    // The login completes at once, without waiting for the upload, which the next frames carry
    // out.
    EXPECT_EQ(completes, 1);
    game.RunFrames(2);
    auto stored = cloud->Stored(CloudSaveManager::DATA_NAME);
    ASSERT_TRUE(stored && stored->data);
    // The uploaded text must equal the device's aggregate exactly; the line below makes sure that
    // it really has the device's 99 and not the cloud's 5.
    EXPECT_EQ(CloudSaveManager::DecodeText(*stored->data), data->GetData(DataManager::SAVE_DATE, ""));
    EXPECT_NE(CloudSaveManager::DecodeText(*stored->data).find("#Gold@99"), std::string::npos);
    EXPECT_EQ(LoginType(), "CloudLogin");
}

TEST_F(LoginFlowTest, AFailedCloudLoadSignsOutAndKeepsThePopup) {
    MakeLogin()->DoOpenLogin();
    cloud->failLoads = true;
    login->OnCloud();
    game.RunFrames(3);
    // Staying signed in after a failed load would let a later save replace a snapshot that the
    // player has never seen.
    EXPECT_FALSE(cloud->IsSignedIn());
    EXPECT_EQ(Shown(), ePop::LoginPop);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(game.log().Contains("Error opening Saved Game"));
    EXPECT_EQ(told, std::vector<std::string>{"CLOUD_LOAD_FAILED"});
}

// An upload the service fails: the player hears it once, and the newest save goes up again
// later without another change of the game.
TEST_F(LoginFlowTest, AFailedUploadIsToldOnceAndTheNewestSaveIsSentAgain) {
    cloud->SignIn({});
    game.RunFrames(1);
    cloud->failSaves = true;
    // Two failed uploads in a row must give one message, and the second leaves "#Gold@2" as the
    // text still to be sent.
    for (const char* gold : {"1", "2"}) {
        ASSERT_TRUE(data->SaveCurData("Gold", gold));
        data->SaveCloud();
        game.RunFrames(3);
    }
    EXPECT_EQ(told, std::vector<std::string>{"CLOUD_SAVE_FAILED"});
    EXPECT_FALSE(cloud->Stored(CloudSaveManager::DATA_NAME));
    cloud->failSaves = false;
    // Four frames of 0.25 make one second, so this runs one second longer than the retry time. A
    // retry time of 10, for example, would give 44 frames or 11 seconds.
    game.RunFrames(static_cast<int>(CloudSaveManager::kRetrySeconds * 4) + 4, 0.25);
    auto stored = cloud->Stored(CloudSaveManager::DATA_NAME);
    ASSERT_TRUE(stored && stored->data);
    // The retry must send the newest text, not the "#Gold@1" of the first failure.
    EXPECT_EQ(CloudSaveManager::DecodeText(*stored->data), "#Gold@2");
    EXPECT_EQ(told.size(), 1u);
}

// Each 'x' takes two bytes once encoded, so half the byte limit plus one character is just over
// it.
TEST_F(LoginFlowTest, ACloudTextLongerThanTheServiceKeepsFailsTheLoadAndIsNotKept) {
    // One unit more than the service holds (two bytes a unit).
    PutInCloud(std::string(CloudSaveManager::kMaxCloudTextBytes / 2 + 1, 'x'), "01/02/2026 10:00:00");
    MakeLogin()->DoOpenLogin();
    login->OnCloud();
    game.RunFrames(3);
    EXPECT_FALSE(cloud->IsSignedIn());
    EXPECT_EQ(Shown(), ePop::LoginPop);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(game.log().Contains("too large"));
    // Nothing of the refused snapshot may stay behind, not even its description.
    EXPECT_TRUE(cloudManager->tempDescription.empty());
}

TEST_F(LoginFlowTest, UploadsOnlyWhileSignedInWithTheLocalTimeAsDescription) {
    ASSERT_TRUE(data->SaveCurData("Gold", "1"));
    data->SaveCloud();
    game.RunFrames(2);
    EXPECT_EQ(cloud->saveCount, 0);
    // A save made while signed out must neither upload nor turn the player into a cloud player.
    EXPECT_EQ(LoginType(), "absent");

    cloud->SignIn({});
    game.RunFrames(1);
    game.wallClock().Set(MakeDateTime(2018, 3, 5, 9, 7, 44));
    data->SaveCloud();
    game.RunFrames(2);
    EXPECT_EQ(cloud->saveCount, 1);
    auto stored = cloud->Stored(CloudSaveManager::DATA_NAME);
    ASSERT_TRUE(stored);
    // The last digit of the seconds is left out, so a clock that moves on by a second does not
    // break the comparison.
    EXPECT_EQ(stored->description.substr(0, 17), "03/05/2018 9:07:4");
    EXPECT_EQ(LoginType(), "CloudLogin");
    // A snapshot written is news, not a warning.
    bool written = false;
    for (const auto& [level, line] : game.log().lines()) {
        if (line.starts_with("OnSavedGameWritten : ")) {
            written = true;
            EXPECT_EQ(level, LogLevel::Info) << line;
        }
    }
    EXPECT_TRUE(written);
}

TEST_F(LoginFlowTest, OverlappingSavesLeaveTheNewestTextInTheCloud) {
    ASSERT_TRUE(SignedInWithTwoSavesThisFrame());
    game.RunFrames(1);
    // The cloud answers out of order, newest first, for as long as uploads come.
    for (int i = 0; i < 5 && cloud->heldSaves() > 0; ++i) {
        // The argument releases the held uploads newest first. If two were on their way together,
        // the older text would land last and replace the newer one. The loop is bounded, so
        // endless uploads would fail the test and not hang it.
        cloud->FinishHeldSaves(true);
        game.RunFrames(2);
    }
    auto stored = cloud->Stored(CloudSaveManager::DATA_NAME);
    ASSERT_TRUE(stored && stored->data);
    EXPECT_EQ(CloudSaveManager::DecodeText(*stored->data), "#Gold@2");
    EXPECT_EQ(cloud->heldSaves(), 0u);
}

// A service that stays silent after the first upload must still hold the newest save of the frame.
TEST_F(LoginFlowTest, TwoSavesInOneFrameUploadTheNewestTextOnce) {
    ASSERT_TRUE(SignedInWithTwoSavesThisFrame());
    game.RunFrames(2);
    // Two saves in one frame become a single upload, which is not sent before the frame runs and
    // so can carry the later text.
    ASSERT_EQ(cloud->heldSaves(), 1u);
    cloud->FinishHeldSaves();
    auto stored = cloud->Stored(CloudSaveManager::DATA_NAME);
    ASSERT_TRUE(stored && stored->data);
    EXPECT_EQ(CloudSaveManager::DecodeText(*stored->data), "#Gold@2");
    game.RunFrames(3);
    EXPECT_EQ(cloud->heldSaves(), 0u);  // nothing newer is left to send
    EXPECT_EQ(cloud->saveCount, 1);

    // A save while that upload is on its way waits for its answer, then goes with its own text.
    ASSERT_TRUE(data->SaveCurData("Gold", "3"));
    data->SaveCloud();
    game.RunFrames(2);
    ASSERT_EQ(cloud->heldSaves(), 1u);
    ASSERT_TRUE(data->SaveCurData("Gold", "4"));
    data->SaveCloud();
    game.RunFrames(2);
    // The save with 4 must not start a second upload beside the held one with 3, because the two
    // answers could then change places.
    EXPECT_EQ(cloud->heldSaves(), 1u);
    cloud->FinishHeldSaves();
    game.RunFrames(3);
    // The answer for 3 has released the waiting save, which now goes up as an upload of its own.
    ASSERT_EQ(cloud->heldSaves(), 1u);
    cloud->FinishHeldSaves();
    stored = cloud->Stored(CloudSaveManager::DATA_NAME);
    ASSERT_TRUE(stored && stored->data);
    EXPECT_EQ(CloudSaveManager::DecodeText(*stored->data), "#Gold@4");
}

TEST(CloudText, Utf16LittleEndianBothWays) {
    // Each unit is two bytes with the low byte first, so '#' (0x23) becomes 0x23, 0.
    EXPECT_EQ(CloudSaveManager::EncodeText("#a@1"), (std::vector<uint8_t>{0x23, 0, 0x61, 0, 0x40, 0, 0x31, 0}));
    // The round trip covers an empty text, characters outside ASCII, and an emoji that needs two
    // UTF-16 units.
    for (std::string text : {"#a@1", "", "名字#妳@", "emoji \xF0\x9F\x98\x80 end"})
        EXPECT_EQ(CloudSaveManager::DecodeText(CloudSaveManager::EncodeText(text)), text);
    // An odd byte at the end is read as a unit whose high byte is zero, so the lone 0x42 still
    // gives 'B'.
    EXPECT_EQ(CloudSaveManager::DecodeText({0x41, 0, 0x42}), "AB");
    // Month, day, minute and second have two digits, but the hour has no leading zero: 9:07:44
    // here and 23:00:05 below.
    EXPECT_EQ(CloudSaveManager::DescriptionOf(MakeDateTime(2018, 3, 5, 9, 7, 44)), "03/05/2018 9:07:44");
    EXPECT_EQ(CloudSaveManager::DescriptionOf(MakeDateTime(2026, 12, 18, 23, 0, 5)), "12/18/2026 23:00:05");
}

}  // namespace
}  // namespace hl::test
