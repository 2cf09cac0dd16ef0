// A banner strip. It appears once loaded unless hidden; hide() and show() only change
// whether it is drawn, and the banner stays loaded until destroyed.
#pragma once

#include "engine/platform/Ad.h"
#include "engine/platform/MobileAds.h"

namespace zk {

class BannerView : public Ad {
 public:
  static std::shared_ptr<BannerView> create(std::string unitId, AdSize size, AdPosition position,
                                            MobileAds& sdk = MobileAds::instance()) {
    return std::shared_ptr<BannerView>(new BannerView(sdk, std::move(unitId), size, position));
  }

  void show();
  void hide();
  bool isHidden() const { return hidden_; }
  bool isVisible() const { return isLoaded() && !hidden_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  friend class MobileAds;
  BannerView(MobileAds& sdk, std::string unitId, AdSize size, AdPosition position)
      : Ad(sdk, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
  bool impressionSent_ = false;
};

}  // namespace zk
