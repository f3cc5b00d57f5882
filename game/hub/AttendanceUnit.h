// AttendanceUnit: a row of "Datas/{0}/SpecialAttendanceData", one special-attendance day
// (row i is day i + 1), all text as the table holds it.
#pragma once
#include <string>

#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

struct AttendanceUnit {
    std::string SDCharacterType;  // the day's character; its mini story belongs to the day
    std::string PrizeType;        // an eGoodsType member name, also the prize icon's sprite
    std::string PrizeValue;       // decimal

    static const RowMembers<AttendanceUnit>& RecordMembers() {
        static const auto type = RowMembers<AttendanceUnit>("AttendanceUnit")
                                     .Field("SDCharacterType", &AttendanceUnit::SDCharacterType)
                                     .Field("PrizeType", &AttendanceUnit::PrizeType)
                                     .Field("PrizeValue", &AttendanceUnit::PrizeValue);
        return type;
    }
};

}  // namespace hl
