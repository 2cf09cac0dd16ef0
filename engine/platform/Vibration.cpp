/*
 * Each requested buzz is logged and added to one process-wide counter, which is registered with
 * StaticsRegistry along with a JSON reader and a reset to zero.
 */
#include "engine/platform/Vibration.h"

#include <spdlog/spdlog.h>

#include "engine/core/Registry.h"

namespace zk {

namespace {
int g_count = 0;
const bool kRegistered = [] {
  StaticsRegistry::instance().add(
      "Vibration", [] { return Json{{"count", g_count}}; }, [] { g_count = 0; });
  return true;
}();
}  // namespace

void Vibration::vibrate() {
  ++g_count;
  spdlog::debug("vibrate ({} so far)", g_count);
}

int Vibration::count() { return g_count; }

}  // namespace zk
