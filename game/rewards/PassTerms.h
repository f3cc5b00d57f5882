// PassTerms: the daily-gold pass's terms, said once. Every text about the pass names them as
// placeholders ({0} its days, {1} the gold of each day) and takes them from here.
#pragma once
#include <string>

#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// The pass runs on its day of purchase and the days after it, this many in all.
inline constexpr int kPassDays = 16;
// The gold it pays once each of those days.
inline constexpr int kPassDailyGold = 5000;

// The localized text of the key with the pass's terms in its placeholders.
inline std::string PassText(const std::string& key) {
    return SaveText::Format(LocalizeText(key), {std::to_string(kPassDays), std::to_string(kPassDailyGold)});
}

}  // namespace hl
