// The physics layer on its own: trigger enter events, ray and sphere casts, colliders that
// follow moving transforms, and the body settings the player controller relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Clock.h"
#include "engine/time/Tween.h"

using namespace zk;

namespace {

// Records every trigger enter its object receives.
class TriggerLog : public Component {
 public:
  std::vector<std::string> entered;
  void onTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name); }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Objects are built before the scene starts, as the scene loader does.
  void SetUp() override {
    Engine::instance().reset();
    owned = std::make_unique<Scene>("physics", 0);
    scene = owned.get();
  }
  void start() { SceneManager::instance().setActiveScene(std::move(owned)); }
  void TearDown() override { Engine::instance().reset(); }

  GameObject& box(const char* name, Vec3 pos, Vec3 size, bool trigger = false, Transform* parent = nullptr) {
    GameObject& o = scene->createObject(name, name, parent);
    o.transform().setLocalPosition(pos);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  GameObject& ball(const char* name, Vec3 pos, float radius, bool withBody) {
    GameObject& o = scene->createObject(name, name);
    o.transform().setLocalPosition(pos);
    o.addComponent<SphereCollider>().radius = radius;
    if (withBody) o.addComponent<Rigidbody>().useGravity = false;
    return o;
  }
  PhysicsWorld& world() { return scene->system<PhysicsWorld>(); }
  // Fixed steps of 0.02 s: frames of exactly that length give one step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(0.02f);
  }
  std::unique_ptr<Scene> owned;
  Scene* scene = nullptr;
};

TEST_F(PhysicsWorldTest, TriggerEnterIsRaisedOncePerOverlapOnBothSides) {
  GameObject& point = box("Point", {0, 0, 0}, {2, 2, 2}, true);
  auto& pointLog = point.addComponent<TriggerLog>();
  // The body rides on a parent; its collider sits on a child (like the player's hands).
  GameObject& player = scene->createObject("player", "Player");
  player.transform().setLocalPosition({-5, 0, 0});
  auto& body = player.addComponent<Rigidbody>();
  body.useGravity = false;
  auto& playerLog = player.addComponent<TriggerLog>();
  GameObject& hands = box("Hands", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, true, &player.transform());
  auto& handsLog = hands.addComponent<TriggerLog>();
  start();

  body.setVelocity({5, 0, 0});  // through the point and out of it
  steps(80);
  EXPECT_EQ(handsLog.entered, std::vector<std::string>{"Point"});
  EXPECT_EQ(pointLog.entered, std::vector<std::string>{"Hands"});
  EXPECT_EQ(playerLog.entered, std::vector<std::string>{"Point"});  // the body's own object too
  body.setVelocity({-5, 0, 0});
  steps(60);
  EXPECT_EQ(handsLog.entered, (std::vector<std::string>{"Point", "Point"}));
}

TEST_F(PhysicsWorldTest, TriggerSwitchedOnAroundABodyAlreadyInsideEntersOnce) {
  GameObject& b = ball("Ball", {0, 0, 0}, 0.3f, true);
  auto& log = b.addComponent<TriggerLog>();
  GameObject& zone = box("Zone", {0.5f, 0, 0}, {3, 3, 3}, true);
  auto& zoneCollider = *zone.getComponent<BoxCollider>();
  zoneCollider.setEnabled(false);
  start();
  b.getComponent<Rigidbody>()->sleep();
  steps(5);
  EXPECT_TRUE(log.entered.empty());
  zoneCollider.setEnabled(true);
  steps(10);
  EXPECT_EQ(log.entered, std::vector<std::string>{"Zone"});
  EXPECT_TRUE(b.getComponent<Rigidbody>()->isSleeping());
  // Off and on again is a new overlap.
  zoneCollider.setEnabled(false);
  steps(1);
  zoneCollider.setEnabled(true);
  steps(3);
  EXPECT_EQ(log.entered, (std::vector<std::string>{"Zone", "Zone"}));
}

