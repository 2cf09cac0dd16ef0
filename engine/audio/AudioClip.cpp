/*
 * Turns a JSON file of recipes into named clips, rendering each one when it is first needed or
 * earlier on a worker thread. Reading only checks each recipe into a plan; the samples come later,
 * through the entry's renderOnce, whichever thread gets there first. The map and the problem list
 * stay with the calling thread, while the worker holds its own references to entries and shares
 * only those and two atomic flags. Reading or clearing the library joins the worker before the map
 * is emptied.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/audio/Synth.h"
#include "engine/core/Assets.h"

namespace zk {

bool writeWav(const AudioClip& clip, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  // Shifts put the low byte first whatever the machine's own byte order, as WAV requires.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The size that follows counts everything after itself: 4 for WAVE, 24 for the fmt chunk, 8 for
  // the data header, then the samples. One second at 44100 Hz is 88200 bytes of data, so 88236
  // here.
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
  // Clamped first, since a sample beyond full scale would not fit 16 bits and would wrap around.
  // 1.0 becomes 32767, -1.0 becomes -32767 and 0.5 rounds to 16384.
  for (float s : clip.samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  // A failed open leaves the stream failed through all the writes above, so it is reported here
  // too.
  return static_cast<bool>(out);
}

// One clip of the library: its checked recipe, and the samples once rendered. The worker
// and the main thread render under the entry's lock, so a clip is rendered once.
struct AudioClips::Entry {
  std::string name;
  SynthPlan plan;
  std::mutex lock;
  std::atomic<bool> done{false};
  std::shared_ptr<const AudioClip> clip;  // null when done and the mix rendered silent
  std::string error;                      // why, reported by the main thread
  bool reported = false;

  // The worker passes its stop flag: a clip it gives up on is rendered by whoever asks next.
  void renderOnce(const std::atomic<bool>* cancel = nullptr) {
    // Pairs with the release store below: a thread that sees done set also sees the finished clip
    // and error, without taking the lock.
    if (done.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> hold(lock);
    // Another thread may have rendered the clip while this one waited for the lock; the lock
    // already orders the memory, so a relaxed load will do.
    if (done.load(std::memory_order_relaxed)) return;
    try {
      if (!cancel) {
        clip = std::make_shared<AudioClip>(render(plan));
      } else {
        AudioClip c;
        // Cancelled: done stays false and the partial samples are dropped, so the next caller
        // renders from the start.
        if (!render(plan, *cancel, c)) return;
        clip = std::make_shared<AudioClip>(std::move(c));
      }
    } catch (const SynthError& err) {
      error = err.what();
    }
    // Set after a SynthError as well, with clip left null, so a failing recipe is not rendered
    // again on each lookup.
    done.store(true, std::memory_order_release);
  }
};

AudioClips& AudioClips::instance() {
  static AudioClips lib;
  return lib;
}

AudioClips::~AudioClips() { stopWorker(); }

std::filesystem::path AudioClips::defaultRecipes() { return Assets::path("sounds/recipes.json"); }

void AudioClips::stopWorker() {
  if (!worker_.joinable()) return;
  // Also ends the wait of a worker that is still held, so the join cannot hang on a release that
  // never comes.
  stop_ = true;
  worker_.join();
  // Cleared for the next worker, which would otherwise quit before its first clip.
  stop_ = false;
}

int AudioClips::load(const std::filesystem::path& recipes) { return read(recipes, true); }

int AudioClips::read(const std::filesystem::path& recipes, bool renderNow) {
  stopWorker();
  clips_.clear();
  problems_.clear();
  // Set before anything can fail, so a missing or broken file is not read again on each lookup.
  loaded_ = true;
  file_ = recipes.filename().string();
  auto problem = [&](std::string msg) {
    spdlog::error("sound recipes {}", msg);
    problems_.push_back(std::move(msg));
  };
  std::ifstream in(recipes);
  if (!in) {
    problem(file_ + ": cannot open " + recipes.string() + "; the game runs without sound");
    return 0;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    problem(file_ + ": JSON syntax: " + e.what());
    return 0;
  }
  if (!root.is_object() || !root.contains("clips") || !root["clips"].is_object()) {
    problem(file_ + ": /clips: expected an object of name: recipe");
    return 0;
  }
  for (auto& [name, recipe] : root["clips"].items()) {
    // Caught per clip: one broken recipe costs only its own entry.
    try {
      auto e = std::make_shared<Entry>();
      e->name = name;
      e->plan = planSynthesis(name, recipe, kSampleRate);
      clips_[name] = std::move(e);
    } catch (const SynthError& e) {
      problem(file_ + ": /clips/" + name + e.what());
    }
  }
  if (renderNow) {
    for (auto it = clips_.begin(); it != clips_.end();) it = rendered(*it->second) ? std::next(it) : clips_.erase(it);
    spdlog::debug("synthesized {} sound clips from {}", clips_.size(), recipes.string());
  }
  // Without renderNow this counts checked recipes, some of which may still turn out to have no
  // clip.
  return static_cast<int>(clips_.size());
}

// May block while the worker is rendering this same entry. The reported flag keeps a failed clip
// to one problem line however often it is asked for.
std::shared_ptr<const AudioClip> AudioClips::rendered(Entry& e) {
  e.renderOnce();
  if (!e.clip && !e.reported) {  // only the main thread gets here with a failed entry
    e.reported = true;
    std::string msg = file_ + ": /clips/" + e.name + e.error;
    spdlog::error("sound recipes {}", msg);
    problems_.push_back(std::move(msg));
  }
  return e.clip;
}

void AudioClips::ensureLoaded() {
  if (!loaded_) read(defaultRecipes(), false);
}

void AudioClips::prepareInBackground(bool held) {
  ensureLoaded();
  // Assigning to a std::thread that is still joinable would terminate the process, so an earlier
  // worker is joined first.
  stopWorker();
  held_ = held;
  std::vector<std::shared_ptr<Entry>> todo;
  for (auto& [n, e] : clips_)
    if (!e->done) todo.push_back(e);
  if (todo.empty()) return;
  // Longest first: the music, which a scene starts at once, is the one worth having early.
  std::stable_sort(todo.begin(), todo.end(),
                   [](const auto& a, const auto& b) { return duration(a->plan) > duration(b->plan); });
  // The list is moved into the thread, which therefore never reads clips_; an entry replaced by
  // add() stays alive until the worker lets go of it.
  worker_ = std::thread([this, todo = std::move(todo)] {
    while (held_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const auto& e : todo) {
      if (stop_) return;
      e->renderOnce(&stop_);
    }
  });
}

std::shared_ptr<const AudioClip> AudioClips::find(std::string_view name) {
  ensureLoaded();
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : rendered(*it->second);
}

std::shared_ptr<const AudioClip> AudioClips::findUnlessPending(std::string_view name, bool& pending) {
  ensureLoaded();
  auto it = clips_.find(name);
  // Pending needs a worker that will get to the clip; without one nobody else would render it, so
  // it is rendered here. The thread stays joinable after its last clip, which is why done is
  // checked too.
  pending = it != clips_.end() && worker_.joinable() && !it->second->done.load(std::memory_order_acquire);
  if (pending) return nullptr;
  return it == clips_.end() ? nullptr : rendered(*it->second);
}

bool AudioClips::contains(std::string_view name) {
  ensureLoaded();
  auto it = clips_.find(name);
  // A clip not rendered yet counts: its recipe was checked; only a silent mix is found out late.
  return it != clips_.end() && (!it->second->done || it->second->clip);
}

std::vector<std::string> AudioClips::names() {
  ensureLoaded();
  std::vector<std::string> out;
  for (auto& [n, e] : clips_)
    if (!e->done || e->clip) out.push_back(n);
  return out;
}

void AudioClips::add(std::shared_ptr<const AudioClip> clip) {
  ensureLoaded();
  auto e = std::make_shared<Entry>();
  // Copied before the clip is moved away. The clip must not be null, and one already stored under
  // this name is replaced.
  std::string n = clip->name;
  e->clip = std::move(clip);
  e->done = true;
  clips_[n] = std::move(e);
}

void AudioClips::clear() {
  stopWorker();
  clips_.clear();
  problems_.clear();
  // The next lookup reads the shipped recipes again.
  loaded_ = false;
}

}  // namespace zk
