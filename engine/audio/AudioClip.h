// Audio clips: mono PCM in floats, made by the synthesizer from the recipes in
// assets/sounds/recipes.json (the game ships no recorded sound). AudioClips is the library
// that AudioSource looks clip names up in; it reads the shipped recipes the first time a
// clip is asked for, so tests and tools need no set-up, and renders each clip when it is
// first needed or ahead of that on a worker thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zk {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, each in -1..1
  bool loopable = false;       // rendered so that the end runs seamlessly into the start

  double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Writes a clip as a 16-bit mono WAV file (for listening to the synthesized sounds).
bool writeWav(const AudioClip& clip, const std::filesystem::path& file);

class AudioClips {
 public:
  static constexpr int kSampleRate = 44100;

  static AudioClips& instance();
  static std::filesystem::path defaultRecipes();  // assets/sounds/recipes.json
  ~AudioClips();

  // Synthesizes every clip of a recipes file now, replacing the library. A clip whose recipe
  // is broken is left out and its problem logged with the clip's name and JSON path; a file
  // that cannot be read or parsed leaves the library empty. Returns the number of clips.
  int load(const std::filesystem::path& recipes);
  // Reads the shipped recipes unless something was loaded already. Each recipe is checked
  // at once but rendered when its clip is first asked for (or by prepareInBackground).
  void ensureLoaded();
  // Renders the clips not yet rendered on a worker thread, so that start-up does not wait
  // for them. A clip asked for meanwhile is rendered (or waited for) by the one who asks:
  // the samples are the same either way.
  // Held, the worker waits for releaseWorker() first (on a single core it would only slow
  // the first frame down); its clips count as pending meanwhile.
  void prepareInBackground(bool held = false);
  void releaseWorker() { held_ = false; }
  // Stops the worker between notes (the game is quitting); what it had not rendered yet is
  // rendered on first use.
  void stopWorker();

  // nullptr for unknown names (the library is loaded on first use).
  std::shared_ptr<const AudioClip> find(std::string_view name);
  // As find, but while the worker has yet to render the clip it is not waited for:
  // nullptr with `pending` set (ask again later).
  std::shared_ptr<const AudioClip> findUnlessPending(std::string_view name, bool& pending);
  bool contains(std::string_view name);
  std::vector<std::string> names();
  // Problems of the last load, one line each ("recipes.json: /clips/Ting/layers/0/freq: ...").
  const std::vector<std::string>& problems() const { return problems_; }

  void add(std::shared_ptr<const AudioClip> clip);  // tests and tools
  void clear();

 private:
  struct Entry;
  int read(const std::filesystem::path& recipes, bool renderNow);
  std::shared_ptr<const AudioClip> rendered(Entry& e);

  std::map<std::string, std::shared_ptr<Entry>, std::less<>> clips_;
  std::vector<std::string> problems_;
  std::string file_;  // of the recipes, for problem lines
  bool loaded_ = false;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> held_{false};
};

}  // namespace zk
