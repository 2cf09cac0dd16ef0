/*
 * Turns a JSON recipe into samples in two passes. planSynthesis reads the clip's settings first,
 * because readLayer and placeCopies need its duration, loop flag and tempo, then stores each layer
 * with its placed copies and the state of its random stream. render adds the copies into one
 * buffer through renderCopy, scales the sum to the recipe's level and fades the edges of a clip
 * that doesn't loop. Placement and rendering draw from the same stream one after the other, so the
 * order and number of draws are part of how a seeded clip sounds.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <vector>

namespace zk {

using Json = nlohmann::json;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Continuous layers of a looping clip overlap the seam by this much and cross-fade there,
// so a loop never clicks where it wraps.
constexpr double kLoopFade = 0.05;
constexpr double kMaxDuration = 60.0;
constexpr double kMaxLevel = 0.89;  // about -1 dB full scale

// splitmix64: small and the same on every platform, so clips are identical everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double signedUnit() { return uniform() * 2.0 - 1.0; }

 private:
  uint64_t s_;
};

// Supplies the seed of a recipe that gives none, so renaming such a clip changes its noise,
// scatter and jitter.
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string fmt(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Reads recipe values; every failure names the JSON path of the value.
class Reader {
 public:
  // Keeps a reference to the JSON, not a copy, so the recipe has to outlive the Reader and its
  // children.
  Reader(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) throw SynthError(path_ + ": expected an object");
  }
  const std::string& path() const { return path_; }
  bool has(const char* key) const { return j_.contains(key); }
  const Json& at(const char* key) const { return j_[key]; }
  [[noreturn]] void fail(const std::string& key, const std::string& msg) const {
    throw SynthError(path_ + "/" + key + ": " + msg);
  }
  void allow(std::initializer_list<const char*> keys) const {
    for (auto& [k, v] : j_.items())
      if (std::find_if(keys.begin(), keys.end(), [&](const char* a) { return k == a; }) == keys.end())
        fail(k, "unknown key '" + k + "'");
  }
  double number(const char* key, double def, double lo, double hi) const {
    if (!has(key)) return def;
    const Json& v = j_[key];
    if (!v.is_number()) fail(key, "expected a number");
    double d = v.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(d >= lo && d <= hi)) fail(key, "expected a number in " + fmt(lo) + ".." + fmt(hi) + ", got " + fmt(d));
    return d;
  }
  std::string text(const char* key, const char* def) const {
    if (!has(key)) return def;
    if (!j_[key].is_string()) fail(key, "expected a string");
    return j_[key].get<std::string>();
  }
  bool flag(const char* key, bool def) const {
    if (!has(key)) return def;
    if (!j_[key].is_boolean()) fail(key, "expected true or false");
    return j_[key].get<bool>();
  }
  Reader child(const char* key) const { return Reader(j_[key], path_ + "/" + key); }
  const Json& array(const char* key) const {
    if (!j_[key].is_array()) fail(key, "expected an array");
    return j_[key];
  }
  double note(const char* key) const {
    double f = noteFrequency(text(key, ""));
    if (f <= 0) fail(key, "expected a note name such as \"A4\" or \"C#5\"");
    return f;
  }

 private:
  const Json& j_;
  std::string path_;
};

enum class Wave { Sine, Triangle, Square, Saw };
enum class NoiseColor { White, Pink, Brown };

struct Mod {
  double rate = 0, depth = 0;
};

// Frequencies are in Hz and times in seconds; a lowpass, highpass or decay of 0 switches that
// stage off. decay is a time constant: after that many seconds the level has fallen to 1/e, about
// 0.37.
struct Layer {
  bool noise = false;
  Wave wave = Wave::Sine;
  NoiseColor color = NoiseColor::White;
  double freq = 440, sweep = 1;  // sweep: end frequency over start frequency
  std::vector<std::pair<double, double>> harmonics;  // (ratio, gain)
  Mod vibrato, tremolo;          // vibrato depth in semitones, tremolo depth 0..1
  double lowpass = 0, lowpassTo = 0, highpass = 0;
  double attack = 0.005, decay = 0, release = 0.01, gain = 0.5;
};

// One placement of a layer.
struct Copy {
  double start, dur, freq, gain;
};

struct Clip {
  double duration = 0, tempo = 0;
  bool loop = false;
};

Mod readMod(const Reader& r, const char* key, double maxDepth) {
  Mod m;
  if (!r.has(key)) return m;
  Reader c = r.child(key);
  c.allow({"rate", "depth"});
  m.rate = c.number("rate", 0, 0, 200);
  m.depth = c.number("depth", 0, 0, maxDepth);
  return m;
}

double readFreq(const Reader& r, const char* numKey, const char* noteKey, double def) {
  if (r.has(noteKey)) return r.note(noteKey);
  return r.number(numKey, def, 20, 20000);
}

Layer readLayer(const Reader& r, const Clip& clip, double& at, double& dur) {
  r.allow({"type", "comment", "wave", "freq", "note", "to", "toNote", "harmonics", "vibrato", "color", "lowpass",
           "lowpassTo", "highpass", "at", "dur", "gain", "attack", "decay", "release", "tremolo", "repeat",
           "scatter", "chord", "notes", "pitchJitter", "gainJitter", "timeJitter"});
  Layer L;
  std::string type = r.text("type", "");
  if (type == "noise") {
    L.noise = true;
    std::string c = r.text("color", "white");
    if (c == "white") L.color = NoiseColor::White;
    else if (c == "pink") L.color = NoiseColor::Pink;
    else if (c == "brown") L.color = NoiseColor::Brown;
    else r.fail("color", "expected white, pink or brown");
  } else if (type == "tone") {
    std::string w = r.text("wave", "sine");
    if (w == "sine") L.wave = Wave::Sine;
    else if (w == "triangle") L.wave = Wave::Triangle;
    else if (w == "square") L.wave = Wave::Square;
    else if (w == "saw") L.wave = Wave::Saw;
    else r.fail("wave", "expected sine, triangle, square or saw");
    L.freq = readFreq(r, "freq", "note", 440);
    // The target is kept as a ratio, so that each note of a chord glides by the same interval: 440
    // to 660 is stored as 1.5, and a copy at 220 then ends at 330.
    if (r.has("to") || r.has("toNote")) L.sweep = readFreq(r, "to", "toNote", L.freq) / L.freq;
    if (r.has("harmonics")) {
      const Json& hs = r.array("harmonics");
      for (size_t i = 0; i < hs.size(); ++i) {
        const Json& h = hs[i];
        if (!h.is_array() || h.size() != 2 || !h[0].is_number() || !h[1].is_number() || h[0].get<double>() <= 0)
          r.fail("harmonics/" + std::to_string(i), "expected [ratio, gain] with a positive ratio");
        L.harmonics.emplace_back(h[0].get<double>(), h[1].get<double>());
      }
    }
    L.vibrato = readMod(r, "vibrato", 12);
  } else {
    r.fail("type", "expected \"tone\" or \"noise\"");
  }
  L.lowpass = r.number("lowpass", 0, 0, 20000);
  L.lowpassTo = r.number("lowpassTo", L.lowpass, 0, 20000);
  L.highpass = r.number("highpass", 0, 0, 20000);
  L.tremolo = readMod(r, "tremolo", 1);
  L.gain = r.number("gain", 0.5, 0, 4);
  at = r.number("at", 0, 0, kMaxDuration);
  // A loop's continuous layers reach over the seam and fade across it.
  bool continuous = !r.has("dur") && clip.loop;
  // A 2 s loop gets a 2.05 s copy: its last 0.05 s wraps onto its first 0.05 s, where the default
  // release falls as the default attack rises. Otherwise there is no overlap, and the default
  // length is what remains after at, with a floor of 1 ms.
  dur = continuous ? clip.duration + kLoopFade : r.number("dur", std::max(0.001, clip.duration - at), 0.001, kMaxDuration);
  L.attack = r.number("attack", continuous ? kLoopFade : 0.005, 0, kMaxDuration);
  L.decay = r.number("decay", 0, 0, kMaxDuration);
  L.release = r.number("release", continuous ? kLoopFade : 0.01, 0, kMaxDuration);
  return L;
}

std::vector<double> chordFrequencies(const Reader& r, const std::string& key, const std::string& notes) {
  std::vector<double> out;
  std::istringstream in(notes);
  std::string n;
  while (in >> n) {
    double f = noteFrequency(n);
    if (f <= 0) r.fail(key, "'" + n + "' is not a note name");
    out.push_back(f);
  }
  if (out.empty()) r.fail(key, "expected at least one note");
  return out;
}

// Builds the base copies from notes, else chord, else the layer's own pitch, then lets repeat and
// scatter each multiply the list, and jitters the result. A chord of 3 notes with a repeat count
// of 4 and a scatter count of 2 yields 24 copies.
std::vector<Copy> placeCopies(const Reader& r, const Layer& L, const Clip& clip, double at, double dur, Rng& rng) {
  std::vector<Copy> copies;
  if (r.has("notes")) {
    if (clip.tempo <= 0) r.fail("notes", "notes need the clip's \"tempo\"");
    // At tempo 120 a beat lasts 0.5 s, so a note at beat 3 for 2 beats starts 1.5 s after at and
    // lasts 1 s, whatever the layer's dur.
    double spb = 60.0 / clip.tempo;
    const Json& ns = r.array("notes");
    for (size_t i = 0; i < ns.size(); ++i) {
      const Json& e = ns[i];
      std::string key = "notes/" + std::to_string(i);
      if (!e.is_array() || e.size() < 3 || e.size() > 4 || !e[0].is_string() || !e[1].is_number() ||
          !e[2].is_number() || e[2].get<double>() <= 0 || (e.size() == 4 && !e[3].is_number()))
        r.fail(key, "expected [\"notes\", beat, beats] or [\"notes\", beat, beats, velocity]");
      double vel = e.size() == 4 ? e[3].get<double>() : 1.0;
      for (double f : chordFrequencies(r, key, e[0].get<std::string>()))
        copies.push_back({at + e[1].get<double>() * spb, e[2].get<double>() * spb, f, vel});
    }
  } else if (r.has("chord")) {
    const Json& cs = r.array("chord");
    for (size_t i = 0; i < cs.size(); ++i) {
      if (!cs[i].is_string()) r.fail("chord/" + std::to_string(i), "expected a note name");
      for (double f : chordFrequencies(r, "chord/" + std::to_string(i), cs[i].get<std::string>()))
        copies.push_back({at, dur, f, 1.0});
    }
  } else {
    copies.push_back({at, dur, L.freq, 1.0});
  }
  if (r.has("repeat")) {
    Reader rep = r.child("repeat");
    rep.allow({"every", "count"});
    double every = rep.number("every", 0.25, 0.001, kMaxDuration);
    int count = static_cast<int>(rep.number("count", 2, 1, 10000));
    std::vector<Copy> out;
    for (auto& c : copies)
      for (int k = 0; k < count; ++k) out.push_back({c.start + k * every, c.dur, c.freq, c.gain});
    copies = std::move(out);
  }
  if (r.has("scatter")) {
    Reader sc = r.child("scatter");
    sc.allow({"rate"});
    double rate = sc.number("rate", 4, 0.01, 1000);
    int count = std::max(1, static_cast<int>(std::lround(rate * clip.duration)));
    // In a loop a copy may start anywhere, as its tail wraps round. Otherwise the span stops short
    // by at and dur, so that a single copy still ends within the clip; when they fill the clip the
    // span is 0.
    double span = clip.loop ? clip.duration : std::max(0.0, clip.duration - at - dur);
    std::vector<Copy> out;
    for (auto& c : copies)
      for (int k = 0; k < count; ++k) out.push_back({c.start + rng.uniform() * span, c.dur, c.freq, c.gain});
    copies = std::move(out);
  }
  double pj = r.number("pitchJitter", 0, 0, 24), gj = r.number("gainJitter", 0, 0, 1),
         tj = r.number("timeJitter", 0, 0, 10);
  // Once one jitter is set, each copy draws three numbers, even for jitters left at 0, so adding a
  // second kind doesn't disturb the first. gainJitter only lowers: 0.2 gives factors between 0.8
  // and 1.
  if (pj > 0 || gj > 0 || tj > 0)
    for (auto& c : copies) {
      c.freq *= std::pow(2.0, pj * rng.signedUnit() / 12.0);
      c.gain *= 1.0 - gj * rng.uniform();
      c.start = std::max(0.0, c.start + tj * rng.signedUnit());
    }
  return copies;
}

// sin(2 pi x) in float for any x, to about 1e-7: the per-sample sines of a clip are most of
// its rendering time, and a clip is rendered once into floats anyway.
float sinTurns(double x) {
  // -0.5 .. 0.5 turns; phases already in 0 .. 1 need no floor.
  float t = static_cast<float>(x >= 0.5 && x < 1.0 ? x - 1.0 : x >= 0.0 && x < 0.5 ? x : x - std::floor(x + 0.5));
  // sin(pi - x) equals sin(x), so 0.4 turns becomes 0.1 with the same sine, and the series below
  // only has to hold over a quarter turn either way.
  if (t > 0.25f) t = 0.5f - t;                            // fold onto -0.25 .. 0.25
  else if (t < -0.25f) t = -0.5f - t;
  const float z = t * static_cast<float>(kTwoPi), z2 = z * z;
  return z * (1.0f + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040 + z2 * (1.0f / 362880 - z2 / 39916800)))));
}

// 2^x in float for the small exponents of pitch wobble (a semitone is 1/12).
float exp2Small(double x) { return std::exp2(static_cast<float>(x)); }

double waveAt(Wave w, double phase, double freq, int sampleRate) {
  static const double kSquareNorm = 1.0 / std::tanh(5.0);
  switch (w) {
    case Wave::Sine: return sinTurns(phase);
    case Wave::Triangle: return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Square: return std::tanh(5.0f * sinTurns(phase)) * kSquareNorm;
    case Wave::Saw: {
      // PolyBLEP: the jump of the ramp is smoothed over one sample, so low motors hum
      // instead of buzzing with aliases.
      double dt = std::min(freq / sampleRate, 0.5), s = 2.0 * phase - 1.0;
      // dt is the phase step per sample, 0.01 for 441 Hz at 44100. At phase 0 the ramp's -1 is
      // corrected by +1 to 0, and the branch below brings its +1 down to 0 as phase nears 1, so
      // both sides of the jump meet.
      if (phase < dt) {
        double x = phase / dt;
        s -= x + x - x * x - 1.0;
      } else if (phase > 1.0 - dt) {
        double x = (phase - 1.0) / dt;
        s -= x * x + x + x + 1.0;
      }
      return s * 0.8;
    }
  }
  return 0;
}

// Attack and release; the exponential decay is applied by the caller step by step.
double envelope(const Layer& L, double t, double dur) {
  double e = 1.0;
  // The two ramps multiply, so a copy shorter than their sum stays below full level: with dur,
  // attack and release all 0.01 s the highest value is 0.5 * 0.5 = 0.25.
  if (L.attack > 0 && t < L.attack) e *= t / L.attack;
  double left = dur - t;
  if (L.release > 0 && left < L.release) e *= std::max(0.0, left / L.release);
  return e;
}

// Adds one copy to what out already holds. Phases and filter memory are local, so each copy starts
// from the same state; only rng carries on from copy to copy, which gives repeated noise bursts
// different samples.
void renderCopy(const Layer& L, const Copy& c, Rng& rng, std::vector<float>& out, int sampleRate, bool wrap) {
  const size_t len = out.size();
  const long long n = std::llround(c.dur * sampleRate);
  const long long start = std::llround(c.start * sampleRate);
  double phase = 0, lp = 0, hpLow = 0, b0 = 0, b1 = 0, b2 = 0, brown = 0;
  double harmNorm = 1.0;
  // Bounds the sum of partials: gains 0.3 and 0.2 give 1.5, so a fundamental and harmonics that
  // peak together are brought back to 1.
  for (auto& h : L.harmonics) harmNorm += std::abs(h.second);
  std::vector<double> partials(L.harmonics.size(), 0.0);
  // Sweeps and decays are exponential: one multiplication per sample instead of a pow.
  const double steps = static_cast<double>(std::max<long long>(n, 1));
  double sweep = 1.0, decay = 1.0, fc = L.lowpass;
  // A sweep of 2 over 1000 samples multiplies by 2^(1/1000) each time and reaches 2 at the end.
  // steps is at least 1, so a copy that rounds to no samples doesn't divide by zero.
  const double sweepStep = std::pow(L.sweep, 1.0 / steps);
  const double decayStep = L.decay > 0 ? std::exp(-1.0 / (L.decay * sampleRate)) : 1.0;
  // lowpassTo is held to 1 Hz or more, because a ratio of 0 would drop the cutoff to 0 on the
  // first sample instead of gliding down.
  const double fcStep = L.lowpass > 0 ? std::pow(std::max(L.lowpassTo, 1.0) / L.lowpass, 1.0 / steps) : 1.0;
  double lpCoef = 1.0 - std::exp(-kTwoPi * fc / sampleRate);
  const double hpCoef = 1.0 - std::exp(-kTwoPi * L.highpass / sampleRate);
  const double perSample = 1.0 / sampleRate;
  const long long size = static_cast<long long>(len);
  // In a loop of 2 s a start at 2.5 s lands at 0.5 s, and a copy that runs past the end goes on at
  // sample 0. Without wrap it is cut off at the end.
  long long idx = wrap ? start % size : start;
  for (long long i = 0; i < n; ++i, sweep *= sweepStep, decay *= decayStep, idx = wrap && idx + 1 == size ? 0 : idx + 1) {
    if (idx >= size) break;
    double t = static_cast<double>(i) * perSample;
    double s = 0;
    if (L.noise) {
      double w = rng.signedUnit();
      switch (L.color) {
        case NoiseColor::White: s = w; break;
        case NoiseColor::Pink:  // Paul Kellet's economy filter
          b0 = 0.99765 * b0 + w * 0.0990460;
          b1 = 0.96300 * b1 + w * 0.2965164;
          b2 = 0.57000 * b2 + w * 1.0526913;
          s = (b0 + b1 + b2 + w * 0.1848) * 0.25;
          break;
        case NoiseColor::Brown:
          // Sums the white noise but divides by 1.02 at each step, which pulls the value back
          // towards 0; a plain sum would wander off.
          brown = (brown + 0.02 * w) / 1.02;
          s = brown * 3.5;
          break;
      }
    } else {
      double f = c.freq * sweep;
      if (L.vibrato.depth > 0) f *= exp2Small(L.vibrato.depth * sinTurns(L.vibrato.rate * t) / 12.0);
      // Phase is accumulated rather than computed as f * t, because f moves with sweep and vibrato
      // and the product would jump with it.
      phase += f * perSample;
      if (phase >= 1.0) phase -= std::floor(phase);
      s = waveAt(L.wave, phase, f, sampleRate);
      // Each partial keeps its own phase: bells have partials that are no whole multiple.
      for (size_t k = 0; k < L.harmonics.size(); ++k) {
        partials[k] += f * L.harmonics[k].first * perSample;
        if (partials[k] >= 1.0) partials[k] -= std::floor(partials[k]);
        s += L.harmonics[k].second * sinTurns(partials[k]);
      }
      s /= harmNorm;
    }
    if (L.lowpass > 0) {
      if (fcStep != 1.0) {
        fc *= fcStep;
        lpCoef = 1.0 - std::exp(-kTwoPi * fc / sampleRate);
      }
      lp += lpCoef * (s - lp);
      s = lp;
    }
    if (L.highpass > 0) {
      hpLow += hpCoef * (s - hpLow);
      s -= hpLow;
    }
    // The quarter-turn offset starts the cycle at full level; half a cycle later it has sunk to 1
    // - depth.
    if (L.tremolo.depth > 0) s *= 1.0 - L.tremolo.depth * (0.5 - 0.5 * sinTurns(L.tremolo.rate * t + 0.25));
    out[static_cast<size_t>(idx)] += static_cast<float>(s * envelope(L, t, c.dur) * decay * L.gain * c.gain);
  }
}

}  // namespace

double noteFrequency(std::string_view note) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -1;
  int semi = kSemis[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#') ++semi, ++i;
  else if (note[i] == 'b') --semi, ++i;
  if (i >= note.size()) return -1;
  bool neg = note[i] == '-';
  if (neg) ++i;
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return -1;
  int octave = (note[i] - '0') * (neg ? -1 : 1);
  // Octaves start at C and note 69 is A4: "Eb3" has semi 3 and octave 3, giving 4 * 12 + 3 = 51,
  // 18 semitones below A4, about 155.6 Hz.
  int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// What a recipe reads as: each layer with its placed copies and the random stream that its
// rendering goes on drawing from.
struct SynthPlanData {
  std::string name;
  int sampleRate = 0;
  Clip clip;
  double level = 0;
  struct Part {
    Layer layer;
    std::vector<Copy> copies;
    Rng rng{0};
  };
  std::vector<Part> parts;
};

SynthPlan planSynthesis(std::string name, const Json& recipe, int sampleRate) {
  Reader r(recipe, "");
  r.allow({"comment", "duration", "tempo", "bars", "beatsPerBar", "loop", "level", "seed", "layers"});
  auto plan = std::make_shared<SynthPlanData>();
  Clip& clip = plan->clip;
  clip.loop = r.flag("loop", false);
  clip.tempo = r.number("tempo", 0, 0, 400);
  if (r.has("bars")) {
    if (clip.tempo <= 0) r.fail("bars", "bars need a \"tempo\"");
    clip.duration = r.number("bars", 1, 1, 64) * r.number("beatsPerBar", 4, 1, 16) * 60.0 / clip.tempo;
  } else {
    if (!r.has("duration")) r.fail("duration", "a clip needs a \"duration\" in seconds (or \"tempo\" and \"bars\")");
    clip.duration = r.number("duration", 1, 0.01, kMaxDuration);
  }
  plan->level = r.number("level", 0.7, 0.01, kMaxLevel);
  uint64_t seed = r.has("seed") ? static_cast<uint64_t>(r.number("seed", 0, 0, 4294967295.0)) : fnv1a(name);
  const Json& layers = r.array("layers");
  if (layers.empty()) r.fail("layers", "a clip needs at least one layer");
  for (size_t i = 0; i < layers.size(); ++i) {
    Reader lr(layers[i], "/layers/" + std::to_string(i));
    // Each layer draws from its own stream, so editing one layer leaves the others as they were.
    SynthPlanData::Part part;
    // The stream depends on the layer's index, so inserting or moving a layer changes the random
    // parts of those whose index shifts.
    part.rng = Rng(seed + 0x632BE59BD9B4E019ull * (i + 1));
    double at = 0, dur = 0;
    part.layer = readLayer(lr, clip, at, dur);
    // Advances part.rng, which is stored as it stands afterwards, so rendering continues the
    // stream rather than repeating the draws used for placement.
    part.copies = placeCopies(lr, part.layer, clip, at, dur, part.rng);
    plan->parts.push_back(std::move(part));
  }
  plan->name = std::move(name);
  plan->sampleRate = sampleRate;
  return SynthPlan{std::move(plan)};
}

AudioClip render(const SynthPlan& p) {
  static const std::atomic<bool> never{false};
  AudioClip out;
  render(p, never, out);
  return out;
}

bool render(const SynthPlan& p, const std::atomic<bool>& cancel, AudioClip& result) {
  const SynthPlanData& plan = *p.data;
  const int sampleRate = plan.sampleRate;
  AudioClip out;
  out.name = plan.name;
  out.sampleRate = sampleRate;
  out.loopable = plan.clip.loop;
  out.samples.assign(static_cast<size_t>(std::llround(plan.clip.duration * sampleRate)), 0.0f);
  for (const SynthPlanData::Part& part : plan.parts) {
    // Drawn from a copy: the plan is const and shared, and each render of it has to start at the
    // same state to give the same clip.
    Rng rng = part.rng;
    for (const Copy& c : part.copies) {
      // Relaxed order is enough, as no other data is read on the strength of the flag. The check
      // comes before each copy, so one already begun is finished first.
      if (cancel.load(std::memory_order_relaxed)) return false;
      renderCopy(part.layer, c, rng, out.samples, sampleRate, plan.clip.loop);
    }
  }

  float peak = 0;
  for (float s : out.samples) peak = std::max(peak, std::abs(s));
  if (peak < 1e-6f) throw SynthError("/layers: the clip renders silent");
  // Quiet mixes are raised as well as loud ones lowered: a peak of 2 with level 0.7 scales by
  // 0.35, so layer gains matter only relative to one another.
  const float scale = static_cast<float>(plan.level) / peak;
  for (float& s : out.samples) s *= scale;
  if (!plan.clip.loop) {
    // Short fades at the edges: a clip that starts or stops mid-wave would click.
    size_t in = std::min(out.samples.size() / 4, static_cast<size_t>(sampleRate / 1000));
    // At 44100 the fades last 44 samples in and 220 out, each held to a quarter of the clip so
    // that they can't overlap. A length of 0 skips its loop, and with it the division.
    size_t tail = std::min(out.samples.size() / 4, static_cast<size_t>(sampleRate / 200));
    for (size_t i = 0; i < in; ++i) out.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < tail; ++i) out.samples[out.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
  }
  // Assigned last, so a cancelled render or a silent mix leaves the caller's clip untouched.
  result = std::move(out);
  return true;
}

double duration(const SynthPlan& p) { return p.data->clip.duration; }

AudioClip synthesize(std::string name, const Json& recipe, int sampleRate) {
  return render(planSynthesis(std::move(name), recipe, sampleRate));
}

}  // namespace zk
