#include "game/services/ConnectivityGate.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "engine/core/Config.h"
#include "engine/platform/ConfigOverride.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/SystemInfo.h"
#include "game/services/ServicePump.h"

namespace zk {

bool ConnectivityGate::osAllowsAds(const std::vector<std::string>& excludedFragments) {
  const std::string os = SystemInfo::operatingSystem();
  for (const std::string& fragment : excludedFragments) {
    // An empty fragment is contained in every description; it is a slip in the data, not
    // a wish to switch ads off everywhere.
    if (fragment.empty()) continue;
    if (os.find(fragment) != std::string::npos) return false;
  }
  return true;
}

Routine ConnectivityGate::probe(std::string url, float timeoutSeconds, std::shared_ptr<bool> connected) {
  auto request = std::make_shared<HttpProbe>();
  auto answer = std::make_shared<std::optional<bool>>();
  request->start(url, timeoutSeconds, [answer](bool ok) { *answer = ok; });
  ServicePump::track(request);
  // A named awaitable: GCC 12 destroys a lambda temporary inside a co_await expression
  // twice, which a capture that owns something (this shared_ptr) does not survive.
  auto answered = until([answer] { return answer->has_value(); });
  co_await answered;
  request.reset();
  *connected = **answer;
}

Routine ConnectivityGate::check(std::vector<std::string> excludedFragments, std::string url, float timeoutSeconds,
                                std::function<void(bool)> callback) {
  if (!osAllowsAds(excludedFragments)) {
    callback(false);
    co_return;
  }
  auto connected = std::make_shared<bool>(false);
  co_await probe(url, timeoutSeconds, connected);
  callback(*connected);
}

std::function<void(bool)> ConnectivityGate::onlyIfConnected(std::function<void()> action) {
  return [action = std::move(action)](bool connected) {
    if (connected) action();
  };
}

ServicesConfig ConnectivityGate::configured() {
  const nlohmann::json& doc = Config::instance().at("services");
  if (doc.is_null()) return {};
  try {
    return ServicesConfig::fromJson(doc);
  } catch (const ConfigError& e) {
    spdlog::error("services configuration: {}", e.what());
    return {};
  }
}

}  // namespace zk
