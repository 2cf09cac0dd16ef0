/*
 * Queues ad work on the SDK's executor behind a lifetime check, and keeps one bottom banner per
 * slot whose load events return through that same check.
 */
#include "game/services/AdLifecycle.h"

#include "engine/platform/BannerView.h"
#include "engine/platform/MobileAds.h"

namespace zk {

void AdLifecycle::post(Alive alive, std::function<void()> work) {
  MobileAds::instance().executor().post([alive = std::move(alive), work = std::move(work)] {
    // Tested when the work runs, not when it is queued, since the owner may die in between.
    if (!alive.expired()) work();
  });
}

void AdLifecycle::showOrLoadBanner(std::shared_ptr<BannerView>& banner, const std::string& unitId,
                                   const AdRequest& request, Alive alive) {
  if (banner) {
    banner->hide();
    banner->show();
    return;
  }
  banner = BannerView::create(unitId, AdSize::smartBanner(), AdPosition::Bottom);
  // The handlers hold the slot's address, not the banner, so the banner does not own itself
  // through its events.
  std::shared_ptr<BannerView>* slot = &banner;
  banner->onLoaded += [slot, alive] {
    post(alive, [slot] {
      if (*slot) (*slot)->show();
    });
  };
  banner->onFailedToLoad += [slot, alive](const AdError&) { post(alive, [slot] { drop(*slot); }); };
  banner->load(request);
}

}  // namespace zk
