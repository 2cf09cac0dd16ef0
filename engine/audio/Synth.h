// The sound synthesizer: turns a small JSON recipe into a clip. A recipe is a list of
// layers (tones with sweeps, harmonics and vibrato; white, pink or brown noise through
// low- and high-pass filters), each shaped by an envelope and tremolo, and each placed once
// or many times (repeats, random scatter, chords, or notes on a beat grid for music).
// Rendering is deterministic: a recipe's random parts come from its seed (or its name).
// The mix is normalised to the recipe's `level` so that nothing ever clips.
//
//   "TingSfx": {"duration": 1.2, "layers": [
//     {"type": "tone", "note": "E6", "decay": 0.35, "harmonics": [[2.76, 0.3]]}]}
//
// Depends on: nlohmann-json.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace zk {

// A bad recipe value; what() names the JSON path inside the recipe ("/layers/0/freq: ...").
class SynthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Renders a recipe to mono PCM at `sampleRate`. Throws SynthError.
AudioClip synthesize(std::string name, const nlohmann::json& recipe, int sampleRate = AudioClips::kSampleRate);

// synthesize in two halves: planSynthesis reads and checks the whole recipe (every error but
// a silent mix) and is quick; render does the sample work and gives the same clip, on any
// thread. A plan is immutable and can be shared.
struct SynthPlanData;
struct SynthPlan {
  std::shared_ptr<const SynthPlanData> data;
};
SynthPlan planSynthesis(std::string name, const nlohmann::json& recipe, int sampleRate = AudioClips::kSampleRate);
AudioClip render(const SynthPlan& plan);  // throws SynthError when the mix renders silent
// The same, giving up between notes once `cancel` is set: false, and `out` is left alone.
bool render(const SynthPlan& plan, const std::atomic<bool>& cancel, AudioClip& out);
double duration(const SynthPlan& plan);   // seconds, what render will make

// "A4" -> 440, "C#5", "Eb3"; a negative value for anything that is not a note name.
double noteFrequency(std::string_view note);

}  // namespace zk
