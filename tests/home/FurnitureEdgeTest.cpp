#include <gtest/gtest.h>

#include "HomeRig.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk::test {

// Pressed a few millimetres into the corner of Granny's side table, the player must still
// walk away: a table's edge under the ground check is not a wall to stand on.
TEST_F(HomeTest, PlayerPressedIntoFurnitureStillWalksAway) {
  load(HomeMenu::kEvening);
  auto* player = scene->findComponent<RigidbodyFirstPersonController>();
  ASSERT_NE(player, nullptr);
  Transform& body = player->transform();
  body.setPosition({8.0023f, 0.9f, 3.9428f});
  body.setEulerAngles({0, 270, 0});  // facing west, into the table
  for (int i = 0; i < 30; ++i) frame();
  Vec3 start = body.position();
  InputFrame back;
  back.joyY = -1;  // walk backwards, away from the table
  for (int i = 0; i < 90; ++i) frame(back);
  Vec3 moved = body.position() - start;
  // Stuck, she moved 3 mm; free, she backs off until the room's wall behind her.
  EXPECT_GT(glm::length(Vec2(moved.x, moved.z)), 0.5f);
}

}  // namespace zk::test
