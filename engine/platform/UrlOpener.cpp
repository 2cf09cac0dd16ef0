/*
 * Filters the configured links once, at construction, and later passes an address to the backend
 * only if it equals one that was kept. openLink turns a name into its address and goes through
 * open, so both ways in meet the same checks.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace zk {

UrlOpener::UrlOpener(std::map<std::string, std::string> links, Backend backend) : backend_(std::move(backend)) {
  for (auto& [name, url] : links) {
    if (isSafeHttpsUrl(url)) links_.emplace(name, std::move(url));
    else spdlog::warn("links: '{}' is not a safe https address and will not be opened", name);
  }
  // An empty std::function tests false, so leaving the backend out picks SDL, whose call returns 0
  // on success.
  if (!backend_)
    backend_ = [](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      spdlog::warn("links: the system could not open the address: {}", SDL_GetError());
      return false;
    };
}

bool UrlOpener::isSafeHttpsUrl(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.substr(0, scheme.size()) != scheme) return false;
  const std::string_view rest = url.substr(scheme.size());
  // Without a "/", "?" or "#" the search gives npos, which min cuts to the length, so all of rest
  // is the host. "example.com:443/a" gives "example.com:443".
  const auto hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.empty()) return false;
  for (char c : host)  // no user info ("@"), no brackets: a plain name or address and a port
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return false;
  for (char c : rest) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`')
      return false;
  }
  return true;
}

bool UrlOpener::open(const std::string& url) {
  // Whole strings are compared, so a trailing slash or an added query makes an address differ.
  const bool configured =
      std::any_of(links_.begin(), links_.end(), [&](const auto& link) { return link.second == url; });
  if (!configured || !isSafeHttpsUrl(url)) {
    spdlog::warn("links: refused to open an address that is not a configured https link");
    return false;
  }
  spdlog::debug("links: opening {}", url);
  return backend_(url);
}

bool UrlOpener::openLink(const std::string& name) {
  const auto it = links_.find(name);
  if (it == links_.end()) {
    spdlog::warn("links: no link named '{}' is configured", name);
    return false;
  }
  return open(it->second);
}

}  // namespace zk
