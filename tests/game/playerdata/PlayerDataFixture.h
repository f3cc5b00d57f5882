// A test game with the save store on a root object, as the game's root holds it.
#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/playerdata/DataManager.h"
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

}  // namespace hl::test
