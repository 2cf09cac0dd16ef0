/*
 * Checks how a transform's local pose, its parent's pose and the resulting world pose fit together
 * when a parent is set, moved, turned or scaled. The tests set poses on objects of a fresh scene
 * and read them back without running a frame in between, so a change has to show in the very next
 * read. Parent cycles, the range of Euler angles and lookup by child path are checked too.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace zk;

namespace {
void expectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, ParentingKeepsOrMovesTheWorldPose) {
  Scene& s = freshScene();
  GameObject& parent = s.createObject("parent", "Parent");
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = s.createObject("child", "Child");
  child.transform().setLocalPosition({1, 2, 3});

  child.transform().setParent(&parent.transform(), /*keepWorld=*/true);
  expectVec(child.transform().position(), {1, 2, 3});
  // The parent's scale is 2, so holding the world scale at 1 means the child's local scale has to
  // drop to 0.5.
  expectVec(child.transform().lossyScale(), {1, 1, 1});
  // The world offset (-9, 2, 3) turned back by 90 degrees about Y and halved.
  expectVec(child.transform().localPosition(), {-1.5f, 1.0f, -4.5f});

  GameObject& other = s.createObject("other", "Other");
  other.transform().setLocalPosition({1, 2, 3});
  other.transform().setParent(&parent.transform(), /*keepWorld=*/false);
  expectVec(other.transform().localPosition(), {1, 2, 3});
  // Local (1,2,3) scaled by 2, turned 90 degrees about Y (+Z -> +X, +X -> -Z), moved by 10 in x.
  expectVec(other.transform().position(), {10 + 6, 4, -2});

  // Moving the parent carries both children along; unparenting with keepWorld holds still.
  parent.transform().setPosition({0, 5, 0});
  // The child's local (-1.5, 1, -4.5) now gives (-9, 7, 3): doubled to (-3, 2, -9), turned to (-9,
  // 2, 3), then raised by 5.
  Vec3 before = child.transform().position();
  child.transform().setParent(nullptr, true);
  expectVec(child.transform().position(), before);
  // Only `other` is left under the parent; unparenting has to drop the child from the old parent's
  // count.
  EXPECT_EQ(parent.transform().childCount(), 1);
}

// A parent that only moves adds its position; once it turns or scales, its children follow
// that too, and back again.
TEST_F(TransformTest, ChildrenFollowAParentThatMovesThenTurnsAndScales) {
  Scene& s = freshScene();
  GameObject& room = s.createObject("room", "Room");
  GameObject& cup = s.createObject("cup", "Cup", &room.transform());
  cup.transform().setLocalPosition({1, 0, 0});
  cup.transform().setLocalEulerAngles({0, 30, 0});
  room.transform().setLocalPosition({0, 0, 5});
  expectVec(cup.transform().position(), {1, 0, 5});
  expectVec(cup.transform().eulerAngles(), {0, 30, 0});
  room.transform().setLocalEulerAngles({0, 90, 0});
  room.transform().setLocalScale({2, 2, 2});
  expectVec(cup.transform().position(), {0, 0, 3});  // +x turned to -z, twice as far
  // Both turns are about Y, so they simply add up: 90 + 30.
  expectVec(cup.transform().eulerAngles(), {0, 120, 0});
  expectVec(cup.transform().lossyScale(), {2, 2, 2});
  room.transform().setLocalEulerAngles({0, 0, 0});
  room.transform().setLocalScale({1, 1, 1});
  expectVec(cup.transform().position(), {1, 0, 5});
  expectVec(cup.transform().lossyScale(), {1, 1, 1});
}

TEST_F(TransformTest, ParentingRefusesCycles) {
  Scene& s = freshScene();
  GameObject& a = s.createObject("a", "A");
  GameObject& b = s.createObject("b", "B", &a.transform());
  // b already hangs under a, so this would close a loop; the call must leave both links as they
  // were.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  Scene& s = freshScene();
  GameObject& o = s.createObject("o", "O");
  // The last case is the tricky one: -1e-6 + 360 rounds to exactly 360 in a float, outside the
  // range checked below, so it has to read as 0.
  struct Case {
    Vec3 set, expect;
  } cases[] = {{{0, -90, 0}, {0, 270, 0}},
               {{-10, 0, 0}, {350, 0, 0}},
               {{0, 450, 0}, {0, 90, 0}},
               {{30, 45, 60}, {30, 45, 60}},
               {{0, 0, -1e-6f}, {0, 0, 0}}};
  for (auto& c : cases) {
    o.transform().setLocalEulerAngles(c.set);
    expectVec(o.transform().localEulerAngles(), c.expect, 1e-3f);
    Vec3 e = o.transform().eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
  o.transform().setLocalEulerAngles({0, 90, 0});
  expectVec(o.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, FindWalksChildPaths) {
  Scene& s = freshScene();
  GameObject& a = s.createObject("a", "Oven");
  GameObject& b = s.createObject("b", "Door", &a.transform());
  s.createObject("c", "Handle", &b.transform());
  // The path is made of names, not ids, and starts below the object it is asked of.
  ASSERT_NE(a.transform().find("Door/Handle"), nullptr);
  EXPECT_EQ(a.transform().find("Door/Knob"), nullptr);
}
