// CanGetDataInfo: one row of the reward table "Datas/{0}/CanGetData". A reward names its row
// by position, never by ItemIndex. Every member is text, empty when the row leaves it out.
#pragma once
#include <charconv>
#include <optional>
#include <string>

#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

struct CanGetDataInfo {
    std::string ItemIndex;
    // An eGoodsType member name: a currency, or an item kind such as "Look".
    std::string CanGetType;
    std::string IconName;
    // For a currency a format whose {0} takes the amount.
    std::string StringKey;
    // "key/value": the set rule.
    std::string SaveKeyAndValue;
    // Not empty (with no set rule): the list rule, whose key and value are CheckHaveValue.
    std::string AddKeyAndValue;
    std::string CheckHaveValue;
    // Queued in "rewardPack" so the wait room finishes the grant.
    std::string CheckWaitRoomKey;
    std::string LookBoyType;
    std::string BoyLookType;
    std::string LookIndex;

    static const RowMembers<CanGetDataInfo>& RecordMembers() {
        static const auto type = RowMembers<CanGetDataInfo>("CanGetDataInfo")
                                     .Field("ItemIndex", &CanGetDataInfo::ItemIndex)
                                     .Field("CanGetType", &CanGetDataInfo::CanGetType)
                                     .Field("IconName", &CanGetDataInfo::IconName)
                                     .Field("StringKey", &CanGetDataInfo::StringKey)
                                     .Field("SaveKeyAndValue", &CanGetDataInfo::SaveKeyAndValue)
                                     .Field("AddKeyAndValue", &CanGetDataInfo::AddKeyAndValue)
                                     .Field("CheckHaveValue", &CanGetDataInfo::CheckHaveValue)
                                     .Field("CheckWaitRoomKey", &CanGetDataInfo::CheckWaitRoomKey)
                                     .Field("LookBoyType", &CanGetDataInfo::LookBoyType)
                                     .Field("BoyLookType", &CanGetDataInfo::BoyLookType)
                                     .Field("LookIndex", &CanGetDataInfo::LookIndex);
        return type;
    }
};

// One reward to grant: a row of the reward table, its amount (for an owned item the gold paid
// instead) and the title of its popup.
struct RewardItemInfo {
    int canGetDataIndex = 0;
    int getValue = 0;
    std::string itemDesc;
};

// A whole decimal number (a row position, a look index), or nothing for any other text.
inline std::optional<int> DecimalIndex(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace hl
