// WardrobeFixture: the wait room with its clothing cabinet open, the start popups out of the
// way, and helpers to find the cabinet's cells, confirm a purchase and read gold and keys.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/StandInServices.h"
#include "game/looks/ClothCabinet.h"
#include "game/looks/GirlSpecialLookCabinet.h"
#include "game/looks/LookPopups.h"
#include "game/looks/MyLookCabinet.h"
#include "game/playerdata/RGoodsManager.h"
#include "tests/game/hub/WaitRoomFixture.h"

namespace hl::test {

class WardrobeFixture : public WaitRoomFixture {
protected:
    using S = CommonDefine::eGirlNormalLookType;
    using P = CommonDefine::eNormalLookParts;
    using eCharacterType = CommonDefine::eCharacterType;
    using eBoyLookType = CommonDefine::eBoyLookType;
    static constexpr const char* kOutSide = "Scene_WaitRoom/WaitRoom/Places/OutSide";

    // The wait room, its start popups closed, the cabinet open on its first tab.
    [[nodiscard]] bool OpenCabinet(int gold = 10000) {
        return PassedSteps([&] {
            ASSERT_TRUE(Enter());
            CloseAllPopups();
            SetGold(gold);
            Cabinet().SetShow(true);
            Run(30);
            ASSERT_TRUE(Cabinet().IsOpen());
            ASSERT_FALSE(Cabinet().IsBlocking());
        });
    }
    void CloseAllPopups() {
        for (int i = 0; i < 20 && Popups().CurPopup(); ++i) {
            Popups().CurPopup()->OnClosePopup();
            Run(2);
        }
        Popups().commonPopups.clear();
    }
    ClothCabinetManager& Cabinet() { return *Room()->outSideContents->clothCabinetMngr; }
    GameObject* List(const char* name) { return Find(std::string(kOutSide) + "/ClothCabinet/Cabinet/Lists/" + name); }
    void ShowTab(ClothRoomTapController::eTapType tab) {
        Find(std::string(kOutSide) + "/ClothCabinet/Cabinet/TabBar")->GetComponent<ClothRoomTapController>()->OnTapBtn(
            static_cast<int>(tab));
        Run(2);
    }
    template <class T>
    std::vector<T*> All(GameObject* root) {
        std::vector<T*> out;
        if (root) root->GetComponentsInChildren<T>(out, false);
        return out;
    }
    CabinetMyLookUnit* MyCell(S series, P part) {
        for (auto* c : All<CabinetMyLookUnit>(List("MyLookList")))
            if (c->thisLookType == series && c->thisLookPart == part) return c;
        return nullptr;
    }
    template <class Cell = ShopLookUnit>
    Cell* BoyCell(const char* list, eCharacterType boy, int index) {
        for (auto* c : All<Cell>(List(list)))
            if (c->m_CharacterType == boy && c->m_LookDataIndex == index) return c;
        return nullptr;
    }
    // The front popup as a kind, or nullptr.
    template <class T>
    T* Front() {
        RPopupController* front = Popups().CurPopup();
        return front ? dynamic_cast<T*>(front) : nullptr;
    }
    // Confirms the purchase popup in front; false when none is.
    bool Confirm() {
        auto* pop = Front<BuyItemConfirmPop>();
        if (!pop) return false;
        pop->OnOk();
        Run(2);
        return true;
    }
    void SetGold(int gold) { booted->root()->goodsManager->canBuyValue(std::to_string(gold)); }
    int Gold() { return std::stoi(booted->root()->goodsManager->canBuyValue()); }
    std::string Localized(const std::string& key) { return LocalizeText(key); }
    std::string LastAlert() { return Popups().commonPopups.empty() ? "" : Popups().commonPopups.back().message; }
    StandInSocialPost& Social() { return *booted->services().social; }
};

}  // namespace hl::test
