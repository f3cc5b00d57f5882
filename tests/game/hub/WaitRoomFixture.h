// WaitRoomFixture: the booted game on a copy of the sample content (so a test may rewrite its
// tables), with helpers to enter the wait room, read its parts and count the mid ads asked for.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/hub/HubAds.h"
#include "game/hub/WaitPlaces.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"
#include "tests/support/BootedGame.h"

namespace hl::test {

// Counts the mid ads the hub asks for.
struct CountingHubAds : HubAds {
    int shown = 0;
    void ShowADMid() override { ++shown; }
};

class WaitRoomFixture : public ::testing::Test {
protected:
    using eScene = CommonDefine::eScene;
    using eWaitPlaceType = HubScreenTypes::eWaitPlaceType;
    using Slot = WaitRoomSceneManager::eWaitRoomPopType;

    void SetUp() override {
        booted = BootOnContentCopy(content);
        ads = std::make_shared<CountingHubAds>();
        booted->engine().SetService<HubAds>(ads);
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        AudioSystem::Install(booted->engine(), std::move(backend));
        ASSERT_TRUE(booted->RunUntilScene("Scene_BrandCover"));
        ASSERT_TRUE(booted->game().RunUntil([&] { return !booted->scenes().IsChanging(); }));
    }

    // Loads the wait room anew (from whatever scene is shown) and runs its first frames.
    [[nodiscard]] bool Enter(int frames = 3) {
        return PassedSteps([&] {
            ASSERT_TRUE(booted->scenes().OnChangeScene(eScene::Scene_WaitRoom, true));
            ASSERT_TRUE(booted->RunUntilScene("Scene_WaitRoom"));
            Run(frames);
            ASSERT_NE(Room(), nullptr);
        });
    }
    // Writes content "Datas/EN/<rel>.xml".
    void WriteData(const std::string& rel, const std::string& xml) {
        const auto file = content.path() / "Datas" / "EN" / (rel + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" << xml;
    }
    void Run(int frames) { booted->game().RunFrames(frames); }

    WaitRoomSceneManager* Room() { return WaitRoomSceneManager::FindInstance(); }
    WaitPlaceManager& Places() { return *Room()->waitRoomManager; }
    RPopupManager& Popups() { return *booted->root()->popupManager; }
    RSceneManager& Scenes() { return booted->scenes(); }
    StoryData& Story() { return *DataManager::Get().storyData; }
    UIData& Selections() { return *DataManager::Get().UIdata; }
    CharacterData& Looks() { return *DataManager::Get().characterData; }
    void Save(const std::string& key, const std::string& value) { DataManager::Get().SaveCurData(key, value); }
    std::string Stored(const std::string& key) { return DataManager::Get().GetData(key, "absent"); }
    // The name of the front popup's object, or "".
    std::string FrontPopup() {
        RPopupController* front = Popups().CurPopup();
        return front ? front->gameObject()->name : "";
    }
    GameObject* Find(const std::string& path) { return booted->game().Find(path); }
    LogCapture& log() { return booted->game().log(); }
    int Played(const std::string& id) {
        int n = 0;
        for (const std::string& e : audio->EffectIds()) n += e == id;
        return n;
    }

    TempDir content;
    std::unique_ptr<BootedGame> booted;
    std::shared_ptr<CountingHubAds> ads;
    NullAudioBackend* audio = nullptr;
};

}  // namespace hl::test
