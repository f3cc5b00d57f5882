// HisRoomFixture: the booted game on a copy of the sample content, entering his room for a boy,
// with helpers to reach the room's parts, its cells and story buttons, and the gold.
#pragma once
#include <string>
#include <vector>

#include "game/framework/vocabulary/EventManager.h"
#include "game/hub/ChoiceHisRoomPop.h"
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/HisRoomSceneManager.h"
#include "game/hub/SpinOffItems.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {

// Puts the booted game into one boy's room and hands tests the live scene objects. The boy travels
// through the saved look data: it is stored first, then the scene is changed. The accessors look
// the room up again on every call, because a scene load replaces its manager. They dereference it
// without a check, so a successful room entry must come before them.
class HisRoomFixture : public WaitRoomFixture {
protected:
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;
    using eBoyPoseType = CommonDefine::eBoyPoseType;
    static constexpr const char* kRoom = "Scene_HisRoom";

    // The steps sit in a void lambda because ASSERT macros can only return from a void function;
    // the caller gets the outcome as a bool and must look at it.
    [[nodiscard]] bool EnterRoom(eCharacterType boy, int frames = 3) {
        return PassedSteps([&] {
            Looks().hisRoomCharacter(boy);
            ASSERT_TRUE(Scenes().OnChangeScene(eScene::Scene_HisRoom, true));
            ASSERT_TRUE(booted->RunUntilScene(kRoom));
            Run(frames);
            ASSERT_NE(HisRoom(), nullptr);
        });
    }
    // Writes content "JsonDatas/EN/<rel>.json".
    void WriteJson(const std::string& rel, const std::string& json) {
        const auto file = content.path() / "JsonDatas" / "EN" / (rel + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    HisRoomSceneManager* HisRoom() { return HisRoomSceneManager::FindInstance(); }
    HisRoomBoyMentManager& Ments() { return *HisRoom()->boyMentMng; }
    HisRoomTip& Tip() { return *HisRoom()->storyMng->tipMent; }
    std::string TipText() { return Tip().tipMentLabel->text(); }
    std::vector<SpinOffItemUnit*> Cells() {
        std::vector<SpinOffItemUnit*> out;
        HisRoom()->spinOffUnitRoot->GetComponentsInChildren<SpinOffItemUnit>(out, false);
        return out;
    }
    SpinOffItemUnit& Cell(int index) { return *Cells().at(static_cast<size_t>(index)); }
    SpinOffStoryUnit& StoryBtn(int index) { return *HisRoom()->storyMng->spinOffStoryUnit.at(static_cast<size_t>(index)); }
    void SetGold(int gold) { Save("CanBuyValue", std::to_string(gold)); }
    std::string Gold() { return booted->root()->goodsManager->canBuyValue(); }
    void CloseFrontPopups() {
        // The cap of 20 ends the loop if a popup stays open after its close call; two frames run
        // between closes so that a following popup can come up.
        for (int i = 0; i < 20 && Popups().CurPopup(); ++i) {
            Popups().CurPopup()->OnClosePopup();
            Run(2);
        }
    }
};

}  // namespace hl::test
