#include "game/services/ServicePump.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/ReviewService.h"
#include "engine/time/Clock.h"

namespace zk {

namespace {

const bool kHooked = [] {
  Engine::instance().onFrameStart([] { ServicePump::pumpFrame(Time::unscaledDeltaTime()); });
  // A test (or a fresh start) begins with no ads, no review flow and no probe in flight;
  // the services keep their configuration.
  StaticsRegistry::instance().add(
      "ServicePump", [] { return Json{{"probes", ServicePump::trackedProbes()}}; },
      [] {
        MobileAds::instance().reset(MobileAds::instance().config());
        ReviewService::instance().reset(ReviewService::instance().config());
      });
  return true;
}();

}  // namespace

std::vector<std::weak_ptr<HttpProbe>>& ServicePump::probes() {
  static std::vector<std::weak_ptr<HttpProbe>> list;
  return list;
}

void ServicePump::track(const std::shared_ptr<HttpProbe>& probe) {
  if (probe) probes().push_back(probe);
}

std::size_t ServicePump::trackedProbes() {
  auto& list = probes();
  std::erase_if(list, [](const std::weak_ptr<HttpProbe>& p) { return p.expired(); });
  return list.size();
}

void ServicePump::pumpFrame(float unscaledDt) {
  // A probe's callback may start or drop probes: poll a snapshot, each kept alive while
  // it is polled.
  std::vector<std::weak_ptr<HttpProbe>> snapshot = probes();
  for (const auto& weak : snapshot)
    if (auto probe = weak.lock(); probe && probe->isRunning()) probe->poll();
  std::erase_if(probes(), [](const std::weak_ptr<HttpProbe>& p) {
    auto probe = p.lock();
    return !probe || !probe->isRunning();
  });
  MobileAds::instance().pump(unscaledDt);
  ReviewService::instance().pump(unscaledDt);
}

}  // namespace zk
