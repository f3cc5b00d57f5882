// StoryInfo and StoryResourceData: a row of a story list (all text, as the tables hold it)
// and the launch descriptor of the story about to be played.
#pragma once
#include <string>

#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/RowMembers.h"

namespace hl {

// Holds one story row as text, and the descriptor that carries such a row together with its script
// and file. The table reader finds a member by its registered name and writes through that
// member's setter. As every member is a string, no value can fail to convert, but a backslash-n
// pair in the text becomes a line break. A default stays until a setter overwrites it.
struct StoryInfo {
    std::string IllustFileName;
    std::string StoryType;
    std::string StoryNum;
    std::string StoryKey;
    std::string Title;
    std::string ShowCharacterType;
    std::string SpinOffBoy;
    std::string ReviewBoy;
    std::string DateBoy;
    std::string AlbumBoy;
    std::string StoryConcept;
    // Spelled like the OutSide member of eWaitPlaceType; a change of spelling would break the
    // match by name.
    std::string WaitRoomType = "OutSide";
    std::string AdjustKey;
    std::string IsShowMidAD = "false";
    std::string selectGoldAdjust;
    std::string AlbumInduceIndex;

    // The member table the table reader fills rows through.
    static const RowMembers<StoryInfo>& RecordMembers() {
        // Built on the first call and shared by all later ones. A new data member is filled only
        // once it is listed here, and the quoted name, not the C++ one, is what rows are matched
        // against. Keeping the list in the order of the rows lets the lookup hint hit at once.
        static const auto type = RowMembers<StoryInfo>("StoryInfo")
            .Field("IllustFileName", &StoryInfo::IllustFileName)
            .Field("StoryType", &StoryInfo::StoryType)
            .Field("StoryNum", &StoryInfo::StoryNum)
            .Field("StoryKey", &StoryInfo::StoryKey)
            .Field("Title", &StoryInfo::Title)
            .Field("ShowCharacterType", &StoryInfo::ShowCharacterType)
            .Field("SpinOffBoy", &StoryInfo::SpinOffBoy)
            .Field("ReviewBoy", &StoryInfo::ReviewBoy)
            .Field("DateBoy", &StoryInfo::DateBoy)
            .Field("AlbumBoy", &StoryInfo::AlbumBoy)
            .Field("StoryConcept", &StoryInfo::StoryConcept)
            .Field("WaitRoomType", &StoryInfo::WaitRoomType)
            .Field("AdjustKey", &StoryInfo::AdjustKey)
            .Field("IsShowMidAD", &StoryInfo::IsShowMidAD)
            .Field("selectGoldAdjust", &StoryInfo::selectGoldAdjust)
            .Field("AlbumInduceIndex", &StoryInfo::AlbumInduceIndex);
        return type;
    }
};

struct StoryResourceData {
    CommonDefine::eScriptType scriptType = CommonDefine::eScriptType::Undefine;
    std::string loadFilePath;
    std::string fileName;
    CommonDefine::eStoryInfoType storyInfoType = CommonDefine::eStoryInfoType::Undefine;
    // Held by value, so the descriptor does not depend on the lifetime of the row it was filled
    // from.
    StoryInfo storyInfo;
};

}  // namespace hl
