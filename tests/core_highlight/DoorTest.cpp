// Doors: one press on a door's label moves that door once; the restaurant fridge swings.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/nav/NavMesh.h"
#include "game/core/DoorControll2.h"
#include "game/core/DoorController.h"
#include "game/core/RigidbodyFirstPersonController.h"

using namespace zk;
using Player = RigidbodyFirstPersonController;

namespace {

// Rotations compared as rotations, whatever Euler form they read back in.
::testing::AssertionResult rotatedTo(const GameObject& o, Vec3 euler) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; 1 then means equal.
  float d = std::abs(glm::dot(o.transform().localRotation(), eulerToQuat(euler)));
  // The dot product is the cosine of half the angle between the two, so this allows a difference
  // of about half a degree.
  if (d > 1 - 1e-5f) return ::testing::AssertionSuccess();
  Vec3 e = o.transform().localEulerAngles();
  return ::testing::AssertionFailure() << o.name << " is at (" << e.x << ", " << e.y << ", " << e.z << ")";
}

class DoorTest : public test::CoreTest {
 protected:
  GameObject& door(const char* name) { return scene->createObject(name, name); }
  // Sets the player's static fields directly, as if the label were in view and the action key had
  // just been pressed. They outlast the frame: the label stays in view, and the press stays
  // pending until a door takes it.
  void press(const char* label) {
    Player::raycastHitObjectName = label;
    Player::isActionStart = true;
  }
};

}  // namespace

TEST_F(DoorTest, EachLabelSwingsItsDoorOncePerPress) {
  auto& doors = scene->createObject("doors", "Doors").addComponent<DoorController>();
  // Pointers to members let one row name both the door field and its open flag, so a single loop
  // can wire and check all the doors.
  struct Row {
    const char* label;
    GameObject* DoorController::*door;
    bool DoorController::*open;
    Vec3 rotation;
  };
  const Row rows[] = {
      {"BATHROOM", &DoorController::bathRoomDoor, &DoorController::isBathroomOpen, {0, 123, 0}},
      {"BEDROOM", &DoorController::bedroomDoor, &DoorController::isBedroomOpen, {0, 119, 0}},
      {"GRANNYROOM", &DoorController::kidsroomDoor, &DoorController::isKidsroomOpen, {0, 140, 0}},
      {"ALMIRA", &DoorController::almira, &DoorController::isAlmiraOpen, {0, -150, 0}},
      {"FRIDGE", &DoorController::FrgDoorOne, &DoorController::isfridgeOpen, {0, 0, -120}},
  };
  // All doors are in place before the first press, so a label that moves the wrong door shows up
  // in the check of the others.
  for (const Row& r : rows) doors.*r.door = &door(r.label);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    GameObject& d = *(doors.*r.door);
    press(r.label);
    frames(1);
    EXPECT_TRUE(rotatedTo(d, r.rotation));  // at once, no swing
    EXPECT_TRUE(doors.*r.open);
    EXPECT_FALSE(Player::isActionStart);
    frames(30);  // still looking at it: nothing more happens
    EXPECT_TRUE(rotatedTo(d, r.rotation));
    press(r.label);
    frames(1);
    EXPECT_TRUE(rotatedTo(d, {0, 0, 0}));
    EXPECT_FALSE(doors.*r.open);
    for (const Row& other : rows) {
      if (&other != &r) {
        EXPECT_TRUE(rotatedTo(*(doors.*other.door), {0, 0, 0}));
      }
    }
  }
}

TEST_F(DoorTest, LabelsWithoutADoorLeaveThePressAlone) {
  auto& doors = scene->createObject("doors", "Doors").addComponent<DoorController>();
  doors.bathRoomDoor = &door("bath");  // no bedroom door in this scene
  // In turn: a label no door has, a known label in the wrong case, a known label whose door is not
  // set, and a blank one.
  for (const char* label : {"STUDYROOM", "bathroom", "BEDROOM", " "}) {
    press(label);
    frames(2);
    EXPECT_TRUE(Player::isActionStart) << label;
    EXPECT_FALSE(doors.isBathroomOpen);
    EXPECT_FALSE(doors.isBedroomOpen);
  }
  // The press is still pending from the loop above and would open the bathroom door.
  Player::isActionStart = false;
  Player::raycastHitObjectName = "BATHROOM";  // looking without pressing
  frames(2);
  EXPECT_FALSE(doors.isBathroomOpen);
}

TEST_F(DoorTest, RestaurantFridgeSwingsBothDoorsOverSevenTenths) {
  auto& fridge = scene->createObject("fridge", "Fridge").addComponent<DoorControll2>();
  GameObject& left = door("left");
  GameObject& right = door("right");
  fridge.FrgDoorOne = &left;
  fridge.FrgDoorTwo = &right;
  NavMesh& nav = scene->system<NavMesh>();
  // Built beforehand, so that the mesh going stale further down can only come from the doors.
  nav.ensureBuilt();
  press("FRIDGE");
  frames(1, 0.35f);  // half way
  EXPECT_FALSE(nav.isStale());  // the way is planned round the doors where they come to rest
  EXPECT_FALSE(Player::isActionStart);
  EXPECT_TRUE(fridge.isresfridgeOpen);
  EXPECT_FALSE(rotatedTo(left, {0, 0, 0}));
  EXPECT_FALSE(rotatedTo(left, {0, 120, 0}));
  // 0.35 + 2 * 0.2 = 0.75 s, just past the 0.7 s swing: the doors must stop at their end and not
  // overshoot.
  frames(2, 0.2f);
  EXPECT_TRUE(rotatedTo(left, {0, 120, 0}));
  EXPECT_TRUE(rotatedTo(right, {0, -120, 0}));
  EXPECT_TRUE(nav.isStale());
  frames(10);
  EXPECT_TRUE(fridge.isresfridgeOpen);  // held view, no new press

  press("FRIDGE");
  frames(1, 0.2f);
  press("FRIDGE");  // pressed again mid-swing: opens again from where it is
  // 0.8 s, enough for a whole swing from any position.
  frames(4, 0.2f);
  EXPECT_TRUE(fridge.isresfridgeOpen);
  EXPECT_TRUE(rotatedTo(left, {0, 120, 0}));
  press("FRIDGE");
  // The interrupted swing has left nothing behind: one press closes both doors again.
  frames(4, 0.2f);
  EXPECT_FALSE(fridge.isresfridgeOpen);
  EXPECT_TRUE(rotatedTo(left, {0, 0, 0}));
  EXPECT_TRUE(rotatedTo(right, {0, 0, 0}));
}
