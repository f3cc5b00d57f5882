// DecoRoomFixture: the booted wait room in the heroine's room, on a copy of the content, with
// the decoration bar, its announcement popups and the save texts at hand.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "game/gacha/DecoSlider.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {

class DecoRoomFixture : public WaitRoomFixture {
protected:
    static constexpr const char* kMyRoom = "Scene_WaitRoom/WaitRoom/Places/MyRoom/";

    // Enters the wait room in the heroine's room: the first visit with its tip, else with the
    // tip seen and any start popup closed, so taps reach the room.
    [[nodiscard]] bool EnterRoom(bool firstVisit = false) {
        return PassedSteps([&] {
            if (firstVisit) booted->engine().preferences().DeleteKey("MyRoomFirst");
            Selections().lastWaitRoomType(eWaitPlaceType::MyRoom);
            ASSERT_TRUE(Enter());
            if (firstVisit) return;
            for (int i = 0; i < 10 && Popups().CurPopup(); ++i) {
                Popups().CurPopup()->OnClosePopup();
                Run(2);
            }
            ASSERT_EQ(Popups().CurPopup(), nullptr);
        });
    }
    void SwitchTo(eWaitPlaceType place) {
        Places().OnChangeTapBtn(EnumValue(place));
        Run(2);
    }
    // Hides the room and shows it again (a new DoStart).
    void ShowAgain() {
        SwitchTo(eWaitPlaceType::OutSide);
        SwitchTo(eWaitPlaceType::MyRoom);
    }
    // Writes content "JsonDatas/EN/<rel>.json".
    void WriteJson(const std::string& rel, const std::string& json) {
        const auto file = content.path() / "JsonDatas" / "EN" / (rel + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // A chapter table of one album with these requirements.
    void WriteChapters(const std::vector<int>& needs) {
        std::string xml = "<AlbumChapterInfoData>\n";
        for (size_t i = 0; i < needs.size(); ++i)
            xml += "<AlbumChapterInfo AlbumType=\"Album_Twenty\" ChapterNum=\"" + std::to_string(i + 1) +
                   "\" DecoRequire=\"" + std::to_string(needs[i]) + "\"><ChapterTitle>T</ChapterTitle></AlbumChapterInfo>\n";
        WriteData("AlbumChapterInfoData", xml + "</AlbumChapterInfoData>\n");
    }

    DecoSlider& Bar() { return *Find(std::string(kMyRoom) + "DecoSlider")->GetComponent<DecoSlider>(); }
    int Keys() { return std::stoi(booted->root()->goodsManager->canOpenKeyValue()); }
    std::string NextIndex() { return Stored(UIData::NEXT_ALBUM_OPEN_INDEX); }
    // The announcement popups open under the popup root, oldest first.
    std::vector<NextAlbumOpenAlertPop*> Announcements() {
        std::vector<NextAlbumOpenAlertPop*> found;
        GameObject* root = booted->root()->popupRoot.get();
        for (size_t i = 0; root && i < root->childCount(); ++i)
            if (auto* pop = root->GetChild(i)->GetComponent<NextAlbumOpenAlertPop>(); pop && !pop->isClose) found.push_back(pop);
        return found;
    }
    // Closes the front announcement with its OK button and lets the next one open.
    [[nodiscard]] bool CloseAnnouncement() {
        return PassedSteps([&] {
            auto pops = Announcements();
            ASSERT_EQ(pops.size(), 1u);
            pops[0]->OnClosePopup();
            Run(2);
        });
    }
};

}  // namespace hl::test
