// HubStartPopups: the hub's attendance start popups held back for tests about something else,
// the package popup (its don't-show-today box ticked until a far day), and the heroine's
// room's first-visit tip with them (its device key "MyRoomFirst" saved as
// seen; a test about the tip deletes it).
// Each popup opens on a new day of its own saved key; a day saved far ahead is no new day, so
// a test entering the hub meets none of them. A test about the popups boots with them
// (`hubStartPopups`) or holds them only while it enters the hub.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/ads/PromoPopups.h"
#include "game/gacha/MyRoomContents.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/rewards/DailyAttendancePop.h"
#include "game/rewards/Packages.h"
#include "game/rewards/SpecialAttendance.h"

namespace hl::test {

inline constexpr const char* kHubStartPopupDayKeys[] = {SpecialAttendancePop::REWARD_CHECK_KEY,
                                                        SpecialAttendancePop::REWARD_PRIZE_CHECK_KEY,
                                                        DailyAttendancePop::REWARD_CHECK_KEY};
inline constexpr const char* kFarAheadDay = "12/31/2099 00:00:00";
inline constexpr const char* kMyRoomTipSeenKey = MyRoomContents::FIRST_CHECK_KEY;
// The package popup's don't-show-today box, ticked until the far day.
inline constexpr const char* kPackageBoxKey = PackagePop::IS_SHOW_PK;
inline constexpr const char* kPackageBoxDayKey = PackagePop::PACK_SHOW_DAY;

// The title's promotion popups, held back the same way (TestGame options titlePromoPopups):
// each ticked "don't show today" until the far day.
inline constexpr const char* kTitlePromoFlagKeys[] = {OSTAlbumAdPopup::IS_SHOW_OST, BookAdPop::IS_SHOW_BOOK,
                                                      CharacterGoodsPop::IS_SHOW_GOODS};
inline constexpr const char* kTitlePromoDayKeys[] = {OSTAlbumAdPopup::OST_SHOW_DAY, BookAdPop::BOOK_SHOW_DAY};

inline void HoldBackTitlePromoPopups(PreferenceStore& store) {
    for (const char* key : kTitlePromoFlagKeys)
        if (!store.HasKey(key)) store.SetString(key, "True");
    for (const char* key : kTitlePromoDayKeys)
        if (!store.HasKey(key)) store.SetString(key, kFarAheadDay);
}

// Saves the far day under every key that holds nothing yet.
inline void HoldBackHubStartPopups(PreferenceStore& store) {
    for (const char* key : kHubStartPopupDayKeys)
        if (!store.HasKey(key)) store.SetString(key, kFarAheadDay);
    if (!store.HasKey(kMyRoomTipSeenKey)) store.SetString(kMyRoomTipSeenKey, "true");
    if (!store.HasKey(kPackageBoxKey)) store.SetString(kPackageBoxKey, "True");
    if (!store.HasKey(kPackageBoxDayKey)) store.SetString(kPackageBoxDayKey, kFarAheadDay);
}

// Holds the popups back while it lives (the boy-ticket popup too) and puts the saved values
// back when it ends.
class HubStartPopupsHeld {
public:
    explicit HubStartPopupsHeld(PreferenceStore& store) : m_Store(store) {
        for (const char* key : kHubStartPopupDayKeys) Hold(key, kFarAheadDay);
        // The boy-ticket popup is offered while tickets are held.
        Hold(RGoodsManager::BOY_TICKET_VALUE.name.c_str(), "0");
        Hold(kPackageBoxKey, "True");
        Hold(kPackageBoxDayKey, kFarAheadDay);
    }
    ~HubStartPopupsHeld() {
        for (const auto& [key, value] : m_Saved) {
            if (value)
                m_Store.SetString(key, *value);
            else
                m_Store.DeleteKey(key);
        }
    }
    HubStartPopupsHeld(const HubStartPopupsHeld&) = delete;
    HubStartPopupsHeld& operator=(const HubStartPopupsHeld&) = delete;

private:
    void Hold(const char* key, const char* value) {
        m_Saved[key] = m_Store.HasKey(key) ? std::optional<std::string>(m_Store.GetString(key)) : std::nullopt;
        m_Store.SetString(key, value);
    }

    PreferenceStore& m_Store;
    std::map<std::string, std::optional<std::string>> m_Saved;
};

}  // namespace hl::test
