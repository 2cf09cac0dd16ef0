// Settings of the store and network services, read from assets/config/services.json: the
// connectivity probe, the operating-system fragments on which ads never run, and the
// simulated review service. (The menu links live in links.json.)
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zk {

struct ReviewConfig {
  float requestLatency = 0.3f;
  float launchLatency = 0.5f;
  double requestFailureRate = 0;
  std::string requestFailurePattern;   // '1' = this request fails
  double launchFailureRate = 0;
  std::string launchFailurePattern;
  int dialogQuota = 1;                 // launches per run that show the dialog; later ones show nothing
  float dialogAutoDismissSeconds = 0;  // 0: the dialog waits for the player
  uint32_t seed = 1;
};

struct ServicesConfig {
  std::string probeUrl;
  float probeTimeoutSeconds = 1.0f;
  std::vector<std::string> adExcludedOsFragments;
  ReviewConfig review;

  // Throws ConfigError naming the key for unknown keys, wrong types and values out of range.
  static ServicesConfig fromJson(const nlohmann::json& doc);
  static ServicesConfig loadFile(const std::filesystem::path& file);
  nlohmann::json toJson() const;
  // "connectivityProbe.timeoutSeconds=2", "review.dialogQuota=0", ...
  bool applyOverride(std::string_view keyValue, std::string* error = nullptr);
};

}  // namespace zk
