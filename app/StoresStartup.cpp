// Opens the player's stores before anything reads them: saved progress and settings come
// first at start-up, so every later hook (audio settings, ads consent) sees them.
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/platform/SaveDir.h"

namespace {
const bool kRegistered = [] {
  zk::AppHooks::instance().onStart(0, [](const zk::AppOptions& o) {
    auto dir = zk::openPlayerStores(o.saveDir, o.resetProgress);
    if (dir.empty())
      spdlog::warn("no save folder could be used: progress is kept for this session only");
    else
      spdlog::info("saves in {}", dir.string());
  });
  return true;
}();
}  // namespace
