/*
 * Simulates an ads SDK. Ad objects forward load, show and destroy here; the outcome is chosen from
 * the config and simulated chances, the ad's state changes, and an event is queued for its
 * handlers. Initialization and load results wait in timers_, while pump(), meant to be called
 * regularly, advances those timers, counts down the ad on screen and then runs the queued events.
 * The SDK holds ads only through weak references, so the game owns them and callbacks must check
 * that the ad still exists.
 */
#include "engine/platform/MobileAds.h"

#include <algorithm>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/platform/Ad.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/RewardedAd.h"

namespace zk {

namespace {

// Error codes follow the usual SDK split: the app's fault, the network's, or no ad to give.
constexpr int kInvalidRequest = 1;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
constexpr int kShowFailed = 4;

// Puts a space before each pair, giving " a=1 b=2", so the log line needs no separator and an
// empty map adds nothing.
std::string extrasText(const std::map<std::string, std::string>& extras) {
  std::ostringstream out;
  for (const auto& [k, v] : extras) out << ' ' << k << '=' << v;
  return out.str();
}

}  // namespace

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
  }
  return "unknown";
}

const char* requestTagName(RequestTag tag) {
  switch (tag) {
    case RequestTag::Unspecified: return "unspecified";
    case RequestTag::No: return "false";
    case RequestTag::Yes: return "true";
  }
  return "unknown";
}

// --- ad objects: thin forwards to the SDK, which owns all behaviour ---

void Ad::load(const AdRequest& request) { sdk_.requestLoad(*this, request); }
void Ad::destroy() { sdk_.requestDestroy(*this); }
void FullScreenAd::show() { sdk_.requestShow(*this); }

void BannerView::show() {
  hidden_ = false;
  // Recorded first so that the log shows the call ahead of any impression it causes. If the banner
  // is still loading, no impression follows until completeLoad() checks again.
  sdk_.record("call", "show", this, "");
  sdk_.bannerVisibilityChanged(*this);
}

void BannerView::hide() {
  hidden_ = true;
  sdk_.record("call", "hide", this, "");
}

// --- the SDK ---

MobileAds::MobileAds(AdsConfig config) { reset(std::move(config)); }

MobileAds& MobileAds::instance() {
  static MobileAds sdk;
  return sdk;
}

void MobileAds::reset(AdsConfig config) {
  // Pending timers and queued events go first, so nothing started before the reset can fire into
  // the new state. Ads the game still holds are not touched and keep their own state.
  timers_.clear();
  executor_.clear();
  initialized_ = initializing_ = false;
  initCallbacks_.clear();
  requestConfiguration_ = {};
  showing_.reset();
  overlay_ = {};
  banners_.clear();
  log_.clear();
  setConfig(std::move(config));
}

void MobileAds::setConfig(AdsConfig config) {
  config_ = std::move(config);
  // Reseeding and rebuilding the chances restarts the simulated outcomes, so the same config and
  // the same calls give the same results. This also happens after a successful applyOverride(),
  // whichever key it changed.
  rng_.seed(config_.seed);
  for (int i = 0; i < kAdFormatCount; ++i) {
    const AdFormatConfig& f = config_.formats[i];
    fill_[i] = SimulatedChance{f.fillRate, f.fillPattern};
    showFailure_[i] = SimulatedChance{f.showFailureRate, f.showFailurePattern};
  }
}

bool MobileAds::applyOverride(std::string_view keyValue, std::string* error) {
  // Works on a copy, so a refused override leaves the config and the random sequence as they were.
  AdsConfig next = config_;
  if (!next.applyOverride(keyValue, error)) return false;
  setConfig(std::move(next));
  return true;
}

