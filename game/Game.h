// The game's identity, shared by the window title, the save folder and logs.
#pragma once

namespace zk::game {
inline constexpr const char* kTitle = "Zoya's Kitchen";
inline constexpr const char* kOrg = "ZoyasKitchen";
const char* version();
}  // namespace zk::game
