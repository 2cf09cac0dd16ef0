/*
 * Converts the simulated ads settings between JSON and AdsConfig, and lets single values be
 * overridden by a "key=value" string. fromJson starts from the struct's built-in values, lays the
 * shared "defaults" over every format, then reads the remaining keys, throwing ConfigError at the
 * first one it does not know. toJson writes the same key names back, with each format spelled out
 * in full and no "defaults" section. applyOverride works on such a document and gives "defaults."
 * keys a meaning of their own.
 */
#include "engine/platform/AdsConfig.h"

#include <nlohmann/json.hpp>

#include "engine/platform/ConfigOverride.h"

namespace zk {

using nlohmann::json;

namespace {

// Upper limit for every latency and duration read here, in seconds.
constexpr double kMaxSeconds = 3600.0;
// Reading, writing and overriding all loop over this list, so a new format must be added here too.
// If only kAdFormatCount grew, the empty slot would be value 0, a second Banner.
constexpr std::array<AdFormat, kAdFormatCount> kFormats = {
    AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

// Changes only the fields whose keys are present, which lets a format's section be laid over the
// defaults. With allowUnit false, "unitId" matches no branch and ends in the unknown key error.
void readFormat(const json& obj, const std::string& path, AdFormatConfig& out, bool allowUnit) {
  if (!obj.is_object()) throw ConfigError(path + ": expected an object");
  for (const auto& [key, v] : obj.items()) {
    const std::string at = path + "." + key;
    if (key == "unitId" && allowUnit) out.unitId = config::readString(v, at);
    else if (key == "fillRate") out.fillRate = config::readNumber(v, at, 0, 1);
    else if (key == "fillPattern") out.fillPattern = config::readPattern(v, at);
    else if (key == "loadLatency") out.loadLatency = float(config::readNumber(v, at, 0, kMaxSeconds));
    else if (key == "failLatency") out.failLatency = float(config::readNumber(v, at, 0, kMaxSeconds));
    else if (key == "showFailureRate") out.showFailureRate = config::readNumber(v, at, 0, 1);
    else if (key == "showFailurePattern") out.showFailurePattern = config::readPattern(v, at);
    else if (key == "showDuration") out.showDuration = float(config::readNumber(v, at, 0, kMaxSeconds));
    else throw ConfigError(at + ": unknown key");
  }
}

// Calls readKey with the key, its value and the dotted path used in error messages, such as
// "reward.amount". Rejecting unknown keys is left to readKey.
void readSection(const json& obj, const std::string& path, auto&& readKey) {
  if (!obj.is_object()) throw ConfigError(path + ": expected an object");
  for (const auto& [key, v] : obj.items()) readKey(key, v, path + "." + key);
}

json formatJson(const AdFormatConfig& f) {
  return {{"unitId", f.unitId},
          {"fillRate", f.fillRate},
          {"fillPattern", f.fillPattern},
          {"loadLatency", double(f.loadLatency)},
          {"failLatency", double(f.failLatency)},
          {"showFailureRate", f.showFailureRate},
          {"showFailurePattern", f.showFailurePattern},
          {"showDuration", double(f.showDuration)}};
}

}  // namespace

AdsConfig AdsConfig::fromJson(const json& doc) {
  if (!doc.is_object()) throw ConfigError("ads: expected an object at the top");
  AdsConfig c;
  // Defaults first, whatever their place in the file, so a format's own keys win.
  if (doc.contains("defaults"))
    for (auto& f : c.formats) readFormat(doc["defaults"], "defaults", f, false);
  // Example: with defaults.fillRate 0.5 and rewarded.fillRate 1, the step above gives all formats
  // 0.5, then this loop raises rewarded to 1 and leaves the others.
  for (const auto& [key, v] : doc.items()) {
    bool isFormat = false;
    for (AdFormat f : kFormats) {
      if (key == adFormatName(f)) {
        readFormat(v, key, c.format(f), true);
        isFormat = true;
      }
    }
    // "defaults" was applied before the loop; without this skip it would be reported as an unknown
    // key.
    if (isFormat || key == "defaults") continue;
    if (key == "initLatency") c.initLatency = float(config::readNumber(v, key, 0, kMaxSeconds));
    else if (key == "autoClose") c.autoClose = config::readBool(v, key);
    else if (key == "offline") c.offline = config::readBool(v, key);
    else if (key == "seed") c.seed = uint32_t(config::readNumber(v, key, 0, 4294967295.0));
    else if (key == "paidEvent") {
      readSection(v, key, [&](const std::string& k, const json& x, const std::string& at) {
        if (k == "currencyCode") c.currencyCode = config::readString(x, at);
        else if (k == "valueMicros") c.paidValueMicros = int64_t(config::readNumber(x, at, 0, 1e12));
        else throw ConfigError(at + ": unknown key");
      });
    } else if (key == "reward") {
      readSection(v, key, [&](const std::string& k, const json& x, const std::string& at) {
        if (k == "type") c.rewardType = config::readString(x, at);
        else if (k == "amount") c.rewardAmount = config::readNumber(x, at, 0, 1e9);
        else throw ConfigError(at + ": unknown key");
      });
    } else {
      throw ConfigError(key + ": unknown key");
    }
  }
  return c;
}

AdsConfig AdsConfig::loadFile(const std::filesystem::path& file) { return config::loadFile<AdsConfig>(file); }

json AdsConfig::toJson() const {
  json doc = {{"initLatency", double(initLatency)},
              {"autoClose", autoClose},
              {"offline", offline},
              {"seed", seed},
              {"paidEvent", {{"currencyCode", currencyCode}, {"valueMicros", paidValueMicros}}},
              {"reward", {{"type", rewardType}, {"amount", rewardAmount}}}};
  // These names must stay the ones fromJson compares against, or the output could not be read
  // back.
  for (AdFormat f : kFormats) doc[adFormatName(f)] = formatJson(format(f));
  return doc;
}

bool AdsConfig::applyOverride(std::string_view keyValue, std::string* error) {
  return config::applyOverride(*this, keyValue, error,
                               [](json& doc, const std::string& key, const std::string& value, std::string* err) {
    // toJson gives each format all its fields, and a format's own keys beat "defaults" in
    // fromJson, so a "defaults" entry added to that document would have no effect. The value is
    // therefore written into each format: "defaults.loadLatency" sets "banner.loadLatency",
    // "interstitial.loadLatency" and so on.
    if (key.rfind("defaults.", 0) != 0) return config::setByPath(doc, key, value, err);
    // 9 is the length of "defaults.".
    const std::string field = key.substr(9);
    // Unit ids differ per format by nature; a shared one is a mistake.
    if (field == "unitId") {
      if (err) *err = "unknown key '" + key + "'";
      return false;
    }
    for (AdFormat f : kFormats)
      if (!config::setByPath(doc, std::string(adFormatName(f)) + "." + field, value, err)) return false;
    return true;
  });
}

}  // namespace zk
