// A test game with the save store on a root object, as the game's root holds it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataSeams.h"
#include "tests/support/TestGame.h"

namespace hl::test {

class PlayerDataGame {
public:
    explicit PlayerDataGame(TestGameOptions options = {}) : m_Game(std::move(options)) {
        root = m_Game.engine().CreateObject("GameBase");
        data = root->AddComponent<DataManager>();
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

    GameObject* root = nullptr;
    DataManager* data = nullptr;

private:
    TestGame m_Game;
};

// A model beside the started store; the seams are reset after each test.
template <class Model>
class PlayerModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = g.Add<Model>();
        g.Start();
    }
    void TearDown() override { PlayerDataSeams::Reset(); }
    std::string Stored(const std::string& key) { return g.data->GetData(key, "absent"); }

    PlayerDataGame g;
    Model* model = nullptr;
};

}  // namespace hl::test
