// Settings of the simulated ads network, read from assets/config/ads.json: the ad unit ids
// per format (never written in code) and, per format, how often loads fill, how long they
// take, how often a show fails and how long a full-screen ad stays up.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AdTypes.h"

namespace zk {

struct AdFormatConfig {
  std::string unitId;
  double fillRate = 1.0;
  std::string fillPattern;          // "" = use fillRate; else '1' fill / '0' no fill in turn
  float loadLatency = 1.0f;         // seconds until a filled load reports loaded
  float failLatency = 0.5f;         // seconds until an unfilled load reports the failure
  double showFailureRate = 0.0;
  std::string showFailurePattern;   // '1' = this show fails
  float showDuration = 5.0f;        // seconds a full-screen ad runs before it can finish
};

struct AdsConfig {
  std::array<AdFormatConfig, kAdFormatCount> formats;
  float initLatency = 0.3f;
  bool autoClose = false;   // close full-screen ads when they finish (headless runs, demos)
  bool offline = false;     // every load fails with a network error
  uint32_t seed = 1;
  std::string currencyCode = "USD";
  int64_t paidValueMicros = 1000;
  std::string rewardType = "coins";
  double rewardAmount = 10;

  AdFormatConfig& format(AdFormat f) { return formats[static_cast<int>(f)]; }
  const AdFormatConfig& format(AdFormat f) const { return formats[static_cast<int>(f)]; }

  // Throws ConfigError naming the key for unknown keys, wrong types and values out of range.
  static AdsConfig fromJson(const nlohmann::json& doc);
  static AdsConfig loadFile(const std::filesystem::path& file);
  nlohmann::json toJson() const;

  // "rewarded.fillRate=0", "defaults.loadLatency=0" (every format), "autoClose=true", ...
  // On error the config is left as it was and the reason is written to *error.
  bool applyOverride(std::string_view keyValue, std::string* error = nullptr);
};

}  // namespace zk