void MobileAds::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  record("call", "initialize", nullptr, "");
  if (onComplete) initCallbacks_.push_back(std::move(onComplete));
  if (initialized_) {
    // Already up: answer this caller on the next pump, like the first time.
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    executor_.post([this, callbacks] {
      record("event", "initialized", nullptr, "");
      for (const auto& cb : callbacks) cb(InitializationStatus{true});
    });
    return;
  }
  // The callback was stored above, so a second caller during start-up is answered together with
  // the first by the timer already running.
  if (initializing_) return;
  initializing_ = true;
  timers_.schedule(config_.initLatency, [this] {
    initialized_ = true;
    initializing_ = false;
    auto callbacks = std::move(initCallbacks_);
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly before anyone
    // adds to it again.
    initCallbacks_.clear();
    executor_.post([this, callbacks] {
      spdlog::info("ads: SDK initialised");
      record("event", "initialized", nullptr, "");
      for (const auto& cb : callbacks) cb(InitializationStatus{true});
    });
  });
}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
  requestConfiguration_ = configuration;
  record("call", "setRequestConfiguration", nullptr,
         std::string("childDirected=") + requestTagName(configuration.tagForChildDirectedTreatment) +
             " underAgeOfConsent=" + requestTagName(configuration.tagForUnderAgeOfConsent));
}

void MobileAds::pump(float unscaledDt) {
  // Timers come first and runPending() last, so events queued by a timer or by the countdown reach
  // their handlers within the same pump.
  timers_.advance(unscaledDt);
  auto ad = showing_.lock();
  if (ad && ad->state_ == Ad::State::Showing) {
    // A negative time step counts as zero and can't lengthen the ad; the result also stops at
    // zero. With autoClose off the ad stays up after that, and the finished flag keeps
    // finishShowing() from running again.
    overlay_.secondsLeft = std::max(0.0f, overlay_.secondsLeft - std::max(0.0f, unscaledDt));
    if (overlay_.secondsLeft <= 0 && !overlay_.finished) finishShowing();
  } else if (overlay_.showing) {
    overlay_ = {};  // destroyed or dropped while on screen: the overlay goes with it
    showing_.reset();
  }
  executor_.runPending();
}

// Needs a live ad in showing_, which both callers ensure. The reward is queued only here, so an ad
// closed before its time is up earns none. It is also queued before the automatic close, so
// handlers hear of the reward first.
void MobileAds::finishShowing() {
  overlay_.finished = true;
  auto ad = showing_.lock();
  if (ad->format() == AdFormat::Rewarded) {
    const Reward reward{config_.rewardType, config_.rewardAmount};
    std::ostringstream detail;
    detail << reward.amount << ' ' << reward.type;
    deliver(*ad, "userEarnedReward", detail.str(), [reward](Ad& a) {
      static_cast<RewardedAd&>(a).onUserEarnedReward.raise(reward);
    });
  }
  if (config_.autoClose) closeShowingAd();
}

bool MobileAds::closeShowingAd() {
  auto ad = showing_.lock();
  if (!ad || ad->state_ != Ad::State::Showing) return false;
  // Must be read before overlay_ is cleared below, which would lose the finished flag.
  const bool early = !overlay_.finished;
  // A finished ad can't be shown again until another load succeeds, because requestShow() accepts
  // only the Loaded state.
  ad->state_ = Ad::State::Finished;
  showing_.reset();
  overlay_ = {};
  deliver(*ad, "closed", early ? "closed early" : "", [](Ad& a) { static_cast<FullScreenAd&>(a).onClosed.raise(); });
  return true;
}

