// A test game with the save store on a root object, as the game's root holds it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"
#include "game/RootHost.h"
#include "tests/support/TestGame.h"

namespace hl::test {

// The root's host with each call replaceable by a test; an empty hook goes to the root.
class FakeHost final : public RootHost {
public:
    // Hook names don't always match the method they replace: CreateCommonPopup stands behind
    // OpenCommonPopup, and OnChangeScene behind ChangeScene. Hooks can be set or swapped at any
    // time, because each override tests its hook on every call.
    struct Hooks {
        std::function<void(const std::string& audioId)> PlaySFX;
        std::function<void(const CommonPopupRequest&)> CreateCommonPopup;
        std::function<void(RPopupController&)> OpenPopupForce;
        std::function<void(CommonDefine::eScene, bool unloadFirst)> OnChangeScene;
        std::function<std::string(const std::string& key)> Localize;
        std::function<std::string()> LanguageFolder;
        std::function<std::string(const std::string& productId)> GetDataKeyByInAppKey;
        std::function<void(const std::string& key, int days)> SaveLimitedDay;
        std::function<std::vector<StoryInfo>(const std::string& path)> LoadStoryInfoTable;
        std::function<int(CommonDefine::eScriptType)> GetCurScriptBatchLikePoint;
    } on;

    // The emptiness test is needed because calling an empty std::function throws. The fallback
    // names RootHost explicitly: an unqualified call would dispatch virtually back into this
    // override and recurse without end. The other overrides follow the same pattern.
    void PlaySFX(const std::string& id) override { on.PlaySFX ? on.PlaySFX(id) : RootHost::PlaySFX(id); }
    void OpenCommonPopup(const CommonPopupRequest& r) override {
        on.CreateCommonPopup ? on.CreateCommonPopup(r) : RootHost::OpenCommonPopup(r);
    }
    void OpenPopupForce(RPopupController& c) override { on.OpenPopupForce ? on.OpenPopupForce(c) : RootHost::OpenPopupForce(c); }
    void ChangeScene(CommonDefine::eScene s, bool unload) override {
        on.OnChangeScene ? on.OnChangeScene(s, unload) : RootHost::ChangeScene(s, unload);
    }
    std::string Localize(const std::string& key) override { return on.Localize ? on.Localize(key) : RootHost::Localize(key); }
    std::string LanguageFolder() override { return on.LanguageFolder ? on.LanguageFolder() : RootHost::LanguageFolder(); }
    std::string GetDataKeyByInAppKey(const std::string& id) override {
        return on.GetDataKeyByInAppKey ? on.GetDataKeyByInAppKey(id) : RootHost::GetDataKeyByInAppKey(id);
    }
    void SaveLimitedDay(const std::string& key, int days) override {
        on.SaveLimitedDay ? on.SaveLimitedDay(key, days) : RootHost::SaveLimitedDay(key, days);
    }
    std::vector<StoryInfo> LoadStoryInfoTable(const std::string& path) override {
        return on.LoadStoryInfoTable ? on.LoadStoryInfoTable(path) : RootHost::LoadStoryInfoTable(path);
    }
    int GetCurScriptBatchLikePoint(CommonDefine::eScriptType t) override {
        return on.GetCurScriptBatchLikePoint ? on.GetCurScriptBatchLikePoint(t) : RootHost::GetCurScriptBatchLikePoint(t);
    }
};

// The host lives in the test's own engine, so nothing outlives the test.
class PlayerDataGame {
public:
    // The body can use the engine because all members, including m_Game, are built before it runs.
    // The store is attached here, ahead of any model that Add puts on the same root.
    explicit PlayerDataGame(TestGameOptions options = {}) : m_Game(std::move(options)) {
        root = m_Game.engine().CreateObject("GameBase");
        data = root->AddComponent<DataManager>();
        // Registered under the PlayerDataHost type, so code asking the engine for that service
        // gets this fake. The fixture keeps its own shared pointer, which lets a test set hooks
        // after construction.
        m_Game.engine().SetService<PlayerDataHost>(host);
    }
    // Adds a model beside the store; Start runs with the next frame.
    template <class T>
    T* Add() {
        return root->AddComponent<T>();
    }
    void Start() { m_Game.RunFrames(1); }

    TestGame& game() { return m_Game; }
    PreferenceStore& prefs() { return m_Game.engine().preferences(); }
    LogCapture& log() { return m_Game.log(); }

    // Non-owning, like data below: both point into m_Game's engine and must not be used once this
    // object is gone.
    GameObject* root = nullptr;
    DataManager* data = nullptr;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();

private:
    // Declared last, so it is destroyed first, while the host member still holds its reference to
    // the fake.
    TestGame m_Game;
};

// A model beside the started store.
template <class Model>
class PlayerModelTest : public ::testing::Test {
protected:
    // The frame has already run when a test body begins. A test that needs values saved before the
    // model starts must build its own PlayerDataGame and call Start itself.
    void SetUp() override {
        model = g.Add<Model>();
        g.Start();
    }
    // The fallback text tells a key that was never written from one holding an empty text or "0".
    std::string Stored(const std::string& key) { return g.data->GetData(key, "absent"); }

    PlayerDataGame g;
    Model* model = nullptr;
};

}  // namespace hl::test
