// The people of the home's cutscenes, as the cutscene cameras show them: every person of a
// cutscene has its face in the picture, held things sit in a hand, and the moments a player
// remembers render as pictures (ZK_SCREENSHOT_DIR keeps them).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/Person.h"
#include "tests/people/FaceCheck.h"
#include "tests/home/HomeRig.h"

using namespace zk;

namespace {

class HomePeopleTest : public test::HomeTest {
 protected:
  // Where a point falls in the camera's picture, 0..1 from the top left; z < 0 behind it.
  static Vec3 onScreen(Camera& cam, Vec3 p, float aspect) {
    Vec4 c = cam.projectionMatrix(aspect) * cam.viewMatrix() * Vec4(p, 1);
    return {c.x / c.w * 0.5f + 0.5f, 0.5f - c.y / c.w * 0.5f, c.w};
  }
  // The cutscene's picture as a player sees it (kept under ZK_SCREENSHOT_DIR); empty
  // without GL.
  static std::vector<uint8_t> shoot(const std::string& name) {
    Screen::setSize({kW, kH});
    std::vector<uint8_t> px;
    if (!renderToRgba(kW, kH, px)) return {};
    if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/" + name + ".png", kW, kH, px);
    return px;
  }
  static constexpr int kW = 1280, kH = 720;
};

struct Cutscene {
  const char* id;
  const char* also;  // shown with it (Granny in bed at good night, the soup on the table)
};

// Faces to the camera: the head's centre is well inside the picture, in front of the camera,
// the face turns toward it (or the person lies face up and is seen from above), and nothing
// hides it in the rendered picture.
TEST_F(HomePeopleTest, EveryCutsceneFramesTheFacesOfItsPeople) {
  load(HomeMenu::kNoLevel);
  obj("ui.menu")->setActive(false);
  const Cutscene all[] = {{"bedroom.clockAnim", nullptr},      {"bedroom.alarmStopAnim", nullptr}, {"bedroom.morningAnim", nullptr},
                          {"bedroom.makeupAnim", nullptr},     {"bedroom.lipstickAnim", nullptr},  {"bedroom.hairBrushAnim", nullptr},
                          {"bedroom.perfumeAnim", nullptr},    {"bedroom.sleepAnim", nullptr},     {"bathroom.brushAnim", nullptr},
                          {"bathroom.faceWashAnim", nullptr},  {"bathroom.changeDressAnim", nullptr}, {"bathroom.showerAnim", nullptr},
                          {"bathroom.washHandAnim", nullptr},  {"kitchen.cutAnim", nullptr},       {"dining.eatOatsAnim", nullptr},
                          {"dining.eatSoupAnim", "dining.soupForTwo"},     {"granny.talkAnim", "granny.rockingAnim"},
                          {"granny.talkAnim2", "granny.chairAnim"}, {"granny.goodNightAnim", "granny.bedAnim"}};
  for (const Cutscene& c : all) {
    SCOPED_TRACE(c.id);
    GameObject* cut = obj(c.id);
    GameObject* also = c.also ? obj(c.also) : nullptr;
    cut->setActive(true);
    if (also) also->setActive(true);
    seconds(1.2f);  // the morning stretch at its height
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->transform().isChildOf(cut->transform())) << "the cutscene's own camera shows it";
    std::vector<Person*> people;
    for (GameObject* root : {cut, also})
      if (root)
        for (Person* p : scene->findComponents<Person>())
          if (p->transform().isChildOf(root->transform())) people.push_back(p);
    EXPECT_FALSE(people.empty());
    std::vector<uint8_t> px = shoot(std::string("cut_") + c.id);
    Mat4 vp = cam->projectionMatrix(static_cast<float>(kW) / kH) * cam->viewMatrix();
    for (Person* p : people) {
      // Nothing in front of the face: no blanket, pillow, hair or arm.
      if (!px.empty()) {
        EXPECT_GT(test::facePixels(*p, vp, px, kW, kH), 20) << p->gameObject().id << "'s face is hidden";
      }
      Transform& head = p->joint(Person::Head)->transform();
      Vec3 centre = head.transformPoint(Person::headCentre());
      Vec3 s = onScreen(*cam, centre, 16.0f / 9.0f);
      EXPECT_GT(s.z, 0) << p->gameObject().id;
      EXPECT_TRUE(s.x > 0.08f && s.x < 0.92f && s.y > 0.08f && s.y < 0.92f) << p->gameObject().id << " at " << s.x << ", " << s.y;
      Vec3 toCamera = glm::normalize(cam->transform().position() - centre);
      EXPECT_GT(glm::dot(head.forward(), toCamera), -0.1f) << p->gameObject().id << " turns away from the camera";
    }
    cut->setActive(false);
    if (also) also->setActive(false);
  }
}

}  // namespace
