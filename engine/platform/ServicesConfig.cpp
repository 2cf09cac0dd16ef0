/*
 * Turns the services JSON into a ServicesConfig and back. fromJson walks the top-level keys and
 * gives each nested object a walk of its own, both through forEachKey, which builds the dotted
 * paths used in error messages. An absent key leaves its field's default in place, so an empty
 * object gives the defaults. The result grows in a local, so a throw part way hands the caller no
 * half-read config. toJson writes the key names fromJson accepts, so a field added to one belongs
 * in the other too.
 */
#include "engine/platform/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include "engine/platform/ConfigOverride.h"

namespace zk {

using nlohmann::json;

namespace {

// Hands readKey the key, its value and the dotted path: path "review" and key "seed" give
// "review.seed". The object check comes first because items() would also walk an array, with the
// indices as keys.
void forEachKey(const json& obj, const std::string& path, auto&& readKey) {
  if (!obj.is_object()) throw ConfigError(path + ": expected an object");
  for (const auto& [key, v] : obj.items()) readKey(key, v, path + "." + key);
}

[[noreturn]] void unknown(const std::string& at) { throw ConfigError(at + ": unknown key"); }

void readReview(const json& obj, ReviewConfig& r) {
  forEachKey(obj, "review", [&](const std::string& k, const json& v, const std::string& at) {
    if (k == "requestLatency") r.requestLatency = float(config::readNumber(v, at, 0, 600));
    else if (k == "launchLatency") r.launchLatency = float(config::readNumber(v, at, 0, 600));
    else if (k == "requestFailureRate") r.requestFailureRate = config::readNumber(v, at, 0, 1);
    else if (k == "requestFailurePattern") r.requestFailurePattern = config::readPattern(v, at);
    else if (k == "launchFailureRate") r.launchFailureRate = config::readNumber(v, at, 0, 1);
    else if (k == "launchFailurePattern") r.launchFailurePattern = config::readPattern(v, at);
    else if (k == "dialogQuota") r.dialogQuota = int(config::readNumber(v, at, 0, 1000));
    else if (k == "dialogAutoDismissSeconds") r.dialogAutoDismissSeconds = float(config::readNumber(v, at, 0, 3600));
    else if (k == "seed") r.seed = uint32_t(config::readNumber(v, at, 0, 4294967295.0));
    else unknown(at);
  });
}

}  // namespace

ServicesConfig ServicesConfig::fromJson(const json& doc) {
  ServicesConfig c;
  // The path "services" shows only when the document itself is not an object. Below that, paths
  // start at the section name, as in "connectivityProbe.url".
  forEachKey(doc, "services", [&](const std::string& key, const json& v, const std::string&) {
    if (key == "connectivityProbe") {
      forEachKey(v, key, [&](const std::string& k, const json& x, const std::string& at) {
        if (k == "url") c.probeUrl = config::readString(x, at);
        else if (k == "timeoutSeconds") c.probeTimeoutSeconds = float(config::readNumber(x, at, 0.05, 60));
        else unknown(at);
      });
      // Checked after the whole section is read, so a section without a url is refused too:
      // probeUrl is still empty then. A document with no connectivityProbe never gets here.
      if (c.probeUrl.rfind("https://", 0) != 0 && c.probeUrl.rfind("http://", 0) != 0)
        throw ConfigError("connectivityProbe.url: expected an http or https address");
    } else if (key == "adExcludedOsFragments") {
      if (!v.is_array()) throw ConfigError(key + ": expected a list of strings");
      for (std::size_t i = 0; i < v.size(); ++i) {
        std::string fragment = config::readString(v[i], key + "[" + std::to_string(i) + "]");
        // An empty fragment is contained in every description and would switch ads off everywhere.
        if (fragment.empty()) throw ConfigError(key + "[" + std::to_string(i) + "]: empty fragment");
        c.adExcludedOsFragments.push_back(std::move(fragment));
      }
    } else if (key == "review") {
      readReview(v, c.review);
    } else {
      unknown(key);
    }
  });
  return c;
}

ServicesConfig ServicesConfig::loadFile(const std::filesystem::path& file) {
  return config::loadFile<ServicesConfig>(file);
}

json ServicesConfig::toJson() const {
  const ReviewConfig& r = review;
  // Floats are widened as they are, so the default 0.3f is stored as about 0.300000012.
  return {{"connectivityProbe", {{"url", probeUrl}, {"timeoutSeconds", double(probeTimeoutSeconds)}}},
          {"adExcludedOsFragments", adExcludedOsFragments},
          {"review",
           {{"requestLatency", double(r.requestLatency)},
            {"launchLatency", double(r.launchLatency)},
            {"requestFailureRate", r.requestFailureRate},
            {"requestFailurePattern", r.requestFailurePattern},
            {"launchFailureRate", r.launchFailureRate},
            {"launchFailurePattern", r.launchFailurePattern},
            {"dialogQuota", r.dialogQuota},
            {"dialogAutoDismissSeconds", double(r.dialogAutoDismissSeconds)},
            {"seed", r.seed}}}};
}

bool ServicesConfig::applyOverride(std::string_view keyValue, std::string* error) {
  return config::applyOverride(*this, keyValue, error, config::setByPath);
}

}  // namespace zk
