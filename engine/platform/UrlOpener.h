// Opens the game's configured links (privacy policy, terms, store pages) in the system
// browser or store. Only addresses from the configuration are opened, and only https ones:
// a link is never built from anything the player or a scene file could change.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zk {

class UrlOpener {
 public:
  // Opens the address for real; SDL_OpenURL by default, a recorder in tests.
  using Backend = std::function<bool(const std::string& url)>;

  explicit UrlOpener(std::map<std::string, std::string> links, Backend backend = {});

  bool openLink(const std::string& name);  // by configured name, e.g. "privacyPolicy"
  bool open(const std::string& url);       // must equal one of the configured addresses
  const std::map<std::string, std::string>& links() const { return links_; }

  // https://host[:port][/...] with a plain host name and no blanks or control characters.
  static bool isSafeHttpsUrl(std::string_view url);

 private:
  std::map<std::string, std::string> links_;
  Backend backend_;
};

}  // namespace zk
