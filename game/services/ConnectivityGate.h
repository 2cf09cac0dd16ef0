// ConnectivityGate: what both ad managers share before they touch the network. The
// operating-system test (no ads on an excluded version) and the probe routine: one HTTP
// HEAD through HttpProbe, polled by ServicePump from the frame hook, awaited by the
// caller's routine, so the frame goes on while the request is out. Connected means no
// network error, no HTTP error and exactly 200.
// Depends on: engine/platform (HttpProbe, SystemInfo, ServicesConfig), engine/time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ServicesConfig.h"
#include "engine/time/Routine.h"

namespace zk {

class ConnectivityGate {
 public:
  // False when the operating-system description contains one of the fragments.
  static bool osAllowsAds(const std::vector<std::string>& excludedFragments);

  // Sends the probe and finishes once it has answered; *connected holds the answer. The
  // request is released before the routine goes on.
  static Routine probe(std::string url, float timeoutSeconds, std::shared_ptr<bool> connected);

  // The managers' check: false at once on an excluded system, else the probe's answer.
  static Routine check(std::vector<std::string> excludedFragments, std::string url, float timeoutSeconds,
                       std::function<void(bool)> callback);
  // A check callback that runs the action only when connected.
  static std::function<void(bool)> onlyIfConnected(std::function<void()> action);

  // The services configuration (assets/config/services.json, with overrides). A broken
  // file is logged once per read and gives an empty configuration: no probe address,
  // so every gated action is skipped rather than run unchecked.
  static ServicesConfig configured();
};

}  // namespace zk
