// The operating-system description, as the ads code matches excluded version fragments
// against it: "<system> <release> <version> <machine>" from uname, unless overridden.
#pragma once

#include <optional>
#include <string>

namespace zk {

class SystemInfo {
 public:
  static std::string operatingSystem();
  static std::string systemOperatingSystem();
  static void setOperatingSystemOverride(std::optional<std::string> description);
};

}  // namespace zk
