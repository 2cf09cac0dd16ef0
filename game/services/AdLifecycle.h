// AdLifecycle: what both ad managers do alike with their ad objects. Work handed to the
// ads SDK's main-loop executor runs only while its manager lives; an ad is dropped by
// destroying it and letting go; the bottom banner is created and loaded once, shown when
// it loads and dropped when it fails, and asking again only hides and shows it.
// Depends on: engine/platform (ads SDK).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zk {

class AdRequest;
class BannerView;

class AdLifecycle {
 public:
  using Alive = std::weak_ptr<char>;

  static void post(Alive alive, std::function<void()> work);

  template <class A>
  static void drop(std::shared_ptr<A>& ad) {
    if (ad) ad->destroy();
    ad.reset();
  }

  // `banner` must outlive `alive`: it is the manager's own field.
  static void showOrLoadBanner(std::shared_ptr<BannerView>& banner, const std::string& unitId,
                               const AdRequest& request, Alive alive);
};

}  // namespace zk
