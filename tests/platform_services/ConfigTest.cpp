// The shipped ads and services config files, strict reading of bad files, and the
// key=value overrides given on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/AdsConfig.h"
#include "engine/platform/ConfigOverride.h"
#include "engine/platform/ServicesConfig.h"

namespace zk {
namespace {

// Checks that config text either becomes a filled AdsConfig or ServicesConfig, or is turned down
// with a message that points at the mistake. One test reads the shipped files, one writes
// malformed files to a temporary directory and loads them, and one edits configs in memory.
// Loaders report failure by throwing ConfigError, while applyOverride returns false and can fill
// an error string. The override test works on one config from top to bottom, so each step sees the
// values left by the steps before it.
const std::filesystem::path kConfigDir = std::filesystem::path(ZK_SOURCE_ASSETS) / "config";

TEST(PlatformConfig, ShippedFilesLoadWithEveryUnitId) {
  const AdsConfig ads = AdsConfig::loadFile(kConfigDir / "ads.json");
  for (const auto& f : ads.formats) EXPECT_FALSE(f.unitId.empty());
  EXPECT_EQ(ads.format(AdFormat::Banner).fillRate, 0.95);       // its own key wins
  EXPECT_EQ(ads.format(AdFormat::Interstitial).fillRate, 0.9);  // from the defaults
  EXPECT_EQ(ads.format(AdFormat::Rewarded).showDuration, 15.0f);

  const ServicesConfig services = ServicesConfig::loadFile(kConfigDir / "services.json");
  EXPECT_EQ(services.probeUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(services.probeTimeoutSeconds, 1.0f);
  EXPECT_FALSE(services.adExcludedOsFragments.empty());
}

TEST(PlatformConfig, BadFilesNameTheFileAndTheKey) {
  const auto dir = std::filesystem::temp_directory_path() / "zk_platform_config_test";
  std::filesystem::create_directories(dir);
  // The ads flag picks both the loader and the file name; mentions is a fragment the error text
  // must contain, mostly the dotted path of the offending key.
  struct Case {
    bool ads;
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {true, R"({"rewarded": {"fillrate": 1}})", "rewarded.fillrate: unknown key"},
      {true, R"({"banner": {"fillRate": 1.5}})", "banner.fillRate"},
      {true, R"({"interstitial": {"unitId": 7}})", "interstitial.unitId: expected a string"},
      {true, R"({"appOpen": {"fillPattern": "1x0"}})", "appOpen.fillPattern"},
      {true, R"({"banner": )", "parse error"},
      {false, R"({"connectivityProbe": {"url": "ftp://x", "timeoutSeconds": 1}})", "connectivityProbe.url"},
      {false, R"({"adExcludedOsFragments": ["API-19", ""]})", "adExcludedOsFragments[1]"},
      {false, R"({"review": {"dialogQuota": -1}})", "review.dialogQuota"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = dir / (c.ads ? "ads.json" : "services.json");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(file) << c.text;
    try {
      if (c.ads) AdsConfig::loadFile(file);
      else ServicesConfig::loadFile(file);
      // Reached only when the loader returned normally, so a silently accepted bad file fails here
      // instead of passing unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ConfigError& e) {
      const std::string what = e.what();
      // rfind with position 0 can match only at the start, so the message has to begin with the
      // full file path, not just contain it.
      EXPECT_EQ(what.rfind(file.string(), 0), 0u) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(PlatformConfig, OverridesChangeOneValueOrFailLeavingTheConfigAlone) {
  AdsConfig ads;
  ads.format(AdFormat::Rewarded).unitId = "r";
  EXPECT_TRUE(ads.applyOverride("rewarded.fillRate=0.25"));
  EXPECT_EQ(ads.format(AdFormat::Rewarded).fillRate, 0.25);
  EXPECT_TRUE(ads.applyOverride("defaults.loadLatency=0"));
  // A defaults key changes the formats that already exist, not just ones loaded later.
  for (const auto& f : ads.formats) EXPECT_EQ(f.loadLatency, 0.0f);
  EXPECT_TRUE(ads.applyOverride("autoClose=true"));
  EXPECT_TRUE(ads.autoClose);
  EXPECT_TRUE(ads.applyOverride("banner.unitId=release/banner=1"));  // only the first '=' splits
  EXPECT_EQ(ads.format(AdFormat::Banner).unitId, "release/banner=1");
  EXPECT_TRUE(ads.applyOverride("paidEvent.valueMicros=2500"));
  EXPECT_EQ(ads.paidValueMicros, 2500);

  // Taken after the successful overrides, so a rejected one that had already written part of its
  // value would show up as a difference in the JSON.
  const std::string before = ads.toJson().dump();
  // The list mixes out-of-range numbers, text that is no number, a fraction and a huge value for
  // the integer micros, misspelled or incomplete keys, a missing '=' and an empty key.
  for (const char* bad : {"rewarded.fillRate=2", "rewarded.fillRate=lots", "rewarded.fillrate=1",
                          "autoClose=maybe", "paidEvent.valueMicros=2.5", "defaults.unitId=x", "rewarded=1",
                          "paidEvent.valueMicros=1e30", "paidEvent.valueMicros=nan", "rewarded.fillRate=inf",
                          "noEquals", "=1"}) {
    std::string error;
    EXPECT_FALSE(ads.applyOverride(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(ads.toJson().dump(), before) << bad;
  }

  ServicesConfig services = ServicesConfig::loadFile(kConfigDir / "services.json");
  EXPECT_TRUE(services.applyOverride("connectivityProbe.url=http://127.0.0.1:8080/"));
  EXPECT_TRUE(services.applyOverride("connectivityProbe.timeoutSeconds=2"));
  EXPECT_TRUE(services.applyOverride("adExcludedOsFragments=Linux,API-21"));
  // The pattern is kept as text: 10 must come back as the string "10", not as a number.
  EXPECT_TRUE(services.applyOverride("review.requestFailurePattern=10"));
  EXPECT_EQ(services.probeUrl, "http://127.0.0.1:8080/");
  EXPECT_EQ(services.probeTimeoutSeconds, 2.0f);
  EXPECT_EQ(services.adExcludedOsFragments, (std::vector<std::string>{"Linux", "API-21"}));
  EXPECT_EQ(services.review.requestFailurePattern, "10");
  // Refused, and the final check shows that the loopback address set above is still in place.
  EXPECT_FALSE(services.applyOverride("connectivityProbe.url=javascript:alert(1)"));
  EXPECT_FALSE(services.applyOverride("review.dialogquota=0"));
  EXPECT_EQ(services.probeUrl, "http://127.0.0.1:8080/");
}

}  // namespace
}  // namespace zk
