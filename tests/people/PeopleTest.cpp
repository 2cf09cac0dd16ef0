// The people of the story: every person in every pose keeps its limbs on its body and its
// head on its neck while the clips play, no hand goes through the head, the character scene
// loads and shows every face.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "game/core/Person.h"
#include "tests/people/FaceCheck.h"

using namespace zk;

namespace {

constexpr float kDt = 1.0f / 30.0f;

class PeopleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();
  }
  void TearDown() override {
    Engine::instance().reset();
    Screen::reset();
  }
};

Vec3 at(const Person& p, Person::Joint j) { return p.joint(j)->transform().position(); }

TEST_F(PeopleTest, EveryLimbStaysWithinReachOfItsJointInEveryClip) {
  auto scene = std::make_unique<Scene>("people", -1);
  std::vector<Person*> all;
  int n = 0;
  for (const std::string& who : Person::people())
    for (const std::string& pose : Person::poses()) {
      GameObject& o = scene->createObject("p" + std::to_string(n), who);
      // Turned and scaled as a scene may place a person, at its own place in a row.
      o.transform().setLocalPosition({1.0f * (n % 23), 0, 2.0f * (n / 23)});
      o.transform().setLocalEulerAngles({0, 37.0f * n, 0});
      o.transform().setLocalScale(Vec3(n % 2 ? 1.0f : 1.1f));
      Person& p = o.addComponent<Person>();
      p.who = who;
      p.pose = pose;
      all.push_back(&p);
      ++n;
    }
  SceneManager::instance().setActiveScene(std::move(scene));
  for (Person* p : all) ASSERT_TRUE(p->built()) << p->who << " " << p->pose;

  // Four seconds cover one loop of every clip.
  for (int frame = 0; frame <= 4.0f / kDt; ++frame) {
    if (frame > 0) Engine::instance().frame(kDt);
    if (frame % 3) continue;
    for (Person* p : all) {
      const std::string what = p->who + " " + p->pose + " at frame " + std::to_string(frame);
      float k = Person::heightOf(p->who) * p->transform().lossyScale().x;
      for (int i = 1; i < Person::kJointCount; ++i) {
        auto j = static_cast<Person::Joint>(i);
        float reach = glm::length(Person::restOffset(j)) * k;
        float d = glm::distance(at(*p, j), at(*p, Person::parentOf(j)));
        ASSERT_NEAR(d, reach, 0.002f) << Person::jointName(j) << " of " << what;
      }
      // The head sits on top of the neck, along the neck's own up.
      Transform& neck = p->joint(Person::Neck)->transform();
      Vec3 up = glm::normalize(at(*p, Person::Head) - at(*p, Person::Neck));
      EXPECT_GT(glm::dot(up, neck.up()), 0.99f) << what;
      // No arm goes through the head: neither upper arm nor forearm comes nearer its centre
      // than the head's radius.
      Vec3 head = p->joint(Person::Head)->transform().transformPoint(Person::headCentre());
      for (auto [from, to] : {std::pair{Person::ShoulderL, Person::ElbowL}, {Person::ElbowL, Person::HandL},
                              {Person::ShoulderR, Person::ElbowR}, {Person::ElbowR, Person::HandR}}) {
        Vec3 a = at(*p, from), b = at(*p, to);
        float f = std::clamp(glm::dot(head - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        EXPECT_GT(glm::distance(a + (b - a) * f, head), Person::kHeadRadius * k) << Person::jointName(to) << "'s limb of " << what;
      }
      // And both feet stay below the hips while standing or sitting.
      if (p->pose != "lie") {
        for (auto j : {Person::FootL, Person::FootR}) EXPECT_LT(at(*p, j).y, at(*p, Person::Pelvis).y) << what;
      }
    }
  }
}

TEST_F(PeopleTest, HeldThingsMoveIntoTheHand) {
  auto scene = std::make_unique<Scene>("people", -1);
  GameObject& o = scene->createObject("zoya", "Zoya");
  GameObject& brush = scene->createObject("brush", "Toothbrush", &o.transform());
  brush.transform().setLocalPosition({0, -0.08f, 0.03f});
  Person& p = o.addComponent<Person>();
  p.pose = "brush";
  p.holdR = &brush;
  SceneManager::instance().setActiveScene(std::move(scene));
  EXPECT_EQ(brush.transform().parent(), &p.joint(Person::HandR)->transform());
  EXPECT_NEAR(glm::length(brush.transform().localPosition() - Vec3(0, -0.08f, 0.03f)), 0, 1e-5f);
}

// In bed: the blanket lies on the mattress (the person's own level), the body from the hips
// to the toes is under it, the head on the pillow is not.
TEST_F(PeopleTest, TheBlanketCoversTheBodyAndRestsOnTheBed) {
  auto scene = std::make_unique<Scene>("people", -1);
  std::vector<Person*> all;
  for (const std::string& who : Person::people()) {
    GameObject& o = scene->createObject("bed." + who, who);
    o.transform().setLocalPosition({2.0f * static_cast<float>(all.size()), 0.57f, 0});
    o.transform().setLocalEulerAngles({0, 90, 0});
    Person& p = o.addComponent<Person>();
    p.who = who;
    p.pose = "lie";
    p.blanket = {0.9f, 0.6f, 0.7f, 1};
    all.push_back(&p);
  }
  SceneManager::instance().setActiveScene(std::move(scene));
  for (int frame = 0; frame < 60; ++frame) Engine::instance().frame(kDt);
  for (Person* p : all) {
    SCOPED_TRACE(p->who);
    Scene& s = p->gameObject().scene();
    GameObject* cover = s.findById(p->gameObject().id + ".blanket");
    GameObject* body = s.findById(p->gameObject().id + ".blanket.body");
    ASSERT_TRUE(cover && body);
    // The cover's underside on the mattress.
    Vec3 under = cover->transform().transformPoint({0, -0.5f, 0});
    EXPECT_NEAR(under.y, 0.57f, 0.005f);
    // Inside the blanket's rise (a cylinder of radius 0.5 along its own y, in its own frame).
    auto covered = [&](Vec3 world) {
      Vec3 q = body->transform().worldToLocal() * Vec4(world, 1);
      return std::abs(q.y) <= 1 && q.x * q.x + q.z * q.z < 0.25f;
    };
    for (auto j : {Person::Pelvis, Person::HipL, Person::HipR, Person::KneeL, Person::KneeR, Person::FootL, Person::FootR, Person::HandL,
                   Person::HandR})
      EXPECT_TRUE(covered(at(*p, j))) << Person::jointName(j) << " sticks out of the blanket";
    Vec3 toe = p->joint(Person::FootL)->transform().transformPoint({0, 0, 0.15f});
    EXPECT_TRUE(covered(toe)) << "toes stick out of the blanket";
    EXPECT_FALSE(covered(p->joint(Person::Head)->transform().transformPoint(Person::headCentre())));
    EXPECT_FALSE(covered(at(*p, Person::Neck)));
  }
}

// Carried across the floor by an animator, a walking person walks (the legs swing); stopped,
// or only turning on the spot, it stands in its own pose again.
TEST_F(PeopleTest, APersonWalksWhileCarriedAndStandsWhenStopped) {
  auto scene = std::make_unique<Scene>("people", -1);
  GameObject& o = scene->createObject("zoya", "Zoya");
  Animator& carry = o.addComponent<Animator>();
  carry.clip = nlohmann::json::parse(R"({"keys": [{"t": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
      {"t": 2, "position": [0, 0, 2], "rotation": [0, 0, 0]}, {"t": 3, "position": [0, 0, 2], "rotation": [0, 0, 0]},
      {"t": 4, "position": [0, 0, 2], "rotation": [0, 90, 0]}]})");
  Person& p = o.addComponent<Person>();
  p.walkWhenMoving = true;
  SceneManager::instance().setActiveScene(std::move(scene));
  auto hip = [&] { return p.joint(Person::HipL)->transform().localEulerAngles().x; };
  float lo = 1e9f, hi = -1e9f;
  int walkingFrames = 0;
  for (int frame = 0; frame < 2.0f / kDt; ++frame) {
    Engine::instance().frame(kDt);
    if (frame < 3) continue;  // (the first frame sees where it starts)
    walkingFrames += p.walking();
    lo = std::min(lo, hip());
    hi = std::max(hi, hip());
  }
  EXPECT_GT(walkingFrames, 50);
  EXPECT_GT(hi - lo, 30) << "the legs swing";
  for (int frame = 0; frame < 2.0f / kDt; ++frame) {
    Engine::instance().frame(kDt);
    EXPECT_FALSE(p.walking() && frame > 1) << "standing or turning at frame " << frame;
  }
  EXPECT_NEAR(hip(), 0, 0.5f) << "standing straight";
}

