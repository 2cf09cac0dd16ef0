// The simulated mobile ads SDK. It has the shape of a real one (initialise with a completion
// callback, request configuration, ad objects that load, show and raise events) over a
// simulated network whose fill, latency and failures come from AdsConfig. Nothing happens
// on its own: pump() advances the SDK once per frame by unscaled time (ads pause the game's
// time scale), and every event and completion is delivered from pump() through the main-loop
// executor, never from the call that caused it.
//
// What is on screen (the full-screen overlay with its countdown, the banner strip) is exposed
// for the UI, which draws it and calls closeShowingAd() from its close button.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdTypes.h"
#include "engine/platform/AdsConfig.h"
#include "engine/platform/MainLoopExecutor.h"
#include "engine/platform/SimulatedChance.h"
#include "engine/platform/SimulatedTimers.h"

namespace zk {

class Ad;
class BannerView;
class FullScreenAd;

// The full-screen ad on screen, if any.
struct AdOverlay {
  bool showing = false;
  AdFormat format = AdFormat::Interstitial;
  float duration = 0;
  float secondsLeft = 0;
  bool finished = false;        // ran to the end (a rewarded ad has granted its reward)
  std::string label = "Advertisement";
};

struct BannerDisplay {
  bool visible = false;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
};

// One line of the in-memory record that tests read. kind: "call" (an SDK call by the game),
// "request" (a load sent to the network, with its extras and the request configuration),
// "event" (delivered to handlers), "warning" (a misuse the SDK ignored).
struct AdLogEntry {
  double time = 0;
  std::string kind;
  std::string name;
  std::optional<AdFormat> format;
  std::string unitId;
  std::string detail;
  std::map<std::string, std::string> extras;
  RequestConfiguration configuration;
};

class MobileAds {
 public:
  explicit MobileAds(AdsConfig config = {});
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // The process-wide SDK that ads use by default.
  static MobileAds& instance();

  void initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool isInitialized() const { return initialized_; }

  void setRequestConfiguration(const RequestConfiguration& configuration);
  const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

  MainLoopExecutor& executor() { return executor_; }

  // Once per frame, with the frame's unscaled duration.
  void pump(float unscaledDt);
  double now() const { return timers_.now(); }

  AdOverlay overlay() const;
  BannerDisplay banner() const;
  // The overlay's close button. Returns false if no full-screen ad is showing.
  bool closeShowingAd();

  const AdsConfig& config() const { return config_; }
  // Takes effect for the next load or show; also restarts fill and failure patterns.
  void setConfig(AdsConfig config);
  bool applyOverride(std::string_view keyValue, std::string* error = nullptr);
  // Forgets all SDK state (tests and a fresh start); events still pending are dropped.
  void reset(AdsConfig config);

  const std::vector<AdLogEntry>& log() const { return log_; }
  std::vector<AdLogEntry> logEntries(std::string_view kind, std::string_view name = {}) const;
  void clearLog() { log_.clear(); }

 private:
  friend class Ad;
  friend class FullScreenAd;
  friend class BannerView;

  void requestLoad(Ad& ad, const AdRequest& request);
  void requestShow(FullScreenAd& ad);
  void requestDestroy(Ad& ad);
  void bannerVisibilityChanged(BannerView& banner);

  void completeLoad(const std::weak_ptr<Ad>& weak, uint64_t generation, std::optional<AdError> error);
  void finishShowing();
  // Queues an event for the ad; it is dropped if the ad is destroyed before delivery.
  void deliver(Ad& ad, std::string name, std::string detail, std::function<void(Ad&)> raise);
  void record(std::string kind, std::string name, const Ad* ad, std::string detail,
              const std::map<std::string, std::string>& extras = {});
  void warn(const Ad& ad, std::string what);

  AdsConfig config_;
  std::mt19937 rng_;
  std::array<SimulatedChance, kAdFormatCount> fill_;
  std::array<SimulatedChance, kAdFormatCount> showFailure_;
  MainLoopExecutor executor_;
  SimulatedTimers timers_;

  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void(const InitializationStatus&)>> initCallbacks_;
  RequestConfiguration requestConfiguration_;

  std::weak_ptr<FullScreenAd> showing_;
  AdOverlay overlay_;
  std::vector<std::weak_ptr<BannerView>> banners_;

  std::vector<AdLogEntry> log_;
};

}  // namespace zk