void MobileAds::requestLoad(Ad& ad, const AdRequest& request) {
  if (ad.state_ == Ad::State::Destroyed) return warn(ad, "load on a destroyed ad ignored");
  if (ad.state_ == Ad::State::Showing) return warn(ad, "load while the ad is showing ignored");
  const int index = static_cast<int>(ad.format());
  const AdFormatConfig& f = config_.formats[index];
  record("request", "load", &ad, "", request.extras());

  // The outcome is settled now and only its delivery is delayed, so a later config change doesn't
  // alter this request. An empty unit id or offline mode is caught first and uses up no step of
  // the fill chance.
  std::optional<AdError> error;
  if (ad.unitId().empty()) error = AdError{kInvalidRequest, "Invalid request: the ad unit id is empty."};
  else if (config_.offline) error = AdError{kNetworkError, "Network error: the request could not be sent."};
  else if (!fill_[index].next(rng_)) error = AdError{kNoFill, "No fill: no ad to show for this request."};

  ad.state_ = Ad::State::Loading;
  // Ties the timer to this request. If load() is called twice in a row, the counter goes from 1 to
  // 2, and the first timer, still carrying 1, is ignored by completeLoad().
  const uint64_t generation = ++ad.loadGeneration_;
  if (ad.format() == AdFormat::Banner) static_cast<BannerView&>(ad).impressionSent_ = false;
  timers_.schedule(error ? f.failLatency : f.loadLatency,
           [this, weak = ad.weak_from_this(), generation, error] { completeLoad(weak, generation, error); });
}

void MobileAds::completeLoad(const std::weak_ptr<Ad>& weak, uint64_t generation, std::optional<AdError> error) {
  auto ad = weak.lock();
  if (!ad || ad->loadGeneration_ != generation || ad->state_ != Ad::State::Loading) return;
  if (error) {
    ad->state_ = Ad::State::Failed;
    deliver(*ad, "failedToLoad", error->message, [e = *error](Ad& a) { a.onFailedToLoad.raise(e); });
    return;
  }
  ad->state_ = Ad::State::Loaded;
  deliver(*ad, "loaded", "", [](Ad& a) { a.onLoaded.raise(); });
  if (ad->format() == AdFormat::Banner) {
    auto& banner = static_cast<BannerView&>(*ad);
    // Appended on each successful load, so later loads sit nearer the end, where banner() starts
    // looking.
    banners_.push_back(std::static_pointer_cast<BannerView>(ad));
    bannerVisibilityChanged(banner);
  }
}

void MobileAds::bannerVisibilityChanged(BannerView& banner) {
  // Reached from both a finished load and show(), so the flag limits the impression and its
  // payment to one per load. A banner hidden while loading gets them at its first show() after the
  // load.
  if (!banner.isVisible() || banner.impressionSent_) return;
  banner.impressionSent_ = true;
  const AdValue value{config_.currencyCode, config_.paidValueMicros};
  deliver(banner, "impression", "", [](Ad& a) { a.onImpression.raise(); });
  deliver(banner, "paid", "", [value](Ad& a) { a.onPaid.raise(value); });
}

void MobileAds::requestShow(FullScreenAd& ad) {
  record("call", "show", &ad, "");
  if (ad.state_ == Ad::State::Destroyed) return warn(ad, "show on a destroyed ad ignored");
  std::optional<AdError> error;
  auto current = showing_.lock();
  if (ad.state_ != Ad::State::Loaded) {
    error = AdError{kShowFailed, "The ad is not ready to be shown."};
  } else if (current && current->state_ == Ad::State::Showing) {
    // The ad stays Loaded here and can be shown later; only the simulated failure below spends it.
    error = AdError{kShowFailed, "Another full-screen ad is already showing."};
  } else if (showFailure_[static_cast<int>(ad.format())].next(rng_)) {
    ad.state_ = Ad::State::Failed;  // a shown ad is spent, even when showing it failed
    error = AdError{kShowFailed, "The ad failed to show."};
  }
  if (error) {
    deliver(ad, "failedToShow", error->message, [e = *error](Ad& a) { static_cast<FullScreenAd&>(a).onFailedToShow.raise(e); });
    return;
  }
  ad.state_ = Ad::State::Showing;
  showing_ = std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
  // A fresh overlay also drops the finished flag of the previous ad, without which this one would
  // never finish.
  overlay_ = AdOverlay{};
  overlay_.showing = true;
  overlay_.format = ad.format();
  overlay_.duration = overlay_.secondsLeft = config_.format(ad.format()).showDuration;
  const AdValue value{config_.currencyCode, config_.paidValueMicros};
  deliver(ad, "opened", "", [](Ad& a) { static_cast<FullScreenAd&>(a).onOpened.raise(); });
  deliver(ad, "impression", "", [](Ad& a) { a.onImpression.raise(); });
  deliver(ad, "paid", "", [value](Ad& a) { a.onPaid.raise(value); });
  // A zero duration finishes at once instead of waiting for a pump. It comes after the three
  // events above so that the reward and "closed" are queued behind them.
  if (overlay_.secondsLeft <= 0) finishShowing();
}

