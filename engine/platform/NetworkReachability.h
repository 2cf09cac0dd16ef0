// Whether the device has a network at all, as the operating system reports it: some
// interface other than loopback is up and has an address. Says nothing about the internet
// being reachable; the HTTP probe answers that.
#pragma once

#include <optional>

namespace zk {

class NetworkReachability {
 public:
  static bool isReachable();  // the override if set, else the system's answer (cached 1 s)
  static bool systemReachable();
  static void setOverride(std::optional<bool> reachable);
};

}  // namespace zk
