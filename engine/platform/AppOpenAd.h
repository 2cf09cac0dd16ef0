// A full-screen ad shown when the app comes to the front, for one screen orientation.
#pragma once

#include "engine/platform/Ad.h"
#include "engine/platform/MobileAds.h"

namespace zk {

class AppOpenAd : public FullScreenAd {
 public:
  static std::shared_ptr<AppOpenAd> create(std::string unitId, ScreenOrientation orientation,
                                           MobileAds& sdk = MobileAds::instance()) {
    return std::shared_ptr<AppOpenAd>(new AppOpenAd(sdk, std::move(unitId), orientation));
  }

  ScreenOrientation orientation() const { return orientation_; }

 private:
  AppOpenAd(MobileAds& sdk, std::string unitId, ScreenOrientation o)
      : FullScreenAd(sdk, AdFormat::AppOpen, std::move(unitId)), orientation_(o) {}
  ScreenOrientation orientation_;
};

}  // namespace zk