void MobileAds::requestDestroy(Ad& ad) {
  if (ad.state_ == Ad::State::Destroyed) return;
  record("call", "destroy", &ad, "");
  if (auto current = showing_.lock(); current.get() == &ad) {
    showing_.reset();
    overlay_ = {};
  }
  ad.state_ = Ad::State::Destroyed;
  // Makes any load timer still pending stale. Events already queued are dropped by deliver(),
  // which checks for the Destroyed state.
  ++ad.loadGeneration_;
}

AdOverlay MobileAds::overlay() const {
  auto ad = showing_.lock();
  // The ad itself is checked because overlay_ may still describe one the game has dropped since
  // the last pump.
  if (!ad || ad->state_ != Ad::State::Showing) return {};
  return overlay_;
}

BannerDisplay MobileAds::banner() const {
  // Searches backwards, so of several visible banners the most recently loaded one is reported.
  // Expired, hidden and unloaded ones are passed over.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    if (auto b = it->lock(); b && b->isVisible()) return {true, b->size(), b->position()};
  }
  return {};
}

void MobileAds::deliver(Ad& ad, std::string name, std::string detail, std::function<void(Ad&)> raise) {
  // The handler runs later from the queue, so the ad is held weakly and looked up again then. The
  // log entry is made at that point too, so it carries the delivery time and leaves out dropped
  // events.
  executor_.post([this, weak = ad.weak_from_this(), name = std::move(name), detail = std::move(detail),
                  raise = std::move(raise)] {
    auto a = weak.lock();
    if (!a || a->state_ == Ad::State::Destroyed) {
      spdlog::debug("ads: {} event dropped: the ad is gone", name);
      return;
    }
    record("event", name, a.get(), detail);
    raise(*a);  // `a` keeps the ad alive even if a handler drops the game's last reference
  });
}

void MobileAds::record(std::string kind, std::string name, const Ad* ad, std::string detail,
                       const std::map<std::string, std::string>& extras) {
  // Keeps a copy of the request configuration in force at this moment, so later changes don't
  // alter old entries. Format and unit id stay empty for calls on the SDK itself.
  AdLogEntry e{timers_.now(), std::move(kind), std::move(name), std::nullopt, "", std::move(detail), extras,
               requestConfiguration_};
  if (ad) {
    e.format = ad->format();
    e.unitId = ad->unitId();
  }
  // Unit ids identify the publisher's account: debug level only.
  spdlog::debug("ads: {} {} {} unit='{}' {}{}", e.kind, e.format ? adFormatName(*e.format) : "sdk", e.name,
                e.unitId, e.detail, extrasText(e.extras));
  log_.push_back(std::move(e));
  // The record serves tests and short debugging runs; a long session must not grow it forever.
  constexpr std::size_t kMaxLog = 10000;
  // Drops the oldest half in one go instead of one entry per call: at 10001 entries, 5000 are
  // erased and 5001 remain.
  if (log_.size() > kMaxLog) log_.erase(log_.begin(), log_.begin() + kMaxLog / 2);
}

void MobileAds::warn(const Ad& ad, std::string what) {
  spdlog::warn("ads: {} {}", adFormatName(ad.format()), what);
  record("warning", what, &ad, "");
}

// The kind must match exactly, while an empty name accepts every entry of that kind. The result is
// a copy in the order recorded.
std::vector<AdLogEntry> MobileAds::logEntries(std::string_view kind, std::string_view name) const {
  std::vector<AdLogEntry> out;
  for (const auto& e : log_)
    if (e.kind == kind && (name.empty() || e.name == name)) out.push_back(e);
  return out;
}

}  // namespace zk
