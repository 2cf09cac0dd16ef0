#include "game/restaurant/AdCalls.h"

#include "engine/core/Registry.h"

namespace zk {

namespace {
AdCalls gNoAds;
// Tests reset statics between cases; a recorder installed by one never leaks into the next.
const bool kRegistered = [] {
  StaticsRegistry::instance().add("AdCalls", [] { return Json(!AdCalls::isInstalled(nullptr)); },
                                  [] { AdCalls::install(nullptr); });
  return true;
}();
}  // namespace

AdCalls& AdCalls::current() { return installed_ ? *installed_ : gNoAds; }
void AdCalls::install(AdCalls* calls) { installed_ = calls; }

}  // namespace zk
