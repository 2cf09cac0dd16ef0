// Where the game keeps the player's files (save.json, prefs.json): the platform's user data
// directory (SDL_GetPrefPath: ~/.local/share/ZoyasKitchen/ZoyasKitchen/ on Linux, the app's
// internal storage on Android), or a directory given on the command line (--save-dir).
// Depends on: SDL2.
#pragma once

#include <filesystem>
#include <string_view>

namespace zk {

inline constexpr const char* kSaveOrganisation = "ZoyasKitchen";
inline constexpr const char* kSaveApplication = "ZoyasKitchen";

// Returns the save directory, created (user-only) if missing: `overrideDir` when it is not
// empty, otherwise SDL's per-user path. Empty when no directory can be had; the caller then
// keeps the stores in memory.
std::filesystem::path resolveSaveDir(std::string_view overrideDir = {});

// What the app does at start: opens SaveStore::instance() and PreferenceStore::instance() on
// the save directory. `resetProgress` forgets the saved progress but keeps the settings (the
// old progress stays behind as the backup file). Returns the directory, or empty when the
// stores stay in memory.
std::filesystem::path openPlayerStores(std::string_view overrideDir = {},
                                       bool resetProgress = false);

}  // namespace zk
