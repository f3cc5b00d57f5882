// LikePointInfo: one boy's like-point gain in one story.
#pragma once
#include <string>

#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

struct LikePointInfo {
    CommonDefine::eCharacterType characterType = CommonDefine::eCharacterType::Undefine;  // Undefine: the story's boy
    int likePoint = 0;
    std::string key;  // carried, not used
};

}  // namespace hl
