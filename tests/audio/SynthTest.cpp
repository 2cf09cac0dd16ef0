// The synthesizer and the shipped recipes: every sound the game needs is there, renders the
// same every time, is audible and never clips; broken recipes are reported by path.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

using namespace zk;
using Json = nlohmann::json;

namespace {

// Peak is the largest absolute sample and shows clipping; rms is the level over the whole clip and
// shows a sound that is silent apart from one spike. An empty clip gives 0 for both.
struct Stats {
  float peak = 0;
  double rms = 0;
};
Stats stats(const AudioClip& c) {
  Stats s;
  double sum = 0;
  for (float x : c.samples) {
    s.peak = std::max(s.peak, std::abs(x));
    // The squares are summed in double, as tens of thousands of small terms would lose precision
    // in a float.
    sum += double(x) * x;
  }
  // The guard keeps an empty clip from dividing 0 by 0, which would give NaN.
  s.rms = c.samples.empty() ? 0 : std::sqrt(sum / c.samples.size());
  return s;
}

// Reads the recipes apart from AudioClips, so that tests can call synthesize on them directly and
// compare the result with what the library hands out. The last two arguments let a syntax error
// throw and allow comments in the JSON.
Json shippedRecipes() {
  std::ifstream in(AudioClips::defaultRecipes());
  return Json::parse(in, nullptr, true, true);
}

// The clips that the shipped audio manager plays, slot by slot.
const char* kGameClips[] = {"music_kitchen", "ui_click",   "coins",         "powder_pour", "typing",
                            "liquid_pour",   "ting",       "dough_mixer",   "oven",        "timer",
                            "sizzle",        "deep_fry",   "water_boil",    "tea_pour",    "money_count",
                            "star",          "delivery_jingle", "lid",      "blender",     "wash_hands",
                            "dishwasher",    "soup_boil"};

}  // namespace

TEST(Synth, ShippedClipsAreAudibleNeverClipAndAllDiffer) {
  AudioClips& lib = AudioClips::instance();
  ASSERT_GT(lib.load(AudioClips::defaultRecipes()), 0);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(lib.problems().empty()) << lib.problems().front();
  // Holds whole sample vectors, so two clips count as the same only if every sample is equal.
  std::set<std::vector<float>> seen;
  for (const char* name : kGameClips) {
    SCOPED_TRACE(name);
    auto clip = lib.find(name);
    ASSERT_NE(clip, nullptr);
    Stats s = stats(*clip);
    EXPECT_LE(s.peak, 0.89f + 1e-6f);  // headroom: no clipping even at full volume
    EXPECT_GT(s.peak, 0.3f);
    EXPECT_GT(s.rms, 0.01);  // not a near-silent click
    EXPECT_GT(clip->duration(), 0.05);
    // The peak alone would not show a NaN: std::max(s.peak, NaN) compares false and keeps the old
    // peak. It must also come before the insert below, since NaN breaks the ordering that the set
    // relies on.
    for (float x : clip->samples) ASSERT_TRUE(std::isfinite(x));
    EXPECT_TRUE(seen.insert(clip->samples).second) << "same sound as another clip";
  }
  EXPECT_TRUE(lib.find("music_kitchen")->loopable);
  EXPECT_GT(lib.find("music_kitchen")->duration(), 8.0);  // a few bars, not a jingle
}

TEST(Synth, RenderingIsDeterministic) {
  Json recipes = shippedRecipes();
  for (const char* name : {"sizzle", "music_kitchen", "typing"}) {
    AudioClip a = synthesize(name, recipes["clips"][name]);
    AudioClip b = synthesize(name, recipes["clips"][name]);
    EXPECT_EQ(a.samples, b.samples) << name;
  }
  // The random parts come from the seed: another seed, another sound.
  Json r = recipes["clips"]["sizzle"];
  // r is a copy, so the shipped seed is still in recipes for the comparison on the next line.
  r["seed"] = 7;
  EXPECT_NE(synthesize("sizzle", r).samples, synthesize("sizzle", recipes["clips"]["sizzle"]).samples);
}

