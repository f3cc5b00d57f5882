// ScriptData: path helpers and the shared readers of the page format.
#include "game/story/ScriptData.h"

#include "engine/core/Log.h"
#include "engine/text/TextMarkup.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"

namespace hl {

std::string StoryPaths::EpisodePath(const std::string& storyType, const std::string& storyNum) {
    // The argument order follows the slots, not the path: type "A" and number "3" give "Datas/",
    // the language folder, then "/Episode/A_3".
    return SaveText::Format(EPISODE, {storyType, storyNum, GameLanguageFolder()});
}

bool StoryPaths::IsConnectingPath(std::string_view path) {
    // An empty file name leaves just the folder prefix with its closing slash, so a sibling folder
    // whose name merely begins the same does not match.
    const std::string folder = SaveText::Format(CONNECTING, {"", GameLanguageFolder()});
    // The bare folder is refused too, which leaves at least one character in the rest for front()
    // below.
    if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return false;
    // No step out of the folder, no absolute or scheme part after it.
    const std::string_view rest = path.substr(folder.size());
    // Two dots are refused anywhere in the rest, so even a file named "a..b" does not pass.
    if (rest.find("..") != std::string_view::npos || rest.find(':') != std::string_view::npos) return false;
    return rest.front() != '/' && rest.find('\\') == std::string_view::npos;
}

std::string StoryPaths::LaunchPath(CommonDefine::eScriptType scriptType, const StoryInfo& row) {
    const std::string main = EpisodePath(row.StoryType, row.StoryNum);
    StoryData* story = StoryModel();
    // Without the story model the saved branch counts as empty, and the main file opens.
    const std::string saved = story ? story->GetConnectingStory(scriptType, row.StoryKey) : "";
    if (saved.empty()) return main;
    if (IsConnectingPath(saved)) return saved;
    Log::Warning("Saved branch \"" + saved + "\" is not a branch file; the story opens " + main);
    return main;
}

// "a,,b" gives "a", "" and "b", and "a," gives "a" and "". The result holds at least one part, so
// callers may read the first without a check.
std::vector<std::string> SplitParts(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

StoryData* StoryModel() {
    DataManager* data = DataManager::Find();
    StoryData* model = data ? data->storyData.get() : nullptr;
    if (!model) Log::Error("The story plays without the story model");
    return model;
}

// Returns nullptr without a log line of its own; FillUserNames then hands its text back unchanged.
CharacterData* CharacterModel() {
    DataManager* data = DataManager::Find();
    return data ? data->characterData.get() : nullptr;
}

std::string FillUserNames(const std::string& text) {
    CharacterData* looks = CharacterModel();
    if (!looks || text.empty()) return text;
    auto replaceAll = [](std::string s, const std::string& tag, const std::string& with) {
        // The search goes on behind the inserted name, so a name that contains the tag itself
        // cannot loop forever.
        for (size_t at = s.find(tag); at != std::string::npos; at = s.find(tag, at + with.size()))
            s.replace(at, tag.size(), with);
        return s;
    };
    std::string out = replaceAll(text, "UserName", EscapeMarkup(looks->GetUserName(false)));
    return replaceAll(out, "FullName", EscapeMarkup(looks->GetUserName(true)));
}

}  // namespace hl
