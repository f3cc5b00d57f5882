// AttendanceUnit: one row of the special-attendance table, one gift day each in day order
// (row i is day i + 1). The special attendance pays its prize; the hub's small figures, the
// mini stories and the room's mark read its character. All members are text, as the table
// holds them.
#pragma once
#include <string>
#include <vector>

#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"

namespace hl {

struct AttendanceUnit {
    static constexpr const char* ATTEND_DATA_FILE_PATH = "Datas/{0}/SpecialAttendanceData";

    std::string SDCharacterType;  // an eCharacterType member name
    std::string PrizeType;        // an eGoodsType member name, also the prize icon's sprite
    std::string PrizeValue;       // decimal

    static const RowMembers<AttendanceUnit>& RecordMembers() {
        static const auto type = RowMembers<AttendanceUnit>("AttendanceUnit")
                                     .Field("SDCharacterType", &AttendanceUnit::SDCharacterType)
                                     .Field("PrizeType", &AttendanceUnit::PrizeType)
                                     .Field("PrizeValue", &AttendanceUnit::PrizeValue);
        return type;
    }

    // The table of the game language's folder, read anew on each call.
    static std::vector<AttendanceUnit> ReadTable() {
        return XmlParser::Read<AttendanceUnit>(SaveText::Format(ATTEND_DATA_FILE_PATH, {GameLanguageFolder()}));
    }
};

}  // namespace hl