// The shipped library renders its clips on a worker while the game starts; a clip asked
// for first, one the worker got to and one rendered at once all come out as synthesize
// makes them.
TEST(Synth, ClipsRenderedInTheBackgroundAreTheSameAsAtOnce) {
  Json recipes = shippedRecipes();
  AudioClips& lib = AudioClips::instance();
  // The library is one instance for the whole process and may still hold clips from an earlier
  // test; emptied, it has to render them anew.
  lib.clear();
  lib.prepareInBackground();
  auto first = lib.find("music_kitchen");  // most likely still to do: rendered here or waited for
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->samples, synthesize("music_kitchen", recipes["clips"]["music_kitchen"]).samples);
  std::vector<std::string> names = lib.names();
  EXPECT_EQ(names.size(), recipes["clips"].size());
  for (const std::string& name : names) {
    auto clip = lib.find(name);
    ASSERT_NE(clip, nullptr) << name;
    // Exact equality, not a tolerance: it must not matter which thread rendered the clip or in
    // what order.
    EXPECT_EQ(clip->samples, synthesize(name, recipes["clips"][name]).samples) << name;
  }
  EXPECT_TRUE(lib.problems().empty());
  lib.clear();
  lib.prepareInBackground();
  lib.clear();  // stops the worker halfway; the next use starts afresh
  EXPECT_EQ(lib.find("ting")->samples, synthesize("ting", recipes["clips"]["ting"]).samples);
}

TEST(Synth, LoopsRunSeamlesslyIntoTheirStart) {
  // A loop's wrap point must be no louder a jump than the sound's own sample steps.
  Json recipes = shippedRecipes();
  for (const char* name : {"music_kitchen", "dough_mixer", "blender", "dishwasher"}) {
    AudioClip c = synthesize(name, recipes["clips"][name]);
    float maxStep = 0;
    // The largest jump between neighbours inside the clip is the yardstick for the jump from the
    // last sample back to the first. Samples 0, 0.2, 0.1 have a largest step of 0.2 and a wrap of
    // 0.1, so they would pass.
    for (size_t i = 1; i < c.samples.size(); ++i) maxStep = std::max(maxStep, std::abs(c.samples[i] - c.samples[i - 1]));
    EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), maxStep) << name;
  }
}

TEST(Synth, ToneHasItsPitchAndLength) {
  AudioClip c = synthesize("a", Json::parse(R"({"duration": 1, "layers": [{"type": "tone", "note": "A4"}]})"));
  // One second at 44100 samples per second.
  ASSERT_EQ(c.samples.size(), 44100u);
  int crossings = 0;
  // Adds 1 for each change of sign, with zero counted as positive. A cycle changes sign twice, so
  // 440 Hz gives about 880 crossings in the second, halved below; the tolerance covers the cycles
  // cut at the ends.
  for (size_t i = 1; i < c.samples.size(); ++i) crossings += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  EXPECT_NEAR(crossings / 2.0, 440.0, 3.0);
  EXPECT_NEAR(stats(c).peak, 0.7f, 1e-4f);  // normalised to the default level
}

TEST(Synth, NoteNames) {
  EXPECT_DOUBLE_EQ(noteFrequency("A4"), 440.0);
  EXPECT_NEAR(noteFrequency("C4"), 261.626, 1e-3);
  EXPECT_NEAR(noteFrequency("A#4"), noteFrequency("Bb4"), 1e-9);
  // The octave may be negative: A-1 lies five octaves below A4, and 440 / 32 = 13.75.
  EXPECT_NEAR(noteFrequency("A-1"), 13.75, 1e-9);
  // A name that cannot be read gives a negative frequency instead of an exception. Refused here
  // are a missing octave, a letter outside A to G, lower case, a two-digit octave and an unknown
  // accidental.
  for (const char* bad : {"", "H4", "A", "a4", "A44", "C#", "Cx4"}) EXPECT_LT(noteFrequency(bad), 0) << bad;
}

