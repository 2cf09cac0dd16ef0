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
  std::string label;
  std::vector<std::string> names;
  GameObject* target = nullptr;
  MeshRenderer* look = nullptr;
  std::vector<Transform*> points;
  std::vector<HandlerBinding> onClick;
  int hits = 0;
  void Hit() { ++hits; }
  void HitBy(int n) { hits += n; }
};
// A station-like component whose anchors a scene must bind.
class Anchored : public Component {
 public:
  Transform* anchor = nullptr;
  GameObject* cup = nullptr;
  GameObject* hint = nullptr;
};
}  // namespace

ZK_REGISTER_COMPONENT(Anchored) {
  ZK_REFS(schema, Anchored, anchor, cup);
  ZK_OPTIONAL_REFS(schema, Anchored, hint);
}

ZK_REGISTER_COMPONENT(Wired) {
  schema.field("speed", &Wired::speed)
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
    dir_ = fs::temp_directory_path() / ("zk_scene_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    EngineTest::TearDown();
  }
  fs::path write(const std::map<std::string, std::string>& files) {
    for (auto& [name, text] : files) {
      fs::create_directories((dir_ / name).parent_path());
      std::ofstream(dir_ / name) << text;
    }
    return dir_ / "main.json";
  }
};

TEST_F(SceneLoaderTest, ValidSceneLoadsWithIncludesTemplatesAndBindings) {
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
  EXPECT_EQ(a->layer, 8);
  Wired* w = a->getComponent<Wired>();
  EXPECT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->names, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(w->target, s.findById("b"));
  ASSERT_NE(w->look, nullptr);
  EXPECT_EQ(w->look->mesh, "sphere");
  ASSERT_EQ(w->points.size(), 2u);
  EXPECT_EQ(w->points[1]->gameObject().name, "Marker");
  EXPECT_FALSE(s.findById("b")->activeSelf());
  EXPECT_EQ(s.findById("b")->name, "b");
  EXPECT_EQ(s.findById("station.cup")->transform().position(), Vec3(11, 0, 0));
  Wired* button = s.findById("button")->getComponent<Wired>();
  ASSERT_EQ(button->onClick.size(), 1u);
  EXPECT_TRUE(button->onClick[0].invoke(s));
  EXPECT_EQ(w->hits, 3);
}

TEST_F(SceneLoaderTest, EveryProblemIsReportedWithItsFileAndPath) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // "file:path" prefixes, one per problem
  };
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
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto problems = SceneLoader::check(write(c.files));
    ASSERT_EQ(problems.size(), c.expected.size());
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_EQ(problems[i].str().rfind(c.expected[i], 0), 0u) << problems[i].str();
  }
}

TEST_F(SceneLoaderTest, AStationFileAttachesItsComponentToASharedObject) {
  auto file = write({{"main.json", R"({"objects": [
        {"id": "tasks", "name": "TaskManager"},
        {"id": "place", "include": "station.json", "position": [5, 0, 0]}]})"},
                     {"station.json", R"({"objects": [
        {"id": "station.anchor", "name": "CupPos", "position": [1, 0, 0]},
        {"id": "station.cup", "name": "Cup"},
        {"attach": "tasks", "components": [{"type": "Anchored", "anchor": "station.anchor", "cup": "station.cup"}]}]})"}});
  auto scene = SceneLoader::load(file, "t", 0);
  GameObject* tasks = scene->findById("tasks");
  ASSERT_NE(tasks, nullptr);
  auto* a = tasks->getComponent<Anchored>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->cup, scene->findById("station.cup"));
  ASSERT_NE(a->anchor, nullptr);
  EXPECT_FLOAT_EQ(a->anchor->position().x, 6.0f);  // in the place's space
  EXPECT_EQ(a->hint, nullptr);
}

TEST_F(SceneLoaderTest, BrokenSceneNeverStartsAndLeavesTheOldOneRunning) {
  auto good = write({{"main.json", R"({"objects": [{"id": "a"}]})"}});
  SceneManager& sm = SceneManager::instance();
  sm.setScenes({{0, "good", "main.json"}, {1, "bad", "bad.json"}});
  write({{"bad.json", R"({"objects": [{"id": "x", "components": [{"type": "Wired", "target": "y"}]}]})"}});
  sm.setBuilder(SceneLoader::builder(dir_));
  ASSERT_TRUE(sm.loadNow(0));
  EXPECT_THROW(sm.loadNow(1), SceneLoadError);
  EXPECT_EQ(sm.activeScene()->name(), "good");
  (void)good;
}

TEST_F(SceneLoaderTest, ShippedScenesAreSound) {
  auto scenes = fs::path(ZK_SOURCE_ASSETS) / "scenes";
  for (auto& e : SceneLoader::readManifest(scenes / "scenes.json")) {
    if (!fs::exists(scenes / e.file)) continue;  // scenes still being built
    auto problems = SceneLoader::check(scenes / e.file);
    for (auto& p : problems) ADD_FAILURE() << e.name << ": " << p.str();
  }
}
