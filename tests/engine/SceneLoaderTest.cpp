/*
 * Writes small JSON scenes into a temporary directory and runs the scene loader over them. load
 * builds a Scene from a file, check returns the list of problems, and readManifest reads the scene
 * list and throws when it is bad. Tests of broken input are tables: each case gives the files to
 * write and the "file:path" at which a problem must be reported, so a wrong place fails as surely
 * as a missed error. Two components registered here supply the fields, references and handlers
 * that the scenes use. The last test runs check over the project's own scenes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "EngineTestUtil.h"
#include "engine/core/Registry.h"
#include "engine/core/HandlerBinding.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene_io/SceneLoader.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {
// A component with every kind of schema entry, for the loader to fill.
class Wired : public Component {
 public:
  float speed = 1;
  int count = 0;
  std::string label;
  std::vector<std::string> names;
  GameObject* target = nullptr;
  // A scene gives an object id here, and the loader looks for a MeshRenderer on that object. An id
  // whose object has none is an error, as in the "look": "a" case below.
  MeshRenderer* look = nullptr;
  std::vector<Transform*> points;
  // Each binding names its target, component and handler, and is carried out by invoke with the
  // scene to search.
  std::vector<HandlerBinding> onClick;
  // Not in the schema, so it changes through the two handlers alone and shows whether a binding
  // really fired.
  int hits = 0;
  void Hit() { ++hits; }
  // Takes the binding's "arg", while Hit takes none; giving Hit an argument is reported as a bad
  // binding.
  void HitBy(int n) { hits += n; }
};
// A station-like component whose anchors a scene must bind.
class Anchored : public Component {
 public:
  Transform* anchor = nullptr;
  GameObject* cup = nullptr;
  // Optional: a scene may leave it out, and it then stays null. Leaving out anchor or cup, or
  // binding either to null, is an error.
  GameObject* hint = nullptr;
};
}  // namespace

ZK_REGISTER_COMPONENT(Anchored) {
  ZK_REFS(schema, Anchored, anchor, cup);
  ZK_OPTIONAL_REFS(schema, Anchored, hint);
}

ZK_REGISTER_COMPONENT(Wired) {
  // The strings are the keys and handler names that scene files use. A component key that isn't
  // listed is reported as a problem instead of being skipped, as the misspelt "sped" shows.
  schema.field("speed", &Wired::speed)
      .field("count", &Wired::count)
      .field("label", &Wired::label)
      .field("names", &Wired::names)
      .field("onClick", &Wired::onClick)
      .ref("target", &Wired::target)
      .ref("look", &Wired::look)
      .ref("points", &Wired::points)
      .handler("Hit", &Wired::Hit)
      .handler("HitBy", &Wired::HitBy);
}

class SceneLoaderTest : public test::EngineTest {
 protected:
  fs::path dir_;
  void SetUp() override {
    EngineTest::SetUp();
    // Process id plus test name keeps test processes that run side by side out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("zk_scene_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run with the same name may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    EngineTest::TearDown();
  }
  fs::path write(const std::map<std::string, std::string>& files) {
    for (auto& [name, text] : files) {
      // File names may contain folders, which have to exist before the stream can open the file.
      fs::create_directories((dir_ / name).parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the loader reads the file.
      std::ofstream(dir_ / name) << text;
    }
    // Returned even when this call didn't write main.json. Files from earlier calls stay in place,
    // so a later call can replace one file of a set.
    return dir_ / "main.json";
  }
};

TEST_F(SceneLoaderTest, ValidSceneLoadsWithIncludesTemplatesAndBindings) {
  // One scene spread over three files. ui.json is included at the top and its button targets "a"
  // from main.json; station.json is included under "group" and takes that object's position. In
  // the template, "$" stands for the id of the object that uses it, so "$.marker" becomes
  // "b.marker" for object b.
  auto file = write({{"main.json", R"({
      // comments are allowed
      "templates": {"spot": {"mesh": "sphere", "color": [1, 0, 0, 1],
                             "children": [{"id": "$.marker", "name": "Marker"}]}},
      "include": ["ui.json"],
      "objects": [
        {"id": "a", "name": "Bread.", "tag": "Taskobject", "layer": "hand", "position": [1, 2, 3],
         "components": [{"type": "Wired", "speed": 2.5, "label": "x", "names": ["p", "q"],
                         "target": "b", "look": "b", "points": ["b", "b.marker"]}]},
        {"id": "b", "template": "spot", "active": false},
        {"id": "group", "include": "station.json", "position": [10, 0, 0]}
      ]})"},
                     {"ui.json", R"({"objects": [{"id": "button", "components": [{"type": "Wired",
                       "onClick": [{"target": "a", "component": "Wired", "handler": "HitBy", "arg": 3}]}]}]})"},
                     {"station.json", R"({"objects": [{"id": "station.cup", "name": "Cup", "position": [1, 0, 0]}]})"}});
  auto scene = SceneLoader::load(file, "main", 0);
  Scene& s = SceneManager::instance().setActiveScene(std::move(scene));
  GameObject* a = s.findById("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Bread.");
  // The file gives the layer by name; the object stores its index.
  EXPECT_EQ(a->layer, 8);
  Wired* w = a->getComponent<Wired>();
  EXPECT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->names, (std::vector<std::string>{"p", "q"}));
  // "a" refers to "b", which comes later in the file, so references can't be resolved until the
  // objects exist.
  EXPECT_EQ(w->target, s.findById("b"));
  ASSERT_NE(w->look, nullptr);
  // The mesh comes from the template, so template content must be in place before the component
  // reference is looked up.
  EXPECT_EQ(w->look->mesh, "sphere");
  ASSERT_EQ(w->points.size(), 2u);
  EXPECT_EQ(w->points[1]->gameObject().name, "Marker");
  EXPECT_FALSE(s.findById("b")->activeSelf());
  // Neither the object nor its template gives a name, so the id serves as one.
  EXPECT_EQ(s.findById("b")->name, "b");
  // The cup's local x of 1 is added to the group's 10.
  EXPECT_EQ(s.findById("station.cup")->transform().position(), Vec3(11, 0, 0));
  Wired* button = s.findById("button")->getComponent<Wired>();
  ASSERT_EQ(button->onClick.size(), 1u);
  // The button's binding crosses files: it finds "a" in the scene and calls HitBy(3), which takes
  // hits from 0 to 3.
  EXPECT_TRUE(button->onClick[0].invoke(s));
  EXPECT_EQ(w->hits, 3);
}

TEST_F(SceneLoaderTest, EveryProblemIsReportedWithItsFileAndPath) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // "file:path" prefixes, one per problem
  };
  // Expected places stand in the order check returns them: "look" comes before "target" although
  // the file writes them the other way round. The duplicate id is reported in main.json, not in
  // b.json, because the included object already holds the id. A required reference that is left
  // out has no key to point at, so its problem names the component and the field; one bound to
  // null is reported at its key.
  const std::vector<Case> cases = {
      {"unknown component type",
       {{"main.json", R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})"}},
       {"main.json:/objects/0/components/0/type"}},
      {"unknown field",
       {{"main.json", R"({"objects": [{"id": "a", "components": [{"type": "Wired", "sped": 1}]}]})"}},
       {"main.json:/objects/0/components/0/sped"}},
      {"wrong value type",
       {{"main.json", R"({"objects": [{"id": "a", "position": [1, 2], "components": [{"type": "Wired", "speed": "fast"}]}]})"}},
       {"main.json:/objects/0/position", "main.json:/objects/0/components/0/speed"}},
      {"unresolved and mistyped references",
       {{"main.json", R"({"objects": [{"id": "a", "components": [{"type": "Wired", "target": "ghost", "look": "a"}]}]})"}},
       {"main.json:/objects/0/components/0/look", "main.json:/objects/0/components/0/target"}},
      {"duplicate id in an included file",
       {{"main.json", R"({"include": ["b.json"], "objects": [{"id": "a"}]})"},
        {"b.json", R"({"objects": [{"id": "a"}]})"}},
       {"main.json:/objects/0/id"}},
      {"include cycle",
       {{"main.json", R"({"include": ["b.json"]})"}, {"b.json", R"({"include": ["main.json"]})"}},
       {"b.json:/include/0"}},
      {"missing file",
       {{"main.json", R"({"objects": [{"include": "rooms/none.json"}]})"}},
       {"main.json:/objects/0/include"}},
      {"bad button binding",
       {{"main.json", R"({"objects": [{"id": "a", "components": [{"type": "Wired", "onClick": [
           {"target": "a", "component": "Wired", "handler": "Hit", "arg": 1},
           {"target": "a", "component": "Wired", "handler": "Fly"}]}]}]})"}},
       {"main.json:/objects/0/components/0/onClick/0", "main.json:/objects/0/components/0/onClick/1"}},
      {"syntax error", {{"main.json", R"({"objects": [ )"}}, {"main.json:/"}},
      {"a required reference left out, one bound to null",
       {{"main.json", R"({"objects": [{"id": "a", "components": [{"type": "Anchored", "cup": null}]}]})"}},
       {"main.json:/objects/0/components/0: Anchored.anchor", "main.json:/objects/0/components/0/cup"}},
      {"attach with keys of an object",
       {{"main.json", R"({"objects": [{"attach": "a", "name": "x", "components": []}, {"id": "a"}]})"}},
       {"main.json:/objects/0/name"}},
      {"attach to an unknown object",
       {{"main.json", R"({"objects": [{"attach": "nobody", "components": [{"type": "Wired"}]}]})"}},
       {"main.json:/objects/0/attach"}},
      {"missing id and unknown key",
       {{"main.json", R"({"objects": [{"name": "x"}, {"id": "b", "colour": [1, 1, 1, 1]}]})"}},
       {"main.json:/objects/0/id", "main.json:/objects/1/colour"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so a file from an earlier case can't satisfy an include that is meant
    // to be missing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto problems = SceneLoader::check(write(c.files));
    // Must match before the loop indexes both lists. It also catches follow-on errors: one mistake
    // may not be reported twice.
    ASSERT_EQ(problems.size(), c.expected.size());
    // rfind with position 0 can match at the very start only, which makes it a "starts with" test;
    // the message after the path is left open.
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_EQ(problems[i].str().rfind(c.expected[i], 0), 0u) << problems[i].str();
  }
}

TEST_F(SceneLoaderTest, AStationFileAttachesItsComponentToASharedObject) {
  // The "attach" entry creates no object. It adds its component to "tasks", which main.json
  // declares, while its references point at objects of the station file.
  auto file = write({{"main.json", R"({"objects": [
        {"id": "tasks", "name": "TaskManager"},
        {"id": "place", "include": "station.json", "position": [5, 0, 0]}]})"},
                     {"station.json", R"({"objects": [
        {"id": "station.anchor", "name": "CupPos", "position": [1, 0, 0]},
        {"id": "station.cup", "name": "Cup"},
        {"attach": "tasks", "components": [{"type": "Anchored", "anchor": "station.anchor", "cup": "station.cup"}]}]})"}});
  // This scene is never made active; lookups, references and world positions must work on a scene
  // that has only been loaded.
  auto scene = SceneLoader::load(file, "t", 0);
  GameObject* tasks = scene->findById("tasks");
  ASSERT_NE(tasks, nullptr);
  auto* a = tasks->getComponent<Anchored>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->cup, scene->findById("station.cup"));
  ASSERT_NE(a->anchor, nullptr);
  // The place's x of 5 plus the anchor's local 1 gives 6.
  EXPECT_FLOAT_EQ(a->anchor->position().x, 6.0f);  // in the place's space
  EXPECT_EQ(a->hint, nullptr);
}

namespace {
// An object tree `levels` deep, each object the only child of the one before.
std::string nested(int levels) {
  // Each level opens one object and one array, so JSON depth grows twice as fast as object depth.
  // 70 levels make 142 nested brackets, within the limit of 256, and so reach the check for 64
  // object levels; 1000 levels make 2002 and are stopped by the JSON limit first.
  std::string s = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) s += R"({"id": "n)" + std::to_string(i) + R"(", "children": [)";
  // Closes the levels from the inside out; the innermost object is left with an empty children
  // array.
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

// Templates t0..t5, each with ten children of the next: a hundred thousand objects from one line.
std::string fanOut() {
  // The root uses t0, so the levels hold 1, 10, 100, 1000, 10000 and 100000 objects, 111111 in
  // all. The limit of 20000 has to stop the expansion while it runs, not after everything is
  // built.
  std::string s = R"({"templates": {)";
  for (int t = 0; t < 6; ++t) {
    s += R"("t)" + std::to_string(t) + R"(": {"children": [)";
    // t5 gets no children, which ends the chain: this is plain growth, not a template that uses
    // itself.
    for (int c = 0; c < 10 && t < 5; ++c)
      s += std::string(c ? "," : "") + R"({"id": "$.)" + std::to_string(c) + R"(", "template": "t)" + std::to_string(t + 1) + R"("})";
    s += "]}" + std::string(t < 5 ? "," : "");
  }
  return s + R"(}, "objects": [{"id": "root", "template": "t0"}]})";
}
}  // namespace

// Files a fuzzer, a slip of the hand or a hostile mod could hand the loader: each one is
// refused with its file, JSON path and what is wrong, and none may crash it or eat memory.
TEST_F(SceneLoaderTest, HostileSceneFilesAreRefusedWithTheirPathAndReason) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::string where;    // "file:path" of the (first) problem
    std::string message;  // part of its message
  };
  // Wraps the given text as extra fields of one Wired component on object "a", so a bad field is
  // reported under /objects/0/components/0.
  auto component = [](const std::string& fields) {
    return R"({"objects": [{"id": "a", "components": [{"type": "Wired", )" + fields + "}]}]}";
  };
  // The numbers are picked to get past a careless conversion. 4294967297 is 2^32 + 1 and would
  // wrap to 1 in a 32-bit int, and 4294967296 would wrap to 0, a valid layer, so the range must be
  // checked before narrowing. 1e39 fits a double but not a float, whose largest value is about
  // 3.4e38, so it parses and must be caught at the field; 1e999 is too large even for a double and
  // is refused while the text is read.
  const std::vector<Case> cases = {
      {"number beyond double range", {{"main.json", R"({"objects": [{"id": "a", "position": [1e999, 2.85, 17.44]}]})"}},
       "main.json:/objects/0/position/0", "number out of range: '1e999'"},
      {"overflow in an included file", {{"main.json", R"({"include": ["b.json"]})"}, {"b.json", R"({"objects": [{"id": "b", "components": [{"type": "Wired", "speed": -1e400}]}]})"}},
       "b.json:/objects/0/components/0/speed", "number out of range"},
      {"syntax error names its place", {{"main.json", R"({"objects": [{"id": "a"}, {"id": }]})"}},
       "main.json:/objects/1/id", "JSON syntax"},
      {"template whose child uses it", {{"main.json", R"({"templates": {"shelf": {"children": [{"id": "$.s", "template": "shelf"}]}},
         "objects": [{"id": "a", "template": "shelf"}]})"}},
       "main.json:/templates/shelf", "template 'shelf' uses itself (shelf -> shelf)"},
      {"templates using each other", {{"main.json", R"({"templates": {"a": {"template": "b"}, "b": {"children": [{"id": "$.x", "template": "a"}]}},
         "objects": [{"id": "o", "template": "a"}]})"}},
       "main.json:/templates/a", "(a -> b -> a)"},
      {"template through an included file", {{"main.json", R"({"templates": {"box": {"children": [{"include": "box.json"}]}},
         "objects": [{"id": "o", "template": "box"}]})"}, {"box.json", R"({"objects": [{"id": "inner", "template": "box"}]})"}},
       "main.json:/templates/box", "uses itself"},
      {"templates fanning out past the object limit", {{"main.json", fanOut()}},
       "main.json:/objects/0/children", "more than 20000 objects"},
      {"objects nested 70 deep", {{"main.json", nested(70)}},
       "main.json:/objects/0/children/0/children/0", "objects nest deeper than 64 levels"},
      {"objects nested 1000 deep", {{"main.json", nested(1000)}}, "main.json:/objects/0/children/0", "nested deeper than 256 levels"},
      {"objects nested 30000 deep", {{"main.json", nested(30000)}}, "main.json:/objects/0/children/0", "nested deeper than 256 levels"},
      {"integer beyond int", {{"main.json", component(R"("count": 4294967297)")}},
       "main.json:/objects/0/components/0/count", "4294967297 is out of range (-2147483648..2147483647)"},
      {"huge float for an integer", {{"main.json", component(R"("count": 1e300)")}},
       "main.json:/objects/0/components/0/count", "is out of range"},
      {"fraction for an integer", {{"main.json", component(R"("count": 2.5)")}},
       "main.json:/objects/0/components/0/count", "expected a whole number"},
      {"float beyond float range", {{"main.json", component(R"("speed": 1e39)")}},
       "main.json:/objects/0/components/0/speed", "1e+39 is out of range for a float"},
      {"position beyond float range", {{"main.json", R"({"objects": [{"id": "a", "position": [0, 1e39, 0]}]})"}},
       "main.json:/objects/0/position", "item 1: 1e+39 is out of range for a float"},
      {"layer beyond int", {{"main.json", R"({"objects": [{"id": "a", "layer": 4294967296}]})"}},
       "main.json:/objects/0/layer", "expected a layer index 0..31"},
      {"button argument beyond int", {{"main.json", component(R"("onClick": [{"target": "a", "component": "Wired", "handler": "HitBy", "arg": 4294967297}])")}},
       "main.json:/objects/0/components/0/onClick", "arg must be an int"},
      {"animation key time beyond float", {{"main.json", R"({"objects": [{"id": "a", "components": [{"type": "Animator", "clip": {"keys": [{"t": 1e39}]}}]}]})"}},
       "main.json:/objects/0/components/0/clip", "t: 1e+39 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto problems = SceneLoader::check(write(c.files));  // what a start runs too
    // Guards the reads of problems[0] below; further problems may follow and aren't compared.
    ASSERT_FALSE(problems.empty());
    // The place is compared as a prefix too, so the nested cases need just the first steps of a
    // very long path.
    EXPECT_EQ(problems[0].str().rfind(c.where, 0), 0u) << problems[0].str();
    // The message is searched for a fragment, so its other wording can change without breaking the
    // case.
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].str();
  }
}

// A name that components find their collaborators by ("Hands") names one object of a scene:
// a second one is an error at its own place, whatever file it comes from; other names may
// repeat.
TEST_F(SceneLoaderTest, ASecondObjectWithALookupNameIsAnError) {
  // Makes "Hands" a name that must be unique. Without this entry it could repeat freely, as "Tray"
  // does in the scene below.
  LookupNames::instance().add("Hands");
  auto problems = SceneLoader::check(write({
      {"main.json", R"({"include": ["player.json"], "objects": [
         {"id": "tray.a", "name": "Tray"}, {"id": "tray.b", "name": "Tray"}, {"include": "deco.json"}]})"},
      {"player.json", R"({"objects": [{"id": "player", "children": [{"id": "player.hands", "name": "Hands"}]}]})"},
      {"deco.json", R"({"objects": [{"id": "deco.hands", "name": "Hands"}]})"}}));
  // Exactly one problem: the two trays share a name without complaint.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].str().rfind("deco.json:/objects/0/name", 0), 0u) << problems[0].str();
  // The message names the id of the object that already holds the name, so both ends of the clash
  // can be found.
  EXPECT_NE(problems[0].message.find("'player.hands'"), std::string::npos) << problems[0].str();
  // Replaces deco.json alone. main.json and player.json are still there from the first write, so
  // the whole set is checked again, now with a single "Hands".
  EXPECT_TRUE(SceneLoader::check(write({{"deco.json", R"({"objects": [{"id": "deco.hands", "name": "Hand prop"}]})"}})).empty());
}

TEST_F(SceneLoaderTest, ABadSceneListIsAnErrorWithItsPath) {
  // The first two cases differ in where they fail. 1e999 can't be read as a number at all and is
  // reported at its own key; 4294967296 is a valid number but no int, so the entry as a whole is
  // refused.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"scenes": [{"index": 1e999, "name": "home", "file": "home.json"}]})", "/scenes/0/index: number out of range"},
      {R"({"scenes": [{"index": 4294967296, "name": "home", "file": "home.json"}]})", "/scenes/0: expected {index, name, file}"},
      {R"([1, 2])", "/scenes: expected an array of scenes"},
  };
  for (auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // Opening the stream empties the file, so each round replaces the list of the one before.
    std::ofstream(dir_ / "scenes.json") << text;
    try {
      SceneLoader::readManifest(dir_ / "scenes.json");
      // Reached only when readManifest returns without throwing, which means that the bad list was
      // taken.
      ADD_FAILURE() << "accepted";
    } catch (const SceneLoadError& e) {
      ASSERT_EQ(e.problems().size(), 1u);
      EXPECT_NE(e.problems()[0].str().find(expected), std::string::npos) << e.problems()[0].str();
    }
  }
}

TEST_F(SceneLoaderTest, BrokenSceneNeverStartsAndLeavesTheOldOneRunning) {
  auto good = write({{"main.json", R"({"objects": [{"id": "a"}]})"}});
  SceneManager& sm = SceneManager::instance();
  sm.setScenes({{0, "good", "main.json"}, {1, "bad", "bad.json"}});
  // "target" names an object that doesn't exist, so the file is well-formed JSON and fails when
  // its references are resolved.
  write({{"bad.json", R"({"objects": [{"id": "x", "components": [{"type": "Wired", "target": "y"}]}]})"}});
  // The builder finds each entry's file relative to this directory.
  sm.setBuilder(SceneLoader::builder(dir_));
  ASSERT_TRUE(sm.loadNow(0));
  // The error comes out of loadNow itself, and the running scene must not have been given up by
  // then.
  EXPECT_THROW(sm.loadNow(1), SceneLoadError);
  EXPECT_EQ(sm.activeScene()->name(), "good");
  (void)good;
}

TEST_F(SceneLoaderTest, ShippedScenesAreSound) {
  auto scenes = fs::path(ZK_SOURCE_ASSETS) / "scenes";
  for (auto& e : SceneLoader::readManifest(scenes / "scenes.json")) {
    if (!fs::exists(scenes / e.file)) continue;  // scenes still being built
    auto problems = SceneLoader::check(scenes / e.file);
    // A non-fatal failure per problem, so a single run lists everything that is wrong in all the
    // scenes.
    for (auto& p : problems) ADD_FAILURE() << e.name << ": " << p.str();
  }
}
