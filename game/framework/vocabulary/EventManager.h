// EventManager: the game-wide event bus. Screens that do not know each other meet here: a
// listener subscribes when it is switched on and unsubscribes, with the same object and
// method, when it is switched off. Every event is static and lives for the whole run.
//
// Text arguments are decimal numbers as text where the event says so.
#pragma once
#include <string>
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/Event.h"
#include "game/framework/vocabulary/MyRoomDecoTypes.h"

namespace hl {

class EventManager {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using Text = const std::string&;

    // A back action started; raised before the popup, layer or scene step, even when blocked.
    static inline Event<> EVENT_ESCAPE;
    static inline Event<eCharacterType> ACTION_SELECT_INVITEBOY;
    static inline Event<eCharacterType> ACTION_SELECT_TICKET_INVITEBOY;
    // An invite popup closed: the wait room shows, changes or resets the invited boy.
    static inline Event<> EVENT_INVITEBOY;
    static inline Event<bool> EVENT_CHANGE_INVITEBOY;
    // True when the hint was bought, false when shown after a video or from a stored purchase.
    static inline Event<bool> EVENT_BUYHINT;
    // Answer index, whether the story goes on to the next page, like points of the answer.
    static inline Event<int, bool, int> EVENT_SELECTION_PICK;
    // The object types of the new story page (an empty entry counts as Normal).
    static inline Event<const std::vector<std::string>&> EVENT_CHANGE_OBJTYPE;
    static inline Event<bool> EVENT_WAITROOM_COLLIDER_ENABLE;
    // A popup is closing; the popup manager drops it and opens the next waiting one.
    static inline Event<> EVENT_CLOSE_CURPOP;
    static inline Event<> EVENT_GOTYA_EFFECT_END;
    static inline Event<eCharacterType> EVENT_OPEN_PUZZLE;
    static inline Event<MyRoomDecoTypes::eDesignType, MyRoomDecoTypes::eInteriorType> EVENT_SELECT_INTERIOR;
    static inline Event<MyRoomDecoTypes::eItemType> EVENT_SELECT_ITEM;
    // Currency changes: delta text, new total text.
    static inline Event<Text, Text> EVENT_CANBUYVALUE;
    static inline Event<Text, Text> EVENT_CANGOTYAVALUE;
    static inline Event<Text, Text> EVENT_CANOPENKEYVALUE;
    static inline Event<eCharacterType> EVENT_SELECT_DATE_BOY;
    static inline Event<CommonDefine::eDateType> EVENT_SELECT_DATE_TYPE;
    static inline Event<eCharacterType, Text> EVENT_MINISTORY_SPEECH_CHARACTER;
    static inline Event<int, eCharacterType> EVENT_MINISTORY_SHOW_CHARACTER;
    static inline Event<> EVENT_MINISTORY_RESET_CHARACTER;
    static inline Event<> EVENT_MINISTORY_NEXT_BTN;
    static inline Event<eCharacterType> EVENT_SELECT_HIS_ROOM;
    // The couple look's boy changed; Undefine ends the couple look.
    static inline Event<eCharacterType> EVENT_SELECT_COUPLE_BOY;
    static inline Event<> EVENT_GIRL_WEAR_ITEM;
    static inline Event<eCharacterType> EVENT_BOY_WEAR_ITEM;
    // Series, part, redraw flag.
    static inline Event<CommonDefine::eGirlNormalLookType, CommonDefine::eNormalLookParts, bool>
        EVENT_SELECT_MY_LOOK_ITEM;
    static inline Event<CommonDefine::eGirlLookType, CommonDefine::eCouplePoseType> EVENT_CHANGE_GIRL_POSE;
    // Delta text, new value text.
    static inline Event<Text, Text> EVENT_CHANGE_ATTRACTION_VALUE;
    // Boy, look type, look index.
    static inline Event<eCharacterType, CommonDefine::eBoyLookType, int> EVENT_SELECT_BOY_LOOK;
    static inline Event<eCharacterType, bool> EVENT_WEAR_SPINOFF_ACC;
    static inline Event<eCharacterType> EVENT_BUY_SPINOFF_ACC;
    static inline Event<eCharacterType, CommonDefine::eBoyLookType, int> EVENT_BUY_BOY_LOOK;
    static inline Event<> EVENT_REFRESH_GIRL_LOOK;
    // With a scene the story ends and that scene loads; with Undefine the next end panel opens.
    static inline Event<CommonDefine::eScene> EVENT_STORY_END_OBJECT_CLOSE;
    static inline Event<> ACTION_OPEN_CLOTH;
    static inline Event<> EVENT_LOGIN_COMPLETE;
    static inline Event<eCharacterType, int> EVENT_WEAR_SPECIAL_LOOK;
    // The product data key of a granted purchase.
    static inline Event<Text> EVENT_INAPP_BUY_COMPLETE;
    static inline Event<> EVENT_INAPP_REWARD_COMPLETE;
    static inline Event<> EVENT_DO_SAVE_GOTYA_RESULT;
    static inline Event<> EVENT_GOTYA_RESULT_END;
    static inline Event<> EVENT_GOTYA_RMOVE_PREV_RESULT;
    static inline Event<> EVENT_DO_CHECK_SPECIAL_MISSION;
    static inline Event<> EVENT_DO_CHECK_DAILY_MISSION;
    static inline Event<> EVENT_OPEN_ALBUM_STORY;
    static inline Event<> EVENT_DOING_IN_CHARGE_POP;
    static inline Event<> EVENT_EVRY_GOLD_EVENT_START;
    static inline Event<> EVENT_REFRESH_PURCHASE_LIST = Event<>::WithEmptyHandler();
};

}  // namespace hl
