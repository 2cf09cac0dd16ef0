/*
 * Holds one process-wide asset root, which starts as ZK_SOURCE_ASSETS until setRoot replaces it.
 */
#include "engine/core/Assets.h"

namespace zk {

namespace {
std::filesystem::path& rootRef() {
  static std::filesystem::path p = ZK_SOURCE_ASSETS;
  return p;
}
}  // namespace

std::filesystem::path Assets::root() { return rootRef(); }
void Assets::setRoot(std::filesystem::path p) { rootRef() = std::move(p); }

}  // namespace zk
