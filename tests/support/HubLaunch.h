// Story launches as the hub's screens make them, for tests that play a date, a spin-off or an
// album story without going through those screens: the row of the shipped list, the launch descriptor,
// the story boy, then the change to the story scene. The date's couple-look guard and the
// album's key payment are the screens' own and are not made here.
#pragma once
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl::test {

// The date tip box's play button: the row of "DateEpisodeStoryInfo" for the kind and the boy,
// the gacha ticket a special date pays at its first end, the saved branch or the date file.
// False (with a test failure) when the list has no row or the scene change is refused.
bool LaunchDateStory(CommonDefine::eScriptType dateType, CommonDefine::eCharacterType boy);
// His room's story button: row index + 2 x the boy's number of "SpinOffStory/SpinOffStoryInfo".
bool LaunchSpinOffStory(CommonDefine::eCharacterType boy, int index);
// The album's story button: the row of "AlbumChapterStoryInfoData" for the album, chapter and boy.
bool LaunchAlbumStory(CommonDefine::eScriptType albumType, int chapter, CommonDefine::eCharacterType boy);

}  // namespace hl::test
