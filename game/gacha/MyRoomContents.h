// MyRoomContents: the heroine's room, the wait room's second place: her figure among the
// decoration, the new mark of the album button and the room's ways out (the gacha, the
// decoration cabinet, the record, the mini stories, the albums). Each show runs, in order,
// the first-visit tip, a forced action another screen asked for, her pose, the album mark
// and the album guide.
//
// Rules: the fields are scene data (MyRoomScene.cpp). A forced action is the name of one of
// the five handlers, sent to the room's own object and used up by the next show. The room
// hears EVENT_OPEN_ALBUM_STORY only while shown. "MyRoomFirst" is a device-only key, so a
// game restored on a new device shows the tip once more. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/HubScreenTypes.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/gacha/MyRoomDecoManager.h"
#include "game/hub/WaitPlaces.h"
#include "game/looks/GirlObjectUnit.h"

namespace hl {

class MyRoomContents : public ComponentT<MyRoomContents, WaitPlaceController> {
public:
    using eOpenTapType = HubScreenTypes::eOpenTapType;
    static constexpr const char* FIRST_CHECK_KEY = "MyRoomFirst";
    // Device-only: the room was visited before.
    static inline const SaveKey<bool> kFirstCheck{FIRST_CHECK_KEY, false, BoolSpelling::Lower};
    // Where the album screens register their popups; the room holds an empty popup without.
    static constexpr const char* kAlbumSelectPopPath = "Prefab/Popup/MemoryAlbumSelectPop";
    static constexpr const char* kAlbumInducePopPath = "Prefab/Popup/AlbumInducePop";

    Ref<GameObject> girlUnit;  // template of her figure
    Ref<GirlObjectUnit> m_GirlUnit;
    Ref<GameObject> girlRoot;
    Ref<RPopupController> albumSelectPop;
    Ref<RPopupController> albumInducePop;
    Ref<MyRoomDecoManager> myRoomDecoManager;
    Ref<GameObject> openMark;

    MyRoomContents();

    void DoStart() override;
    void DoDisable() override;

    void CheckFirstTime();
    void CheckOpenForceTap();
    void InitGirlObject();
    void CheckOpenMark();
    void CheckAlbumInducePop();

    void OnGotYa();
    void OnDecoItem();
    void OnMemoryBox();
    void OnMiniStory();
    void OnMemoryAlbum();
    void EventOpenAlbumStory();
};

}  // namespace hl
