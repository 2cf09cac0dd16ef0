#include "engine/core/Config.h"

#include <fstream>

#include <spdlog/spdlog.h>

namespace zk {

Config& Config::instance() {
  static Config c;
  return c;
}

void Config::loadFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    try {
      root_[entry.path().stem().string()] = nlohmann::json::parse(in, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
      spdlog::error("config file {} is not valid JSON and was skipped: {}", entry.path().string(), e.what());
    }
  }
  if (ec) spdlog::warn("config folder {} could not be read: {}", dir.string(), ec.message());
}

static std::vector<std::string> splitDots(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    parts.emplace_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

bool Config::applyOverride(const std::string& assignment) {
  size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  auto parts = splitDots(std::string_view(assignment).substr(0, eq));
  std::string text = assignment.substr(eq + 1);
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    value = text;
  }
  nlohmann::json* node = &root_;
  for (auto& p : parts) {
    if (p.empty()) return false;
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[p];
  }
  *node = std::move(value);
  return true;
}

const nlohmann::json& Config::at(std::string_view dottedPath) const {
  static const nlohmann::json kNull;
  const nlohmann::json* node = &root_;
  for (auto& p : splitDots(dottedPath)) {
    if (!node->is_object()) return kNull;
    auto it = node->find(p);
    if (it == node->end()) return kNull;
    node = &*it;
  }
  return *node;
}

}  // namespace zk
