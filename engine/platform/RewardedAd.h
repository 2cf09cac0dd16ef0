// A full-screen ad that earns the player a reward when watched to the end; closing it early
// earns nothing.
#pragma once

#include "engine/platform/Ad.h"
#include "engine/platform/MobileAds.h"

namespace zk {

class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> create(std::string unitId, MobileAds& sdk = MobileAds::instance()) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(sdk, std::move(unitId)));
  }

  AdEvent<const Reward&> onUserEarnedReward;

 private:
  RewardedAd(MobileAds& sdk, std::string unitId) : FullScreenAd(sdk, AdFormat::Rewarded, std::move(unitId)) {}
};

}  // namespace zk
