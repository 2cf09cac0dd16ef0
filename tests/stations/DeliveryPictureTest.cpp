// A picture of the delivery window at work, seen from where Zoya stands to hand a tray over:
// the shutter rolled up, the burger tray on its way out through the window into the dining
// room. ZK_SCREENSHOT_DIR keeps it (docs/delivery_window.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/Moves.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

class DeliveryPictureTest : public ::testing::Test, protected test::RestaurantDrill {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { teardown(); }
  // Zoya on the delivery point, facing the window, looking down by `pitch` degrees.
  void standAtTheWindow(TrayForDiffFood& t, float pitch) {
    GameObject* player = scene->find("Player");
    player->getComponent<Rigidbody>()->isKinematic = true;
    Vec3 at = t.DeliverPoint->transform().position();
    player->transform().setPosition({at.x, 0.9f, at.z + 0.3f});
    auto* c = player->getComponent<RigidbodyFirstPersonController>();
    c->mouseLook.m_CharacterTargetRot = eulerToQuat({0, 180, 0});
    c->mouseLook.m_CameraPitch = pitch;
    frame();
  }
  void keep(const std::string& file) {
    frame();
    std::vector<uint8_t> px;
    std::string error;
    if (!renderToRgba(1280, 720, px, &error)) GTEST_SKIP() << "no GL here: " << error;
    if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/" + file, 1280, 720, px);
  }
};

TEST_F(DeliveryPictureTest, ATrayGoesOutThroughTheOpenShutter) {
  open();
  TrayForDiffFood& t = *tray();
  for (GameObject* x : {t.burgeronTray, t.frenchFryOntheTray, t.CokeOnTray}) x->setActive(true);
  standAtTheWindow(t, 12);
  m->diretionText->text = "Deliver at the delivery Window";
  moves::takeIntoHand(t.BurgerTray, t.TrayOnHandPosition, {.scaleAdd = Vec3(1), .land = moves::Carry::Land::SnapPosition});
  seconds(0.5f);
  t.DeliveryDone_("burgerWithCola");
  Screen::setSize({1280, 720});
  seconds(0.3f);  // the shutter rolling up
  keep("delivery_shutter.png");
  seconds(0.5f + 0.2f);  // over the sill and sliding out
  keep("delivery_window.png");
}

}  // namespace
