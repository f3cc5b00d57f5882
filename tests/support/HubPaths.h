// Paths of the hub's objects that the scenarios look up by name.
#pragma once

namespace hl::test {

inline constexpr const char* kWaitRoom = "Scene_WaitRoom/WaitRoom/";
inline constexpr const char* kMyRoom = "Scene_WaitRoom/WaitRoom/Places/MyRoom/";
inline constexpr const char* kOutSide = "Scene_WaitRoom/WaitRoom/Places/OutSide/";
inline constexpr const char* kPopupRoot = "GameBase/PopupRoot/";

}  // namespace hl::test
