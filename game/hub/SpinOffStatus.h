// spinoff: what a boy's spin-off items and stories tell the player in his room: the item's
// name, whether a story has its item, which episode opens a story and what it still needs.
#pragma once
#include <string>

#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

// What a boy's spin-off items and stories tell the player, read from the save and the episode
// list each time.
namespace spinoff {
inline constexpr int kStoryCount = 2;  // his stories, one per item
// The item's own name, as the look-changed popup and the share name it ("Kai's Keepsake").
std::string ItemName(CommonDefine::eCharacterType boy, int index);
// Whether story `index` has its item: story 0 the accessory, story i spin-off look i.
bool HasStoryItem(CommonDefine::eCharacterType boy, int index);
// The sentence on story `index` of `boy`: which episode opens it (story 0: the first episode
// naming him its spin-off boy; story 1: a happy ending), which item it still needs, or that it
// is ready.
std::string StoryStatus(CommonDefine::eCharacterType boy, int index);
// The room's tip: the status of his first story not yet playable, or that both are ready.
std::string RoomTip(CommonDefine::eCharacterType boy);
}  // namespace spinoff

}  // namespace hl
