// LocalizeText: captions by key from the localization table of the game language.
#include "game/framework/vocabulary/LocalizeText.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// Turns caption keys into shown text through the current engine's localization table. With no
// engine the key itself serves as the text. Counted and priced captions go through this lookup
// first, and SaveText::Format then fills their placeholders.
std::string LocalizeText(const std::string& key) {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Localization::Of(*engine).Get(key) : key;
}

std::string LocalizeCount(const std::string& key, long long count, std::initializer_list<std::string_view> more) {
    const std::string one = key + "_ONE";
    Engine* engine = Engine::CurrentOrNull();
    // The "_ONE" row is checked for first, because a missing row would put the bare "_ONE" key on
    // screen; a count of 1 then takes the plain key.
    const bool singular = count == 1 && engine && Localization::Of(*engine).Exists(one);
    std::vector<std::string> args{std::to_string(count)};
    args.insert(args.end(), more.begin(), more.end());
    return SaveText::Format(LocalizeText(singular ? one : key), args);
}

std::string GoldPriceText(std::string_view amount) { return SaveText::Format(LocalizeText("REWARD_GOLD"), {amount}); }

std::string WithLineBreaks(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

}  // namespace hl
