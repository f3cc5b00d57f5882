// ScriptData: one page of a story script, the path patterns of the script files, and the
// small readers every story component shares (comma lists, enum members by name or number).
//
// Rules: every field is text except ShowEffectType; a comma list is split on ',' only, its
// parts untrimmed, and an empty part stays a part. A field absent from the page keeps its
// default.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/framework/vocabulary/StoryInfo.h"

namespace hl {

struct ScriptData {
    std::string BGMFileName;
    std::string BGFileName;
    std::string FxSoundType;
    std::string CurStoryObjType;
    std::string FilePath;
    std::string CharacterType;
    int ShowEffectType = 0;
    std::string Script_1;
    std::string Script_2;
    std::string Script_3;
    std::string Name;
    std::string EmotionType;
    std::string LikePoint;
    std::string SelectionGold;
    std::string PoseType;
    std::string LookType;
    std::string DefaultAcc;

    static const RowMembers<ScriptData>& RecordMembers() {
        static const auto type = RowMembers<ScriptData>("ScriptData")
            .Field("BGMFileName", &ScriptData::BGMFileName)
            .Field("BGFileName", &ScriptData::BGFileName)
            .Field("FxSoundType", &ScriptData::FxSoundType)
            .Field("CurStoryObjType", &ScriptData::CurStoryObjType)
            .Field("FilePath", &ScriptData::FilePath)
            .Field("CharacterType", &ScriptData::CharacterType)
            .Field("ShowEffectType", &ScriptData::ShowEffectType)
            .Field("Script_1", &ScriptData::Script_1)
            .Field("Script_2", &ScriptData::Script_2)
            .Field("Script_3", &ScriptData::Script_3)
            .Field("Name", &ScriptData::Name)
            .Field("EmotionType", &ScriptData::EmotionType)
            .Field("LikePoint", &ScriptData::LikePoint)
            .Field("SelectionGold", &ScriptData::SelectionGold)
            .Field("PoseType", &ScriptData::PoseType)
            .Field("LookType", &ScriptData::LookType)
            .Field("DefaultAcc", &ScriptData::DefaultAcc);
        return type;
    }
};

// Resource paths of the script files ("lang" is the language folder).
namespace StoryPaths {
inline constexpr const char* EPISODE = "Datas/{2}/Episode/{0}_{1}";                  // StoryType, StoryNum, lang
inline constexpr const char* DATE = "Datas/{2}/DateData/DateStory/{0}_{1}";          // eDateType, boy, lang
inline constexpr const char* SPIN_OFF = "Datas/{2}/SpinOffStory/SpinOffStory_{0}_{1}";  // boy, index, lang
inline constexpr const char* ALBUM = "Datas/{3}/AlbumEpisode/{0}_{1}_{2}";           // album, chapter, boy, lang
inline constexpr const char* PROLOGUE = "Datas/{0}/PrologueData/PrologueStory";      // lang
inline constexpr const char* CONNECTING = "Datas/{1}/ConnectingStoryData/{0}";       // file, lang
inline constexpr const char* ENDING = "Datas/{1}/ConnectingStoryData/EndingData/{0}";  // ending file, lang
inline constexpr const char* EPISODE_LIST = "Datas/{0}/EpisodeStoryInfo";            // lang

// The main script of a story row: the episode pattern filled from the row.
std::string EpisodePath(const std::string& storyType, const std::string& storyNum);
// True when a saved path lies under the language's branch folder, without "..", so a branch
// read back from the save can only name a branch or chain file.
bool IsConnectingPath(std::string_view path);
// The file a launcher opens for a story row: the branch saved for it when that lies in the
// branch folder, else (with a log line for a refused one) the row's main episode file.
std::string LaunchPath(CommonDefine::eScriptType scriptType, const StoryInfo& row);
}  // namespace StoryPaths

// The text split on ',' with every part kept ("" gives one empty part).
std::vector<std::string> SplitParts(std::string_view text);
// A member of E by its exact name, or by its number; nothing for anything else.
template <class E>
std::optional<E> ParseMember(std::string_view text) {
    if (auto byName = ParseEnum<E>(text)) return byName;
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 100000) return std::nullopt;
    }
    return EnumFromValue<E>(value);
}

class StoryData;
class CharacterData;
// The live story and character models, or nullptr (with an error line) when the store is gone.
StoryData* StoryModel();
CharacterData* CharacterModel();
// The heroine's names in place of the script's tags ("UserName", then "FullName"); the names
// pass as plain text, never mark-up. The line, the messenger and the mini stories show them so.
std::string FillUserNames(const std::string& text);

}  // namespace hl
