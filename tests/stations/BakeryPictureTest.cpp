// Pictures of the bakery at work, seen from where Zoya stands: the dough maker running with
// the bun dough growing in its bowl, and the open oven with the baked buns and the gloves
// on. ZK_SCREENSHOT_DIR keeps them (docs/stations/bakery.png, bakery_oven.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BakeryRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

using namespace zk;

namespace {

class BakeryPictureTest : public test::BakeryTest {
 protected:
  // Stands Zoya at a point of the bakery's frame, looking `pitch` degrees down at the wall.
  void standAt(Vec3 placeLocal, float pitch) {
    GameObject* player = scene->find("Player");
    Transform& place = obj("kitchen.place.bakery")->transform();
    player->getComponent<Rigidbody>()->isKinematic = true;
    player->transform().setPosition(place.transformPoint(placeLocal));
    auto* c = player->getComponent<RigidbodyFirstPersonController>();
    c->mouseLook.m_CharacterTargetRot = eulerToQuat({0, place.eulerAngles().y + 180, 0});
    c->mouseLook.m_CameraPitch = pitch;
    frame();
  }
  // Renders 1280x720; counts the pixels that `looksLike` takes, so the test sees what the
  // picture shows.
  template <class Pixel>
  int shoot(const std::string& name, Pixel looksLike) {
    Screen::setSize({1280, 720});
    frame();
    std::vector<uint8_t> px;
    std::string error;
    if (!renderToRgba(1280, 720, px, &error)) return -1;
    if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/" + name, 1280, 720, px);
    int near = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      near += looksLike(px[i], px[i + 1], px[i + 2]);
    return near;
  }
};

TEST_F(BakeryPictureTest, TheDoughMakerRunsAndTheOvenBakesWithTheGlovesOn) {
  load();
  b->BakePosActive("Bread");
  b->ForBread();
  b->forflourColider();
  b->for_DoeMaker("Bread");
  seconds(3);  // the dough halfway grown, the blade spinning
  standAt({-0.4f, 1, 0.3f}, 36);
  int dough = shoot("bakery.png", [](int r, int g, int bl) { return r > 200 && g > 180 && g < 235 && bl > 120 && bl < 190; });
  if (dough < 0) GTEST_SKIP() << "no GL here";
  EXPECT_GT(dough, 800);

  seconds(3);
  b->PutBreadtrayOnTheOven();
  seconds(12.5f);  // baked, the door open again
  b->wearGloves("bread");
  standAt({1.4f, 1, 0.15f}, 36);
  int gloves = shoot("bakery_oven.png", [](int r, int g, int bl) { return r > 120 && g < 70 && bl < 70; });
  EXPECT_GT(gloves, 5000);  // the red gloves in hand
}

}  // namespace