TEST_F(PhysicsWorldTest, TriggerNeedsRealOverlapNotBoundingBoxes) {
  // A box turned 45 degrees: its bounding box reaches (1.41, 1.41) but the box does not.
  GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone.transform().setLocalEulerAngles({0, 45, 0});
  GameObject& b = ball("Ball", {1.2f, 0, 1.2f}, 0.1f, true);
  auto& log = b.addComponent<TriggerLog>();
  // Two static colliders never raise events, however they overlap.
  GameObject& wall = box("Wall", {0, 0, 0}, {1, 1, 1});
  auto& wallLog = wall.addComponent<TriggerLog>();
  start();
  steps(10);
  EXPECT_TRUE(log.entered.empty());
  EXPECT_TRUE(wallLog.entered.empty());
  b.transform().setPosition({0.5f, 0, 0.5f});  // now inside the turned box
  steps(2);
  EXPECT_EQ(log.entered, std::vector<std::string>{"Zone"});
}

TEST_F(PhysicsWorldTest, RaycastHonoursLengthLayersTriggersAndStartInside) {
  box("Near", {0, 0, 5}, {1, 1, 1});
  GameObject& ignored = box("Ignored", {0, 0, 3}, {1, 1, 1});
  ignored.layer = layers::kIgnoreRaycast;
  box("Volume", {0, 0, 2}, {1, 1, 1}, true);
  box("Around", {0, 0, 0}, {1, 1, 1});  // the ray starts inside this one
  start();
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20, layers::kDefaultRaycastLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.gameObject()->name, "Volume");  // triggers count unless told otherwise
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20, layers::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Ignored");
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f, layers::kDefaultRaycastLayers, QueryTriggers::Ignore));
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20, 1 << layers::kHand));
}

TEST_F(PhysicsWorldTest, SphereCastDownSkipsTriggersAndWhatItStartsIn) {
  box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  box("Mat", {0, 0.2f, 0}, {1, 0.2f, 1}, true);
  box("Wall", {0.75f, 1, 0}, {0.5f, 4, 4});  // touches the sphere at the start
  GameObject& body = ball("Body", {0, 1, 0}, 0.5f, true);  // contains the cast's start
  (void)body;
  start();
  RaycastHit hit;
  ASSERT_TRUE(world().sphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 2));
  EXPECT_EQ(hit.gameObject()->name, "Floor");
  EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(world().sphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 0.4f));
}

