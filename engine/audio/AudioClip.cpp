#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/audio/Synth.h"
#include "engine/core/Assets.h"

namespace zk {

bool writeWav(const AudioClip& clip, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(clip.sampleRate));
  u32(static_cast<uint32_t>(clip.sampleRate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float s : clip.samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  return static_cast<bool>(out);
}

AudioClips& AudioClips::instance() {
  static AudioClips lib;
  return lib;
}

std::filesystem::path AudioClips::defaultRecipes() { return Assets::path("sounds/recipes.json"); }

int AudioClips::load(const std::filesystem::path& recipes) {
  clips_.clear();
  problems_.clear();
  loaded_ = true;
  const std::string file = recipes.filename().string();
  auto problem = [&](std::string msg) {
    spdlog::error("sound recipes {}", msg);
    problems_.push_back(std::move(msg));
  };
  std::ifstream in(recipes);
  if (!in) {
    problem(file + ": cannot open " + recipes.string() + "; the game runs without sound");
    return 0;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    problem(file + ": JSON syntax: " + e.what());
    return 0;
  }
  if (!root.is_object() || !root.contains("clips") || !root["clips"].is_object()) {
    problem(file + ": /clips: expected an object of name: recipe");
    return 0;
  }
  for (auto& [name, recipe] : root["clips"].items()) {
    try {
      auto clip = std::make_shared<AudioClip>(synthesize(name, recipe, kSampleRate));
      clips_[name] = std::move(clip);
    } catch (const SynthError& e) {
      problem(file + ": /clips/" + name + e.what());
    }
  }
  spdlog::debug("synthesized {} sound clips from {}", clips_.size(), recipes.string());
  return static_cast<int>(clips_.size());
}

void AudioClips::ensureLoaded() {
  if (!loaded_) load(defaultRecipes());
}

std::shared_ptr<const AudioClip> AudioClips::find(std::string_view name) {
  ensureLoaded();
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

bool AudioClips::contains(std::string_view name) { return find(name) != nullptr; }

std::vector<std::string> AudioClips::names() {
  ensureLoaded();
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

void AudioClips::add(std::shared_ptr<const AudioClip> clip) {
  ensureLoaded();
  std::string n = clip->name;
  clips_[n] = std::move(clip);
}

void AudioClips::clear() {
  clips_.clear();
  problems_.clear();
  loaded_ = false;
}

}  // namespace zk
