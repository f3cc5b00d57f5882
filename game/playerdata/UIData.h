// UIData: what one screen hands to the next (transient, in memory only) and the saved player
// settings and counters (volumes, vibration, the daily free draws, the reward pack, the
// special attendance, the review mark). Saved values go through the save store; the new-album
// mark is device-only and never reaches the cloud save. Main thread only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/HubScreenTypes.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

struct AlbumChapterInfo;

class UIData : public ComponentT<UIData> {
public:
    using eCharacterType = CommonDefine::eCharacterType;
    using eWaitPlaceType = HubScreenTypes::eWaitPlaceType;
    using eOpenTapType = HubScreenTypes::eOpenTapType;
    using eAlbumType = CommonDefine::eAlbumType;

    static constexpr const char* MYROOM_DECO_INTERIOR = "MyroomDecoInterior";
    static constexpr const char* MYROOM_SELECT_ITEM = "MyRoomSelectItem";
    static constexpr const char* DECO_ITEM_HAVE_LIST = "DecoItemHaveList";
    static constexpr const char* INTERIOR_HAVE_ITEM_LIST = "InteriorHaveItemList";
    static constexpr const char* ISBUY_ALBUMSTORY_HEADER = "ISBuyAlbumStory_{0}_{1}_{2}";
    // {album}, {chapter}, {boy} names: the boy's album story was opened with a key.
    static inline const SaveKeyPattern<bool> kIsBuyAlbumStory{ISBUY_ALBUMSTORY_HEADER, false, BoolSpelling::Lower};
    static constexpr const char* NEXT_ALBUM_OPEN_INDEX = "NextAlbumOpenIndex";
    // The room's decoration lists (comma-joined enumeration numbers: "2_4" is design Nature on
    // slot Bed, "17" the Carpet item), written by the gacha and the room.
    static inline const SaveKey<std::string> kMyroomDecoInterior{MYROOM_DECO_INTERIOR, ""};
    static inline const SaveKey<std::string> kMyRoomSelectItem{MYROOM_SELECT_ITEM, ""};
    static inline const SaveKey<std::string> kDecoItemHaveList{DECO_ITEM_HAVE_LIST, ""};
    static inline const SaveKey<std::string> kInteriorHaveItemList{INTERIOR_HAVE_ITEM_LIST, ""};
    // The next album chapter whose opening is announced; "-1" when all were.
    static inline const SaveKey<std::string> kNextAlbumOpenIndex{NEXT_ALBUM_OPEN_INDEX, "0"};
    // The free draws a day; the gacha's daily bonus counts against it.
    static constexpr int BONUS_GOTYA_VALUE = 3;

    UIData();

    // --- transient values
    int albumInduceIndex = -1;
    eCharacterType selectRecordTapBoy = eCharacterType::Undefine;
    eOpenTapType openForceTapType = eOpenTapType::Undefine;
    eAlbumType curAlbumType = eAlbumType::Undefine;
    std::shared_ptr<AlbumChapterInfo> prevAlbumInfo;
    int prevAlbumIndex = 0;
    bool isEndingStoryOpenForce = false;
    float curDecoScore = 0;
    bool isOpenCloth = false;
    bool isShowMidAD = false;
    bool isShowMidAD_Illust = false;
    // An Undefine value reads as OutSide.
    eWaitPlaceType lastWaitRoomType() const;
    void lastWaitRoomType(eWaitPlaceType type) { m_LastWaitRoomType = type; }

    // --- saved values
    float BgmVolume() const;
    void BgmVolume(float volume);
    float SfxVolume() const;
    void SfxVolume(float volume);
    bool vibrateState() const;
    void vibrateState(bool on);
    int dailyBonusGotya() const;
    void dailyBonusGotya(int count);
    void SaveBonusGotyaTime(const std::string& dateText);
    std::string GetLastBonusGotyaTime() const;

    void SaveRewardPackItem(const std::string& key);
    void RemoveRewardPackItem(const std::string& key);
    std::vector<std::string> GetRewardPack() const;
    void RemoveRewardAllPackItem();

    void SaveDoingReview(bool isShow);
    bool GetIsDoingReview() const;

    int GetSpecialAttendanceRewardCount() const;
    // Adds 1 to the counter (it starts at -1), stores it and returns the new value.
    int SaveSpecialAttendancePlus();
    void SaveSpecialAttenanceRewardIndex(int index);
    int GetSpecialAttendanceRewardIndex() const;

    void SaveNewAlbumStory(bool isNewStory);
    bool GetNewAlbumStory() const;

    // The room's first-visit prompt; its OK goes to the gacha.
    void ShowMyRoomFirstAlert();
    void GoGotyaPage();

private:
    eWaitPlaceType m_LastWaitRoomType = eWaitPlaceType::Undefine;
};

// The saved settings and counters of UIData, each spelled here only.
namespace UIKeys {
inline const SaveKey<std::string> kRewardPack{"rewardPack", ""};  // a comma list
inline const SaveKey<float> kBgmVolume{"BgmVolume", 1.0f};
inline const SaveKey<float> kSfxVolume{"SfxVolume", 1.0f};
inline const SaveKey<bool> kVibrateState{"VibrateState", true};
inline const SaveKey<int> kDailyBonusGotya{"DailyBonusGotya", 0};
inline const SaveKey<std::string> kBonusGotyaTimer{"BonusGotyaTimer", ""};
inline const SaveKey<bool> kIsReview{"isReview", false};
inline const SaveKey<int> kSpecialAttendDayCheck{"SpecialAttendDayCheck", -1};
inline const SaveKey<int> kSpecialAttendIndex{"specialAttendIndex", 0};
// Device-only: a new album story is news on this device.
inline const SaveKey<bool> kNewAlbumStory{"newAlbumStory", false};
}  // namespace UIKeys

}  // namespace hl
