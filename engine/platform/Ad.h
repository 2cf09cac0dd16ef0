// Base of the simulated SDK's ad objects. An ad is always held by shared_ptr (create() of
// each format): the SDK keeps only weak references, so an ad the game drops or destroys
// simply stops receiving events, and one destroyed from inside its own event stays alive
// until that event has finished.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdTypes.h"

namespace zk {

class MobileAds;

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  enum class State { Idle, Loading, Loaded, Showing, Finished, Failed, Destroyed };

  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  State state() const { return state_; }

  void load(const AdRequest& request);
  bool isLoaded() const { return state_ == State::Loaded; }
  void destroy();

  AdEvent<> onLoaded;
  AdEvent<const AdError&> onFailedToLoad;
  AdEvent<> onImpression;
  AdEvent<const AdValue&> onPaid;

 protected:
  Ad(MobileAds& sdk, AdFormat format, std::string unitId)
      : sdk_(sdk), format_(format), unitId_(std::move(unitId)) {}

  MobileAds& sdk_;

 private:
  friend class MobileAds;
  AdFormat format_;
  std::string unitId_;
  State state_ = State::Idle;
  uint64_t loadGeneration_ = 0;  // a newer load or a destroy voids the pending result
};

// Interstitial, rewarded and app-open ads: shown over the game until closed.
class FullScreenAd : public Ad {
 public:
  // Shows the ad if it is loaded; otherwise the failed-to-show event reports why.
  void show();

  AdEvent<> onOpened;
  AdEvent<> onClosed;
  AdEvent<const AdError&> onFailedToShow;

 protected:
  using Ad::Ad;
};

}  // namespace zk
