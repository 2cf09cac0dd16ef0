// Settings of the store and network services, read from assets/config/services.json: the
// connectivity probe, the operating-system fragments on which ads never run, the menu
// links, and the simulated review service.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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
  std::map<std::string, std::string> links;  // privacyPolicy, termsOfUse, makerStorePage, gameStorePage
  ReviewConfig review;

  // Throws ConfigError naming the key for unknown keys, wrong types and values out of range.
  static ServicesConfig fromJson(const nlohmann::json& doc);
  static ServicesConfig loadFile(const std::filesystem::path& file);
  nlohmann::json toJson() const;
  // "connectivityProbe.timeoutSeconds=2", "links.privacyPolicy=https://...", ...
  bool applyOverride(std::string_view keyValue, std::string* error = nullptr);
};

}  // namespace zk
