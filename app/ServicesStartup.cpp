// Store and network services at start-up: the simulated ads network and the review service
// take their settings from assets/config (ads.json, services.json, with --set overrides).
// Headless runs and autopilot demos close full-screen ads by themselves when they finish,
// since nobody is there to press the close button.
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/core/Config.h"
#include "engine/platform/AdsConfig.h"
#include "engine/platform/ConfigOverride.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/ServicesConfig.h"

namespace zk {
namespace {

AdsConfig adsConfig(const AppOptions& o) {
  AdsConfig ads;
  const nlohmann::json& doc = Config::instance().at("ads");
  try {
    if (!doc.is_null()) ads = AdsConfig::fromJson(doc);
  } catch (const ConfigError& e) {
    // With no unit ids every load fails at once: the game runs on without ads.
    spdlog::error("ads configuration: {}; running without ads", e.what());
    ads = AdsConfig{};
  }
  if (o.headless || o.autoplay) ads.autoClose = true;
  return ads;
}

const bool kRegistered = [] {
  AppHooks::instance().onStart(30, [](const AppOptions& o) {
    MobileAds::instance().reset(adsConfig(o));
    const nlohmann::json& doc = Config::instance().at("services");
    try {
      if (!doc.is_null()) ReviewService::instance().reset(ServicesConfig::fromJson(doc).review);
    } catch (const ConfigError& e) {
      spdlog::error("services configuration: {}", e.what());
    }
  });
  return true;
}();

}  // namespace
}  // namespace zk
