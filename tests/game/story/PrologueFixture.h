// PrologueFixture: the story fixture with a recording sound backend, tables the test writes
// itself (caption rows, bubble steps, the boys' lines) and the prologue launched as the
// prologue scene launches it, with taps on the screen as a player makes them.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/story/StoryObjectManager.h"
#include "tests/game/story/StoryFixture.h"

namespace hl::test {

class PrologueFixture : public StoryFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoryFixture::SetUp());
        auto backend = std::make_unique<NullAudioBackend>();
        sounds = backend.get();
        AudioSystem::Install(booted->engine(), std::move(backend));
    }
    // A text file of the test's content copy, by its path under content/.
    void WriteFile(const std::string& rel, const std::string& text) {
        const auto file = content.path() / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // One <element .../> per entry in "Datas/EN/<rel>".
    void WriteRows(const std::string& rel, const char* element, const std::vector<std::string>& rows) {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<List>\n";
        for (const auto& r : rows) text += std::string("  <") + element + " " + r + "/>\n";
        WriteFile("Datas/EN/" + rel + ".xml", text + "</List>\n");
    }
    void WriteCaptions(const char* table, const std::vector<std::string>& rows) {
        WriteRows(std::string("PrologueData/") + table, "PrologueStoryData", rows);
    }
    // The prologue with the test's pages, started on page 0 (the prologue shows no cover).
    [[nodiscard]] bool LaunchPrologue(const std::vector<std::string>& pages) {
        return PassedSteps([&] {
            WriteScript("PrologueData/PrologueStory", pages);
            ASSERT_TRUE(Launch(eScriptType::Prologue, "Datas/EN/PrologueData/PrologueStory", Row("Prologue", "", "")));
        });
    }
    // A tap in the middle of the screen: whatever lies on top takes it.
    [[nodiscard]] bool TapScreen() { return PassedSteps([&] { ASSERT_TRUE(booted->game().Tap("Scene_Story/NextBtn")); }); }
    void Advance(double seconds) { booted->game().Advance(seconds); }
    bool PageTapOn() { return Player().nextBtnCollider->enabled(); }
    template <class T>
    T* Live() {
        T* t = booted->engine().FindObjectOfType<T>();
        return t && t->IsLive() ? t : nullptr;
    }
    // The slot's template in the story scene, to set its data before its page is shown.
    template <class T>
    T* Template(StoryObjectManager::eAniObjectType slot) {
        return dynamic_cast<T*>(Player().objectMng->storyObjUnitArr[static_cast<size_t>(slot)].get());
    }
    int Effects(const std::string& id) {
        int n = 0;
        for (const auto& e : sounds->effects) n += e.id == id ? 1 : 0;
        return n;
    }
    int Loads(const std::string& scene) { return booted->game().log().CountExact("Scene loaded: " + scene); }

    NullAudioBackend* sounds = nullptr;
};

}  // namespace hl::test
