/*
 * Builds the operating-system description from uname, with a process-wide override that
 * operatingSystem prefers while one is set.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

namespace zk {

namespace {

std::optional<std::string> g_override;

}  // namespace

std::string SystemInfo::systemOperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
}

std::string SystemInfo::operatingSystem() { return g_override ? *g_override : systemOperatingSystem(); }

// Passing nullopt brings the uname text back; an empty string still counts as an override.
void SystemInfo::setOperatingSystemOverride(std::optional<std::string> description) {
  g_override = std::move(description);
}

}  // namespace zk
