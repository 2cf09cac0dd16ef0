#include "engine/platform/SaveDir.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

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

}  // namespace zk
