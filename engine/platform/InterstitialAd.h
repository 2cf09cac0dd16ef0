// A full-screen ad between moments of play.
#pragma once

#include "engine/platform/Ad.h"
#include "engine/platform/MobileAds.h"

namespace zk {

// Adds nothing but its format to FullScreenAd. The private constructor makes create() the way to
// get one, so an instance starts out owned by a shared_ptr.
class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> create(std::string unitId, MobileAds& sdk = MobileAds::instance()) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(sdk, std::move(unitId)));
  }

 private:
  InterstitialAd(MobileAds& sdk, std::string unitId) : FullScreenAd(sdk, AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace zk
