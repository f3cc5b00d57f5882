// StoryInfo and StoryResourceData: a row of a story list (all text, as the tables hold it)
// and the launch descriptor of the story about to be played.
#pragma once
#include <string>

#include "game/framework/CommonDefine.h"

namespace hl {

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
    std::string WaitRoomType = "OutSide";
    std::string AdjustKey;
    std::string IsShowMidAD = "false";
    std::string selectGoldAdjust;
    std::string AlbumInduceIndex;
};

struct StoryResourceData {
    CommonDefine::eScriptType scriptType = CommonDefine::eScriptType::Undefine;
    std::string loadFilePath;
    std::string fileName;
    CommonDefine::eStoryInfoType storyInfoType = CommonDefine::eStoryInfoType::Undefine;
    StoryInfo storyInfo;
};

}  // namespace hl