TEST(Synth, BadRecipesNameThePathOfTheProblem) {
  struct Case {
    const char* recipe;
    const char* error;
  };
  // Each error is a fragment of the message and mostly starts with the path into the recipe, list
  // positions counted from 0. Faulty notes show the difference: without a tempo the list itself is
  // named, with one the short entry is, as /layers/0/notes/0.
  const Case cases[] = {
      {R"({"layers": [{"type": "tone"}]})", "/duration: a clip needs a \"duration\""},
      {R"({"duration": 1, "layers": []})", "/layers: a clip needs at least one layer"},
      {R"({"duration": 1, "layers": [{"type": "bell"}]})", "/layers/0/type: expected \"tone\" or \"noise\""},
      {R"({"duration": 1, "layers": [{"type": "tone", "wave": "sqare"}]})", "/layers/0/wave:"},
      {R"({"duration": 1, "layers": [{"type": "tone", "note": "H4"}]})", "/layers/0/note: expected a note name"},
      {R"({"duration": 1, "layers": [{"type": "tone", "freq": -5}]})", "/layers/0/freq: expected a number in"},
      {R"({"duration": 1, "layers": [{"type": "tone", "fraq": 300}]})", "/layers/0/fraq: unknown key 'fraq'"},
      {R"({"duration": 1, "layers": [{"type": "tone", "notes": [["C4", 0, 1]]}]})", "/layers/0/notes: notes need"},
      {R"({"duration": 1, "tempo": 60, "layers": [{"type": "tone", "notes": [["C4", 0]]}]})", "/layers/0/notes/0:"},
      {R"({"duration": 1, "layers": [{"type": "noise", "gain": 0}]})", "renders silent"},
      {R"({"duration": 900, "layers": [{"type": "noise"}]})", "/duration: expected a number in"},
      {R"({"duration": 1, "layers": [{"type": "tone", "harmonics": [[0, 1]]}]})", "/layers/0/harmonics/0:"},
  };
  for (const Case& c : cases) {
    try {
      synthesize("x", Json::parse(c.recipe));
      // Reached only if synthesize did not throw. Exceptions other than SynthError are not caught
      // here and fail the test as well.
      ADD_FAILURE() << "accepted " << c.recipe;
    } catch (const SynthError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.recipe << " -> " << e.what();
    }
  }
}

TEST(Synth, LibraryKeepsTheGoodClipsOfAPartlyBrokenFile) {
  // The process id keeps test runs going on at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("zk_synth_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before load reads it.
    std::ofstream(dir / "mixed.json") << R"({"clips": {
      "good": {"duration": 0.2, "layers": [{"type": "tone", "note": "C5"}]},
      "bad": {"duration": 0.2, "layers": [{"type": "tone", "note": "Q9"}]}}})";
    std::ofstream(dir / "broken.json") << "{\"clips\": {";
  }
  AudioClips& lib = AudioClips::instance();
  // load returns the number of clips it could use, not the number in the file.
  EXPECT_EQ(lib.load(dir / "mixed.json"), 1);
  EXPECT_TRUE(lib.contains("good"));
  EXPECT_FALSE(lib.contains("bad"));
  ASSERT_EQ(lib.problems().size(), 1u);
  EXPECT_NE(lib.problems()[0].find("mixed.json: /clips/bad/layers/0/note"), std::string::npos) << lib.problems()[0];

  EXPECT_EQ(lib.load(dir / "broken.json"), 0);
  // Still one entry, not two: a load replaces the problems of the load before it.
  ASSERT_EQ(lib.problems().size(), 1u);
  EXPECT_NE(lib.problems()[0].find("JSON syntax"), std::string::npos);
  EXPECT_EQ(lib.load(dir / "missing.json"), 0);
  EXPECT_NE(lib.problems()[0].find("cannot open"), std::string::npos);

  lib.clear();  // later tests get the shipped sounds again
  std::filesystem::remove_all(dir);
}

TEST(Synth, WavExportIsAValidFile) {
  auto file = std::filesystem::temp_directory_path() / ("zk_clip_" + std::to_string(::getpid()) + ".wav");
  AudioClip c = synthesize("a", Json::parse(R"({"duration": 0.1, "layers": [{"type": "tone", "note": "A4"}]})"));
  ASSERT_TRUE(writeWav(c, file));
  // A 44-byte header, then 2 bytes per sample: 0.1 s is 4410 samples, so 44 + 8820 = 8864 bytes.
  EXPECT_EQ(std::filesystem::file_size(file), 44u + c.samples.size() * 2);
  std::filesystem::remove(file);
}
