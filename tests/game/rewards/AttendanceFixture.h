// AttendanceFixture: the booted game in the hub scene on the manual clock, with the attendance
// and mission popups opened from their templates as the hub opens them (start popups through a
// ScenePopupManager holding the templates at their slots, the rest at once), the saved counters,
// day-by-day visits, the rewarded video's callbacks and the notices asked for. A test that
// needs tables of its own boots on a copy of the content.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TemplateRegistry.h"
#include "game/ads/KavoGlobalVideoAdManager.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/ScenePopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/support/BootedGame.h"
#include "tests/support/HubStartPopups.h"

namespace hl::test {

class AttendanceFixture : public ::testing::Test {
protected:
    using eScene = CommonDefine::eScene;
    using eSpecialRewardType = CommonDefine::eSpecialRewardType;

    // With ownContent the game reads a copy of the content that the test may rewrite.
    explicit AttendanceFixture(bool ownContent = false, std::string language = "en") {
        BootOptions o;
        o.permission = 1;
        o.hubStartPopups = true;  // each visit holds the hub's own offer back; the test offers
        o.language = std::move(language);
        if (ownContent) {
            content = std::make_unique<TempDir>();
            std::filesystem::copy(SourceContentDir(), content->path(), std::filesystem::copy_options::recursive);
            o.contentDir = content->path();
        }
        g = std::make_unique<BootedGame>(o);
    }
    void SetUp() override {
        ASSERT_TRUE(g->RunUntilScene("Scene_BrandCover"));
        ASSERT_TRUE(Visit());
        ASSERT_TRUE(Clock().isSuccess());
    }

