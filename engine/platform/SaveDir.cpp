#include "engine/platform/SaveDir.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/StoreFile.h"  // ensurePrivateDirectory

namespace zk {

std::filesystem::path resolveSaveDir(std::string_view overrideDir) {
  std::filesystem::path dir;
  if (!overrideDir.empty()) {
    dir = std::filesystem::path(overrideDir);
  } else if (char* pref = SDL_GetPrefPath(kSaveOrganisation, kSaveApplication)) {
    dir = pref;
    SDL_free(pref);
  } else {
    spdlog::error("no user data directory: {}", SDL_GetError());
    return {};
  }
  if (!ensurePrivateDirectory(dir)) {
    spdlog::error("cannot create save directory '{}'", dir.string());
    return {};
  }
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  return ec ? dir : abs.lexically_normal();
}

std::filesystem::path openPlayerStores(std::string_view overrideDir, bool resetProgress) {
  std::filesystem::path dir = resolveSaveDir(overrideDir);
  if (dir.empty()) {
    SaveStore::instance().openInMemory();
    PreferenceStore::instance().openInMemory();
    return {};
  }
  StoreOpenResult saves = SaveStore::instance().open(dir);
  StoreOpenResult prefs = PreferenceStore::instance().open(dir);
  spdlog::info("saved progress in '{}' ({}, settings {})", dir.string(), toString(saves),
               toString(prefs));
  if (resetProgress) {
    SaveStore::instance().clear();
    spdlog::info("saved progress forgotten (--reset-progress)");
  }
  return dir;
}

}  // namespace zk
