// WaitPlaces: the wait room's two places (the heroine's room and the outside) and the switcher
// between them. A place is a layer of the scene: switched on, it joins the layer list (the
// outside stays out of it) and becomes the current place; switched off, it leaves the list.
// The back key in the room shows the outside and forgets the remembered place, so the next
// entry opens the outside; the back key outside leaves the hub.
//
// Rules: the fields are scene data (WaitRoomScene.cpp). Overrides of DoStart and DoDisable
// call the base first. The outside hears ACTION_OPEN_CLOTH only while it is switched on; the
// switcher hears EVENT_WAITROOM_COLLIDER_ENABLE only while it is. Main thread only.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"
#include "game/framework/effects/TapToggleController.h"
#include "game/framework/screens/RLayerController.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/HubScreenTypes.h"
#include "game/looks/ClothCabinet.h"

namespace hl {

class InviteBoyManager;
class WaitPlaceManager;

class WaitPlaceController : public ComponentT<WaitPlaceController, RLayerController> {
public:
    using eWaitPlaceType = HubScreenTypes::eWaitPlaceType;

    eWaitPlaceType placeType = eWaitPlaceType::Undefine;
    bool isDefaultTap = false;  // scene data, not read

    void DoDisable() override;
    void DoEnable() override;
    void GoBackPrevLayer() override;
    // Makes this place the current one and lights its tab.
    virtual void DoStart();
};

class WaitPlaceManager : public ComponentT<WaitPlaceManager> {
public:
    using eWaitPlaceType = HubScreenTypes::eWaitPlaceType;
    static constexpr const char* MOVE_ROOM_SOUND = "effect_moveroom";

    std::array<Ref<WaitPlaceController>, 2> m_WaitPlaceObjs;  // by eWaitPlaceType
    // The place shown; MAXCOUNT at first, so the first request always counts as a change.
    eWaitPlaceType curPlaceType = eWaitPlaceType::MAXCOUNT;
    std::vector<Ref<Collider>> colliderItem;
    std::vector<Ref<TapToggleController>> toggleObjs;

    WaitPlaceManager();

    // The tabs' handler (a place's number); also the first place.
    void OnChangeTapBtn(int placeType);
    void SetTapActive(eWaitPlaceType placeType);
    void SetTapActiveAll(bool active);
    void SetBtn(eWaitPlaceType placeType);
    // The first place of an entry: the remembered one, the outside when none is.
    void InitTapActive();
    void SetWaitRoomColliderEnable(bool enable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { InitTapActive(); }
};

class OutSideContents : public ComponentT<OutSideContents, WaitPlaceController> {
public:
    // The wardrobe's clothing cabinet.
    Ref<ClothCabinetManager> clothCabinetMngr;
    Ref<Label> episodeBtnTitle;
    Ref<InviteBoyManager> inviteBoyMngr;  // the invited boy beside the heroine
    Ref<RPopupController> dailyMissionPop;

    OutSideContents();

    void DoStart() override;
    void DoDisable() override;

    // The episode button's title: the ending once every episode is read.
    void CheckEpisodeBtn();
    void OnClothCabinet();
    // After a look was bought or worn in the cabinet.
    void ShowClothCabinet();
    void OnDailyMissionPopOpen();
    // Once, when the place first starts: the cabinet a story's competition page asked for.
    void CheckOpenWindow();

protected:
    void Start() override;

private:
    // The cabinet's first pictures, read off the main thread once the outside stands.
    Step ReadCabinetAhead();
};

}  // namespace hl
