// The kitchen fridge: a press on either door swings both open over 0.7 s, the next press
// shuts them; the juice station's ice bowl inside can be looked at, and so taken, only
// while the doors are open.
#include "tests/stations/StationDrill.h"

#include "game/core/DetectObject.h"
#include "game/core/DoorControll2.h"

using namespace zk;

namespace {

class FridgeTest : public test::StationDrill {
 protected:
  DoorControll2* doors = nullptr;
  void SetUp() override {
    StationDrill::SetUp();
    doors = obj("fridge.doors")->getComponent<DoorControll2>();
    ASSERT_NE(doors, nullptr);
  }
  Vec3 centre(const char* id) const { return obj(id)->getComponent<Collider>()->worldBox().center; }
  float swung(GameObject* door) const { return door->transform().localEulerAngles().y; }
  // In front of the fridge (it faces +z in the kitchen, by the front wall).
  Vec3 front() const { return obj("kitchen.fridge")->transform().position() + Vec3(0, 0, 1.3f); }
};

TEST_F(FridgeTest, EitherDoorOpensAndShutsBoth) {
  const char* panels[] = {"fridge.doorOne.panel", "fridge.doorTwo.panel"};
  for (int press = 0; press < 4; ++press) {
    const char* panel = panels[press % 2];
    standAndLook(front() + Vec3(press % 2 ? -0.25f : 0.25f, 0, 0), centre(panel));
    ASSERT_EQ(RigidbodyFirstPersonController::raycastHitObjectName, "FRIDGE") << press;
    bool wasOpen = doors->isresfridgeOpen;
    pressAction();
    EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart) << "one press moves the doors once";
    EXPECT_EQ(doors->isresfridgeOpen, !wasOpen) << press;
    seconds(0.75f);
    float one = wasOpen ? 0.0f : 120.0f, two = wasOpen ? 0.0f : -120.0f;
    EXPECT_NEAR(std::remainder(swung(doors->FrgDoorOne) - one, 360.0f), 0.0f, 0.5f) << press;
    EXPECT_NEAR(std::remainder(swung(doors->FrgDoorTwo) - two, 360.0f), 0.0f, 0.5f) << press;
    // Holding the view on the door does not move it again.
    seconds(0.5f);
    EXPECT_EQ(doors->isresfridgeOpen, !wasOpen);
  }
}

TEST_F(FridgeTest, TheIceCanBeTakenOnlyWhileOpen) {
  juice->FruitsCutAnim("nothing");  // the cut's ending: the ice bowl awaited
  frame();
  GameObject* ice = juice->ice;
  ASSERT_TRUE(colliderOn(ice));
  Vec3 bowl = ice->getComponent<Collider>()->worldBox().center;
  standAndLook(front(), bowl);
  EXPECT_EQ(DetectObject::detectObjectName, "Fridge") << "the shut doors hide the bowl";
  pressAction();
  seconds(0.8f);
  standAndLook(front(), ice->getComponent<Collider>()->worldBox().center);
  EXPECT_EQ(DetectObject::detectObjectName, "Ice");
  EXPECT_EQ(RigidbodyFirstPersonController::raycastHitObjectName, "ICE");
}

}  // namespace
