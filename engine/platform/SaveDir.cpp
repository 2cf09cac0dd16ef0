#include "engine/platform/SaveDir.h"

#include <sys/stat.h>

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
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    spdlog::error("the save folder '{}' is not a folder", dir.string());
    return {};
  }
  if (!ensurePrivateDirectory(dir)) {
    spdlog::error("cannot create save directory '{}'", dir.string());
    return {};
  }
  // The store files are the user's alone (0600); the folder they sit in should be too. The
  // game's own folder is tightened; a folder named on the command line may be shared on
  // purpose, so it is only warned about.
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
    const unsigned mode = st.st_mode & 0777;
    if (overrideDir.empty() && ::chmod(dir.c_str(), 0700) == 0)
      spdlog::warn("save folder '{}' was open to others (mode {:o}); it is now user-only (700)", dir.string(), mode);
    else
      spdlog::warn("save folder '{}' is open to others (mode {:o}); the save files in it stay user-only",
                   dir.string(), mode);
  }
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
  // One game instance writes a save folder at a time; a second one reads the progress and
  // settings and runs without saving, so neither can undo the other's writes.
  static SaveDirLock lock;
  switch (lock.acquire(dir)) {
    case SaveDirLock::Result::Locked:
      break;
    case SaveDirLock::Result::Busy:
      spdlog::warn("save folder '{}' is in use by another running game: this one runs without saving", dir.string());
      SaveStore::instance().openReadOnly(dir);
      PreferenceStore::instance().openReadOnly(dir);
      if (resetProgress) SaveStore::instance().clear();
      return {};
    case SaveDirLock::Result::Failed:
      spdlog::warn("save folder '{}' cannot be locked ({}); saving anyway", dir.string(), lock.error());
      break;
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
