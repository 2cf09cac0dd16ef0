// Small value types shared by the simulated ads SDK: formats, errors, paid values, rewards,
// banner size and position, request configuration and the per-load request.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zk {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };
inline constexpr int kAdFormatCount = 4;
const char* adFormatName(AdFormat format);  // "banner", "interstitial", "rewarded", "appOpen"

struct AdError {
  int code = 0;
  std::string message;
};

// What an impression earned, as the paid event reports it.
struct AdValue {
  std::string currencyCode;
  int64_t valueMicros = 0;
};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

struct AdSize {
  int width = 320;   // 0 means "the full width of the screen"
  int height = 50;
  bool adaptive = false;
  static AdSize banner() { return {320, 50, false}; }
  // Full-width banner whose height the SDK picks for the screen.
  static AdSize smartBanner() { return {0, 50, true}; }
};

// A tag the app may set for privacy rules; unspecified leaves the choice to the network.
enum class RequestTag { Unspecified, No, Yes };
const char* requestTagName(RequestTag tag);

struct RequestConfiguration {
  RequestTag tagForChildDirectedTreatment = RequestTag::Unspecified;
  RequestTag tagForUnderAgeOfConsent = RequestTag::Unspecified;
};

// One load request. Extras are network-specific key/value strings ("npa" = "1" asks for
// non-personalised ads, "rdp" = "1" for restricted data processing).
class AdRequest {
 public:
  AdRequest& addExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
  }
  const std::map<std::string, std::string>& extras() const { return extras_; }

 private:
  std::map<std::string, std::string> extras_;
};

struct InitializationStatus {
  bool complete = false;
};

}  // namespace zk
