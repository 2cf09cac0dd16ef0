/*
 * Looks through the system's interface list for a non-loopback IPv4 or IPv6 interface that is up
 * and running, and answers from a forced value or a recent result where there is one.
 */
#include "engine/platform/NetworkReachability.h"

#include <chrono>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace zk {

namespace {

std::optional<bool> g_override;

}  // namespace

bool NetworkReachability::systemReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
    // An interface without an address has a null ifa_addr, so it must be skipped before the family
    // is read.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable;
}

bool NetworkReachability::isReachable() {
  // The override leaves the cache untouched, so clearing it can bring back a system answer taken
  // before it was set.
  if (g_override) return *g_override;
  // The restaurant asks every few frames; the interface list changes far more slowly.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point checkedAt{};
  static bool cached = false;
  const auto now = Clock::now();
  // The epoch value means no check has been made yet, so the first call queries; after that an
  // answer 0.4 s old is reused and one 1.0 s old is refreshed.
  if (checkedAt == Clock::time_point{} || now - checkedAt >= std::chrono::seconds(1)) {
    cached = systemReachable();
    checkedAt = now;
  }
  return cached;
}

void NetworkReachability::setOverride(std::optional<bool> reachable) { g_override = reachable; }

}  // namespace zk
