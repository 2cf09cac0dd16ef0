// The navigation mesh built from the player's test ground, its path queries (what the
// autopilot uses), and an agent that follows the player.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene_io/SceneLoader.h"
#include "game/core/DoorController.h"
#include "game/core/RigidbodyFirstPersonController.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    auto s = SceneLoader::load(fs::path(ZK_FIXTURES) / "player/scene.json", "player", 0);
    scene = &SceneManager::instance().setActiveScene(std::move(s));
  }
  void TearDown() override { Engine::instance().reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::state() = {};
      Engine::instance().frame(1.0f / 60.0f);
    }
  }
  Scene* scene = nullptr;
};

TEST_F(NavMeshTest, PathsGoRoundWallsAndStopShortOfWhatCannotBeReached) {
  NavMesh& nav = scene->system<NavMesh>();
  // Behind the wall at x = 8 (z -4..4): the path bends round one of its ends.
  NavPath p = nav.findPath({6, 0, 0}, {10, 0, 0});  // the first query builds the mesh
  ASSERT_GT(nav.polygonCount(), 0);
  ASSERT_TRUE(p.complete);
  ASSERT_GE(p.corners.size(), 3u);
  EXPECT_NEAR(p.corners.front().x, 6, 0.2f);
  EXPECT_NEAR(p.corners.back().x, 10, 0.2f);
  EXPECT_GT(p.length(), 8.0f);  // round the wall's end, not through it
  for (Vec3 c : p.corners) EXPECT_FALSE(c.x > 7.5f && c.x < 8.5f && std::abs(c.z) < 4.2f) << c.x << ", " << c.z;

  // Down the 0.25 m step is walkable.
  EXPECT_TRUE(nav.findPath({0, 0, 0}, {-10, -0.25f, 0}).complete);
  // The top of the 1 m stage is walkable but out of reach: the path ends on the floor by it.
  NavPath up = nav.findPath({0, 0, 0}, {12, 1, -6});
  EXPECT_FALSE(up.complete);
  ASSERT_FALSE(up.corners.empty());
  EXPECT_LT(up.corners.back().y, 0.3f);
  EXPECT_LT(glm::distance(Vec2(up.corners.back().x, up.corners.back().z), Vec2(12, -6)), 2.5f);

  auto onFloor = nav.nearestPoint({3, 1, 3});
  ASSERT_TRUE(onFloor.has_value());
  EXPECT_NEAR(onFloor->y, 0, 0.15f);
  EXPECT_FALSE(nav.nearestPoint({3, 50, 3}).has_value());
  EXPECT_TRUE(nav.findPath({500, 0, 0}, {0, 0, 0}).corners.empty());
}

TEST_F(NavMeshTest, AgentFollowsThePlayer) {
  NavMeshAgent& agent = *scene->findById("follower")->getComponent<NavMeshAgent>();
  frames(2);
  EXPECT_GT(agent.remainingDistance(), 3.0f);
  frames(150);
  Vec3 at = scene->findById("follower")->transform().position();
  EXPECT_NEAR(at.x, 0, 0.3f);
  EXPECT_NEAR(at.z, 0, 0.3f);
  EXPECT_NEAR(agent.remainingDistance(), 0, 0.3f);
}

// A door swung shut across the way: the mesh is built again, paths and a walking agent go
// round it; swung open again, they go through.
TEST_F(NavMeshTest, ADoorThatSwingsChangesTheWayAtOnce) {
  // Shut, the door carries the wall at x = 8 on south to the floor's edge.
  GameObject& hinge = scene->createObject("door", "BathroomDoor");
  hinge.transform().setPosition({8, 0, -4});
  GameObject& panel = scene->createObject("door.panel", "Bathroom", &hinge.transform());
  panel.transform().setLocalPosition({0, 2, -13});
  panel.addComponent<BoxCollider>().size = {0.5f, 4, 26};
  auto& doors = scene->createObject("doors", "Doors").addComponent<DoorController>();
  doors.bathRoomDoor = &hinge;
  GameObject& walker = scene->createObject("walker", "Walker");
  walker.transform().setPosition({6, 0, -6});
  auto& agent = walker.addComponent<NavMeshAgent>();
  agent.speed = 2;
  scene->findById("detection")->setActive(false);  // the presses below name the door
  frames(1);

  NavMesh& nav = scene->system<NavMesh>();
  const Vec3 from{6, 0, -6}, to{10, 0, -6};
  EXPECT_GT(nav.findPath(from, to).length(), 15.0f);  // round the wall's north end
  agent.setDestination(to);
  frames(30);  // a metre up the long way
  EXPECT_GT(agent.remainingDistance(), 14.0f);

  auto press = [&] {
    RigidbodyFirstPersonController::raycastHitObjectName = "BATHROOM";
    RigidbodyFirstPersonController::isActionStart = true;
    frames(1);
  };
  press();  // open: the door swings back out of the way
  ASSERT_TRUE(doors.isBathroomOpen);
  EXPECT_LT(nav.findPath(from, to).length(), 4.5f);
  EXPECT_LT(agent.remainingDistance(), 6.0f);  // the agent took the short way at once
  frames(240);
  EXPECT_LT(glm::distance(walker.transform().position(), to), 0.3f);

  press();  // shut again
  ASSERT_FALSE(doors.isBathroomOpen);
  EXPECT_GT(nav.findPath(from, to).length(), 15.0f);
  EXPECT_TRUE(doors.isShut(panel));
  EXPECT_FALSE(doors.isShut(walker));
  agent.setDestination(from);
  frames(1);
  EXPECT_GT(agent.remainingDistance(), 15.0f);
}

}  // namespace
