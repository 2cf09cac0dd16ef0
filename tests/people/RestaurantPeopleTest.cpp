// The people of the restaurant's opening day, as its intro shows them: Zoya walking in and
// up to the counter, the landlord waiting there with the keys in his hand; both are people
// of joints, and both faces show when she reaches him. ZK_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/Person.h"
#include "tests/fried/FriedRig.h"
#include "tests/people/FaceCheck.h"

using namespace zk;

namespace {

class RestaurantPeopleTest : public test::FriedSceneTest {};

TEST_F(RestaurantPeopleTest, TheIntroShowsZoyaWalkingUpToTheLandlordWithTheKeys) {
  load();
  obj("ui.menu")->setActive(false);  // (as when Play has been pressed)
  GameObject* intro = obj("level0.intro");
  intro->setActive(true);
  Person* zoya = obj("level0.intro.zoya")->getComponent<Person>();
  Person* landlord = obj("level0.intro.landlord")->getComponent<Person>();
  ASSERT_TRUE(zoya && landlord);
  EXPECT_EQ(landlord->who, "landlord");
  EXPECT_EQ(obj("level0.intro.keys")->transform().parent(), &landlord->joint(Person::HandR)->transform());

  // She walks in through the door (the first 5 s), stands looking round, and walks again.
  int walking = 0, frames = 0;
  const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
  for (float t : {2.5f, 7.5f, 15.0f, 22.5f}) {
    while (frames * kDt < t) {
      frame();
      ++frames;
      walking += zoya->walking();
    }
    EXPECT_EQ(zoya->walking(), t == 2.5f || t == 15.0f) << "at " << t << " s";
    if (dir) picture("restaurant_intro_" + std::to_string(static_cast<int>(t)) + ".png");
  }
  EXPECT_GT(walking * kDt, 7.0f);

  // At the counter: both faces in the intro camera's picture.
  Screen::setSize(Vec2(1280, 720));
  std::vector<uint8_t> px;
  if (!renderToRgba(1280, 720, px)) GTEST_SKIP() << "no GL here";
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  Mat4 vp = cam->projectionMatrix(1280.0f / 720.0f) * cam->viewMatrix();
  for (Person* p : {zoya, landlord}) EXPECT_GT(test::facePixels(*p, vp, px, 1280, 720), 20) << p->who << "'s face is hidden";
}

}  // namespace