TEST_F(PeopleTest, TheSceneFileNamesOnlyKnownPeopleAndPoses) {
  EXPECT_TRUE(SceneLoader::check(Assets::path("scenes/people/people.json")).empty());
  EXPECT_NE(Person::checkWho("grandpa"), std::nullopt);
  EXPECT_NE(Person::checkPose("dance")->find("unknown pose 'dance'"), std::string::npos);
  EXPECT_EQ(Person::checkPose("lie"), std::nullopt);
}

// The character scene, rendered: every face shows (skin around the head's centre, not hair
// or an arm in front of it). ZK_SCREENSHOT_DIR keeps the pictures.
TEST_F(PeopleTest, TheCharacterSceneShowsEveryFace) {
  auto& sm = SceneManager::instance();
  sm.setActiveScene(SceneLoader::load(Assets::path("scenes/people/people.json"), "people", -1));
  const int w = 2400, h = 1000;
  Screen::setSize({static_cast<float>(w), static_cast<float>(h)});
  Engine::instance().frame(0.5f);
  std::vector<uint8_t> px;
  std::string error;
  if (!renderToRgba(w, h, px, &error)) GTEST_SKIP() << "no GL here: " << error;
  if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/people.png", w, h, px);

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  Mat4 vp = cam->projectionMatrix(static_cast<float>(w) / h) * cam->viewMatrix();
  int people = 0;
  for (Person* p : sm.activeScene()->findComponents<Person>()) {
    if (p->pose == "lie" || p->pose == "reach") continue;  // faces up or turned to the clock
    ++people;
    int skin = test::facePixels(*p, vp, px, w, h);
    EXPECT_GT(skin, 20) << p->who << " " << p->pose;
  }
  EXPECT_EQ(people, 4 * 21);

  // Close-ups to look at by eye: faces and hands of the front rows, and the beds.
  const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
  if (!dir) return;
  Transform& eye = cam->transform();
  eye.parent()->setLocalPosition({0, 0, 0});
  struct Shot {
    const char* name;
    Vec3 at, look;
  };
  for (const Shot& s : {Shot{"people_left", {-7.5f, 1.9f, -3.2f}, {-7.5f, 1.3f, 1}}, Shot{"people_middle", {0, 1.9f, -3.2f}, {0, 1.3f, 1}},
                        Shot{"people_right", {6, 2.2f, -3.6f}, {6.5f, 1.3f, 1}}, Shot{"people_beds", {9.6f, 2.6f, -1.5f}, {9.9f, 0.5f, 0.6f}}}) {
    eye.setPosition(s.at);
    eye.lookAt(s.look);
    std::vector<uint8_t> shot;
    if (renderToRgba(1600, 900, shot)) writePng(std::string(dir) + "/" + s.name + ".png", 1600, 900, shot);
  }
}

}  // namespace
