// AdCalls: how the restaurant asks for an advertisement. The controller and the shop call
// the two operations and go on at once; whatever shows the ad (the ad manager, once it is
// in the scene) installs itself here. Until then the default does nothing, so every
// reward is granted and every path works without ads.
#pragma once

namespace zk {

class AdCalls {
 public:
  virtual ~AdCalls() = default;
  virtual void ShowRewardedAd() {}
  virtual void ShowInterstitialAd() {}

  // The installed implementation, or the one that does nothing.
  static AdCalls& current();
  // Installs an implementation (nullptr: back to nothing). The caller keeps ownership and
  // uninstalls it before it goes away.
  static void install(AdCalls* calls);
  static bool isInstalled(const AdCalls* calls) { return installed_ == calls; }

 private:
  static inline AdCalls* installed_ = nullptr;
};

}  // namespace zk
