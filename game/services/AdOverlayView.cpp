/*
 * Copies the SDK's ad state to the screen by polling it in update, so no ad events are handled
 * here. One view is registered in current; a later copy marks itself duplicate, asks to be
 * destroyed and stays idle until then. The layout code reaches the registered view through the
 * inset callback set in awake, which reads the banner state afresh at each call.
 */
#include "game/services/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/MobileAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace zk {

namespace {

const bool kStatics = [] {
  StaticsRegistry::instance().add(
      "AdOverlayView", [] { return Json(AdOverlayView::current != nullptr); },
      [] { AdOverlayView::current = nullptr; });
  return true;
}();

// Rounds up, so 4.2 seconds left reads as 5 and the count shows 0 only when no time is left.
std::string countdown(const zk::AdOverlay& o) {
  const int seconds = static_cast<int>(std::ceil(o.secondsLeft));
  if (o.format == AdFormat::Rewarded)
    return o.finished ? "Reward earned" : "Reward in " + std::to_string(seconds);
  return o.finished ? "" : "Ad ends in " + std::to_string(seconds);
}

}  // namespace

void AdOverlayView::awake() {
  if (current && current != this && !current->isDestroyed()) {
    duplicate_ = true;
    scene().destroy(gameObject());
    return;
  }
  // The inset callback looks current up on each call instead of holding this, so it gives zero
  // insets once the view is gone.
  current = this;
  // The game's canvases keep clear of the banner this screen shows.
  Screen::setAdInsets([](Vec2 screen) { return current ? current->bannerInsets(screen) : Vec4(0.0f); });
}

Vec4 AdOverlayView::bannerInsets(Vec2 screen) const {
  const BannerDisplay banner = MobileAds::instance().banner();
  if (!bannerStrip || !banner.visible) return Vec4(0.0f);
  const Canvas* canvas = gameObject().getComponent<Canvas>();
  // The banner's height is in canvas units; the scale factor turns it into pixels, so 50 units at
  // a factor of 2 take 100 pixels.
  const float h = static_cast<float>(banner.size.height) * (canvas ? canvas->scaleFactor(Screen::safeArea(screen).size()) : 1.0f);
  return banner.position == AdPosition::Top ? Vec4(0, 0, 0, h) : Vec4(0, h, 0, 0);
}

void AdOverlayView::start() {
  if (!duplicate_) SceneManager::instance().dontDestroyOnLoad(gameObject());
}

void AdOverlayView::onDestroy() {
  // A duplicate being destroyed must not unregister the view that stays.
  if (current == this) current = nullptr;
}

void AdOverlayView::update() {
  if (duplicate_) return;
  const zk::AdOverlay shown = MobileAds::instance().overlay();
  if (fullScreenPanel && fullScreenPanel->activeSelf() != shown.showing) fullScreenPanel->setActive(shown.showing);
  if (shown.showing) {
    if (titleText) titleText->text = shown.label;
    if (countdownText) countdownText->text = countdown(shown);
  }
  showBanner();
}

void AdOverlayView::showBanner() {
  if (!bannerStrip) return;
  const BannerDisplay banner = MobileAds::instance().banner();
  if (bannerStrip->activeSelf() != banner.visible) bannerStrip->setActive(banner.visible);
  if (!banner.visible) return;
  if (UIRect* r = bannerStrip->getComponent<UIRect>()) {
    const float y = banner.position == AdPosition::Top ? 1.0f : 0.0f;
    // A banner width of 0 means full width: the anchors span 0 to 1 and the zero sizeDelta adds
    // nothing. Any other width is centred on 0.5. Using y for the pivot too keeps the strip inside
    // its edge.
    r->anchorMin = {banner.size.width == 0 ? 0.0f : 0.5f, y};
    r->anchorMax = {banner.size.width == 0 ? 1.0f : 0.5f, y};
    r->pivot = {0.5f, y};
    r->sizeDelta = {static_cast<float>(banner.size.width), static_cast<float>(banner.size.height)};
    r->anchoredPosition = {0, 0};
  }
}

void AdOverlayView::Close() { MobileAds::instance().closeShowingAd(); }

}  // namespace zk

using zk::AdOverlayView;

ZK_REGISTER_COMPONENT(AdOverlayView) {
  schema.ref("fullScreenPanel", &AdOverlayView::fullScreenPanel)
      .ref("titleText", &AdOverlayView::titleText)
      .ref("countdownText", &AdOverlayView::countdownText)
      .ref("closeButton", &AdOverlayView::closeButton)
      .ref("bannerStrip", &AdOverlayView::bannerStrip)
      .handler("Close", &AdOverlayView::Close);
}