    // --- the hub
    // Enters the hub anew, as every return to it does.
    [[nodiscard]] bool Visit() {
        return PassedSteps([&] {
            ASSERT_TRUE(g->game().RunUntil([&] { return !g->scenes().IsChanging(); }));
            HubStartPopupsHeld held(g->engine().preferences());
            ASSERT_TRUE(g->scenes().OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(g->RunUntilScene("Scene_WaitRoom"));
            g->game().RunFrames(2);
            holder = g->engine().Find("Scene_WaitRoom");
            ASSERT_NE(holder, nullptr);
        });
    }
    // A switched-off copy of a registered template in the hub, as the hub's scene data holds it.
    template <class Popup>
    Popup* Template(const char* path) {
        GameObject* copy = g->engine().templates().Instantiate(path, holder);
        return copy ? copy->GetComponent<Popup>() : nullptr;
    }
    // The start popups at their slots of the hub's list (the empty slots hold nothing), tested
    // as the scene starts; returns after the first frame.
    void OfferStartPopups(const std::vector<RPopupController*>& slots) {
        GameObject* o = holder->AddChild(GameObject::Create("StartPopups"));
        auto* list = o->AddComponent<ScenePopupManager>();
        for (RPopupController* p : slots) list->m_CurScenePopup.push_back(p);
        g->game().RunFrames(1);
    }
    // Opens a copy at once above everything, as the hub's buttons do.
    template <class Popup>
    Popup* OpenNow(const char* path) {
        Popup* templ = Template<Popup>(path);
        if (!templ) return nullptr;
        RPopupController* copy = Popups().OpenPopupForce(templ, false);
        return copy ? copy->gameObject()->GetComponent<Popup>() : nullptr;
    }
    template <class Popup>
    Popup* Front() {
        RPopupController* pop = Popups().CurPopup();
        return pop ? pop->gameObject()->GetComponent<Popup>() : nullptr;
    }
    // The front popup's button, tapped as a player taps it once the popup's opening
    // animation has ended.
    [[nodiscard]] bool TapFront(const std::string& button) {
        return PassedSteps([&] {
            ASSERT_TRUE(TapFrontNow(button));
            g->game().RunFrames(2);
        });
    }
    [[nodiscard]] bool TapFrontNow(const std::string& button) {
        return PassedSteps([&] {
            g->game().RunFrames(30);
            RPopupController* pop = Popups().CurPopup();
            ASSERT_NE(pop, nullptr);
            GameObject* b = pop->gameObject()->Find(button);
            ASSERT_NE(b, nullptr) << button;
            ASSERT_TRUE(g->game().Tap(PathOf(b))) << button;
        });
    }
    // Closes the notice in front (its OK).
    [[nodiscard]] bool CloseNotice() {
        return PassedSteps([&] {
            RPopupController* pop = Popups().CurPopup();
            ASSERT_NE(pop, nullptr);
            pop->gameObject()->SendMessage("OnOK");
            g->game().RunFrames(2);
        });
    }
    static std::string PathOf(GameObject* o) {
        std::string path;
        for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
        return path;
    }
    // Popups shown now (asking for the front one drops copies already closed).
    int Shown() {
        Popups().CurPopup();
        return static_cast<int>(Popups().m_ShowPopupList.size());
    }

    // --- time
    ManualWallClock& Wall() { return g->game().wallClock(); }
    RConditionManager& Clock() { return *g->root()->conditionManager; }
    DateTime Now() { return Clock().Now(); }
    // To the given time of the next calendar day (the clock follows the wall clock).
    void NextDay(int hour = 9) {
        const DateTime target = AddHours(AddDays(DateOf(Now()), 1), hour);
        Wall().Advance(std::chrono::duration_cast<std::chrono::microseconds>(target - Now()));
    }
    // The server time becomes unknown, as after a pause whose fetch has not come back.
    void LoseServerTime() { Clock().mIsSuccess = false; }

    // --- save
    DataManager& Data() { return *g->root()->dataManager; }
    CharacterData& Character() { return *Data().characterData; }
    std::string Saved(const std::string& key) { return Data().GetData(key, "<absent>"); }
    void Save(const std::string& key, const std::string& value) { Data().SaveCurData(key, value); }
    int Gold() { return SaveText::ToInt(g->root()->goodsManager->canBuyValue()); }
    int Tickets() { return SaveText::ToInt(g->root()->goodsManager->canGotyaValue()); }
    int Keys() { return SaveText::ToInt(g->root()->goodsManager->canOpenKeyValue()); }
    int SpecialCount() { return SaveText::ToInt(Data().GetData("SpecialAttendDayCheck", "-1")); }

    // --- content of the test's own copy
    [[nodiscard]] bool WriteContent(const std::string& rel, const std::string& text) {
        return PassedSteps([&] {
            ASSERT_TRUE(content) << "boot with ownContent";
            std::ofstream(content->path() / rel) << text;
        });
    }

    // --- video and notices
    KavoGlobalVideoAdManager& Video() { return *KavoGlobalVideoAdManager::Instance(); }
    // Taps a video button and checks the popup asked for a video; the test answers it (the
    // stand-in's own answer comes frames later and finds the popup's handlers gone).
    [[nodiscard]] bool AskVideo(const std::string& button) {
        return PassedSteps([&] {
            Video().KavoVideoAdFinished = nullptr;
            ASSERT_TRUE(TapFrontNow(button));
            ASSERT_TRUE(Video().KavoVideoAdFinished) << "no video asked for";
            VideoDone = Video().KavoVideoAdFinished;
            VideoClosed = Video().KavoVideoAdClosed;
            VideoNotShown = Video().KavoVideoAdNotShown;
        });
    }
    // The callbacks of the last video asked for.
    std::function<void()> VideoDone, VideoClosed, VideoNotShown;
    RPopupManager& Popups() { return *g->root()->popupManager; }
    size_t Notices() { return Popups().commonPopups.size(); }
    const CommonPopupRequest& LastNotice() { return Popups().commonPopups.back(); }

    std::unique_ptr<TempDir> content;
    std::unique_ptr<BootedGame> g;
    GameObject* holder = nullptr;
};

}  // namespace hl::test