TEST_F(PhysicsWorldTest, StaticCollidersFollowTweensAndScale) {
  GameObject& cup = box("Cup", {0, 0, 5}, {1, 1, 1});
  GameObject& holder = scene->createObject("holder", "Holder");
  GameObject& lid = box("Lid", {0, 0, 0}, {1, 1, 1}, false, &holder.transform());
  holder.transform().setLocalPosition({0, 0, -20});
  start();
  tweens().move(cup.transform(), {3, 0, 5}, 0.5f);
  steps(30);
  RaycastHit hit;
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
  ASSERT_TRUE(world().raycast({3, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.gameObject()->name, "Cup");
  // Queries see the world as of the last physics step: a change made since then shows from the next step on.
  cup.transform().setLocalScale({1, 1, 4});
  steps(1);
  ASSERT_TRUE(world().raycast({3, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  // A child follows its moving parent.
  holder.transform().setLocalPosition({0, 0, 10});
  steps(1);
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.gameObject(), &lid);
}

// The world hears of moves from the transforms: two colliders of one object, one of them
// switched off and on again, and a collider carried onto a body all follow every move.
TEST_F(PhysicsWorldTest, MovedCollidersAreFollowedWhateverSharesTheirTransform) {
  GameObject& crate = box("Crate", {0, 0, 5}, {1, 1, 1});
  auto& side = crate.addComponent<BoxCollider>();
  side.center = {0, 0, 2};
  GameObject& tray = scene->createObject("tray", "Tray");
  auto& rb = tray.addComponent<Rigidbody>();
  rb.isKinematic = true;
  tray.transform().setLocalPosition({-4, 0, 0});
  start();
  RaycastHit hit;
  auto hitZ = [&](float x) { return world().raycast({x, 0, 0}, {0, 0, 1}, hit, 20) ? hit.distance : -1.0f; };
  crate.getComponent<BoxCollider>()->setEnabled(false);
  crate.transform().setLocalPosition({2, 0, 5});
  steps(1);
  EXPECT_NEAR(hitZ(2), 6.5f, 1e-4f);  // only the side box, moved along
  crate.getComponent<BoxCollider>()->setEnabled(true);
  crate.transform().setLocalPosition({1, 0, 6});
  steps(1);
  EXPECT_NEAR(hitZ(1), 5.5f, 1e-4f);
  EXPECT_LT(hitZ(2), 0);
  crate.transform().setParent(&tray.transform());
  tray.transform().setLocalPosition({-3, 0, 1});
  steps(1);
  EXPECT_NEAR(hitZ(2), 6.5f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), &rb);
}

TEST_F(PhysicsWorldTest, FieldEditsOfStaticCollidersArePickedUpSoonOrAtOnceOnRefresh) {
  GameObject& lid = box("Lid", {0, 0, 5}, {1, 1, 1});
  for (int i = 0; i < 200; ++i) box("Filler", {50.0f + i, 0, 0}, {0.5f, 0.5f, 0.5f});
  start();
  steps(2);
  auto& c = *lid.getComponent<BoxCollider>();
  RaycastHit hit;
  c.isTrigger = true;
  steps(15);  // well past a round of field checks over the 201 static colliders
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20, layers::kDefaultRaycastLayers, QueryTriggers::Ignore));
  c.isTrigger = false;
  c.size = {1, 1, 3};
  c.refresh();
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20, layers::kDefaultRaycastLayers, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, KinematicBodyCarriesItsCollidersAndPushesNothingStatic) {
  GameObject& tray = scene->createObject("tray", "Tray");
  auto& rb = tray.addComponent<Rigidbody>();
  rb.isKinematic = true;
  box("TrayTop", {0, 0, 0}, {1, 0.1f, 1}, false, &tray.transform());
  start();
  tray.transform().setPosition({2, 1, 0});
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({2, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.gameObject()->name, "TrayTop");
  EXPECT_EQ(hit.rigidbody(), &rb);
  EXPECT_NEAR(tray.transform().position().y, 1.0f, 1e-6f);
}

// Static solids never pair with one another, but one carried by a tween meets what moves:
// a still hand's trigger (on a kinematic body) hears of it and a body in its way is pushed,
// among many static boxes that glide past each other.
TEST_F(PhysicsWorldTest, StaticSolidsCarriedByTweensMeetStillBodiesAndTheirTriggers) {
  GameObject& hand = scene->createObject("hand", "Hand");
  hand.addComponent<Rigidbody>().isKinematic = true;
  auto& reach = hand.addComponent<SphereCollider>();
  reach.radius = 0.5f;
  reach.isTrigger = true;
  auto& heard = hand.addComponent<TriggerLog>();
  GameObject& cup = box("Cup", {0, 0, 6}, {1, 1, 1});
  GameObject& b = ball("Ball", {4, 0, 0}, 0.5f, true);
  GameObject& plate = box("Plate", {4, 0, 6}, {1, 1, 1});
  for (int i = 0; i < 40; ++i) box("Filler", {20.0f + i % 2, 0, float(i)}, {1, 1, 1});
  start();
  steps(2);
  tweens().move(cup.transform(), {0, 0, 0}, 0.4f);
  tweens().move(plate.transform(), {4, 0, -1}, 0.4f);
  for (GameObject* f : scene->findAllByName("Filler"))
    tweens().move(f->transform(), f->transform().position() + Vec3(f->transform().position().x > 20.5f ? -1 : 1, 0, 0), 0.4f);
  steps(30);
  EXPECT_EQ(heard.entered, std::vector<std::string>{"Cup"});
  EXPECT_LT(b.transform().position().z, -1.5f);  // pushed ahead of the plate
}

// A static shape that turns or glides a little within its loose bounds is not re-placed in
// the collision world at every step; whatever looks at it (a ray, a sweep, a trigger's
// contact) must still meet it where it is now. The box turns to 45 degrees and back, so
// that its corner alone reaches the ray at x = 0.6 and the hand's trigger at x = 0.9.
TEST_F(PhysicsWorldTest, TurningAndGlidingStaticShapesAreMetWhereTheyAreNow) {
  GameObject& hand = scene->createObject("hand", "Hand");
  hand.addComponent<Rigidbody>().isKinematic = true;
  hand.transform().setLocalPosition({0.9f, 0, 5});
  auto& reach = hand.addComponent<SphereCollider>();
  reach.radius = 0.25f;
  reach.isTrigger = true;
  auto& heard = hand.addComponent<TriggerLog>();
  GameObject& crate = box("Crate", {0, 0, 5}, {1, 1, 1});
  start();
  steps(2);
  RaycastHit hit;
  auto rayAt = [&](float x) { return world().raycast({x, 0, 0}, {0, 0, 1}, hit, 20) ? hit.distance : -1.0f; };
  const float corner = 5 - (std::sqrt(0.5f) - 0.6f);  // where the turned box's side crosses x = 0.6
  for (float yaw : {45.0f, 0.0f, 45.0f, 0.0f, 45.0f}) {
    crate.transform().setLocalEulerAngles({0, yaw, 0});
    steps(1);
    SCOPED_TRACE(yaw);
    bool down = world().sphereCast({0.6f, 3, 5}, 0.05f, {0, -1, 0}, hit, 5);
    if (yaw == 0) {
      EXPECT_LT(rayAt(0.6f), 0);
      EXPECT_FALSE(down);
    } else {
      EXPECT_NEAR(rayAt(0.6f), corner, 1e-4f);
      ASSERT_TRUE(down);
      EXPECT_EQ(hit.gameObject(), &crate);
    }
  }
  EXPECT_EQ(heard.entered, (std::vector<std::string>{"Crate", "Crate", "Crate"}));
  // A glide of a few centimetres, then a look along the box's face.
  crate.transform().setLocalEulerAngles({0, 0, 0});
  steps(1);
  crate.transform().setLocalPosition({0.03f, 0, 5.04f});
  steps(1);
  EXPECT_NEAR(rayAt(0.52f), 4.54f, 1e-4f);
  EXPECT_NEAR(rayAt(0.0f), 4.54f, 1e-4f);
}

TEST_F(PhysicsWorldTest, DragImpulsesAndSleep) {
  GameObject& b = ball("Ball", {0, 5, 0}, 0.5f, true);
  auto& rb = *b.getComponent<Rigidbody>();
  rb.mass = 10;
  rb.drag = 5;
  start();
  rb.addForce({20, 0, 0}, ForceMode::Impulse);  // 2 m/s for a 10 kg body, at once
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 2.0f / (1 + 5 * 0.02f), 1e-4f);
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  Vec3 at = b.transform().position();
  rb.useGravity = true;
  rb.setVelocity({0, 0, 0});  // a zero velocity does not wake it
  steps(20);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(b.transform().position(), at);
  rb.addForce({0, 1, 0}, ForceMode::Impulse);
  EXPECT_FALSE(rb.isSleeping());
  steps(20);
  EXPECT_LT(b.transform().position().y, at.y - 0.1f);  // falls again
}

TEST_F(PhysicsWorldTest, CollidersLeaveTheWorldWithTheirObject) {
  GameObject& a = box("A", {0, 0, 5}, {1, 1, 1});
  start();
  EXPECT_EQ(world().colliderCount(), 1u);
  a.setActive(false);
  EXPECT_EQ(world().colliderCount(), 0u);
  RaycastHit hit;
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
  a.setActive(true);
  EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
  scene->destroy(a);
  steps(1);
  EXPECT_EQ(world().colliderCount(), 0u);
}

}  // namespace
