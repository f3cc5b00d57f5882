// StoryObjectsFixture: the story fixture with what the tests of the page objects, hints and
// competition share: the open popup of a type, the sounds played, the scripted services, and
// the live copies under the page's object root.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/framework/screens/RPopupController.h"
#include "game/story/StoryObjectManager.h"
#include "tests/support/StoryPageObjects.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {

class StoryObjectsFixture : public StoryFixture {
protected:
    // Sounds and vibrations are recorded.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoryFixture::SetUp());
        if (!AudioSystem::Find()) AudioSystem::Install(booted->engine(), std::make_unique<NullAudioBackend>());
    }
    // The front popup of that class, or nullptr.
    template <class Popup>
    Popup* OpenPopup() {
        for (auto& p : booted->root()->popupManager->m_ShowPopupList)
            if (auto* pop = dynamic_cast<Popup*>(p.get())) return pop;
        return nullptr;
    }
    NullAudioBackend& Audio() { return dynamic_cast<NullAudioBackend&>(AudioSystem::Find()->backend()); }
    bool Played(const std::string& effect) {
        for (const std::string& id : Audio().EffectIds())
            if (id == effect) return true;
        return false;
    }
    int Gold() { return std::stoi(Goods().canBuyValue()); }
    void SetGold(int gold) { Goods().canBuyValue(std::to_string(gold)); }
    template <class Unit>
    Unit* PageObject() {
        return LivePageObject<Unit>(Player());
    }
    int Percent() { return DataManager::Get().characterData->GetCurGrilAttractionPercent(); }
    const std::vector<CommonPopupRequest>& Alerts() { return booted->root()->popupManager->commonPopups; }
};

}  // namespace hl::test
