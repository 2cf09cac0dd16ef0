// The customers at the serving window: on a small fixture (three customers, a path of three
// points, a door), who comes when, where they wait, when they leave and whose turn is next;
// then in the real restaurant, an order of level 1 played by the autopilot with its customer
// at the window from the order to the hand-over. ZK_SCREENSHOT_DIR keeps
// restaurant_customer.png (the tray going out to them), restaurant_customer_waiting.png (seen
// from the dining room while the order cooks) and kitchen.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "game/core/Person.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Level_Four.h"
#include "game/restaurant/WindowCustomers.h"
#include "tests/people/FaceCheck.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LevelDay.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;
using State = WindowCustomers::State;

namespace {

// --- the component on its own -------------------------------------------------------------

class WindowCustomersTest : public ::testing::Test, protected test::FrameDriver {
 protected:
  WindowCustomers* wc = nullptr;
  std::vector<GameObject*> people, bags;
  GameObject* door = nullptr;

  void SetUp() override {
    Engine::instance().reset();
    auto scene = std::make_unique<Scene>("customers", -1);
    GameObject& host = scene->createObject("customers", "Customers");
    door = &scene->createObject("door", "SideDoor");
    std::vector<Transform*> path;
    // 2 m in, then 3 m along to the window, where a customer faces +X.
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 2), Vec3(3, 0, 2)}) {
      GameObject& o = scene->createObject("p" + std::to_string(path.size()), "CustomerPath");
      o.transform().setPosition(p);
      path.push_back(&o.transform());
    }
    path.back()->setEulerAngles({0, 90, 0});
    for (int i = 0; i < 3; ++i) {
      people.push_back(&scene->createObject("c" + std::to_string(i), "Customer"));
      bags.push_back(&scene->createObject("bag" + std::to_string(i), "TakeAwayBag", &people.back()->transform()));
    }
    wc = &host.addComponent<WindowCustomers>();
    wc->customers = people;
    wc->bags = bags;
    wc->path = path;
    wc->door = &door->transform();
    wc->walkSpeed = 2;
    SceneManager::instance().setActiveScene(std::move(scene));
    frame();
  }
  void TearDown() override { Engine::instance().reset(); }

  template <class F>
  bool within(float s, F done) {
    for (int i = 0; i < s / kDt; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  bool arrived(int i) {
    return within(10, [&] { return wc->state(i) == State::Waiting; });
  }
  bool gone(int i) {
    return within(10, [&] { return wc->state(i) == State::Away; });
  }
};

TEST_F(WindowCustomersTest, ACustomerWalksInWaitsAtTheWindowAndLeavesAfterTheHandOver) {
  for (GameObject* p : people) EXPECT_FALSE(p->activeSelf()) << "nobody there before an order";
  wc->orderAnnounced();
  EXPECT_EQ(wc->current(), people[0]);
  EXPECT_EQ(wc->state(0), State::Coming);
  float doorOpen = 0;
  ASSERT_TRUE(within(10, [&] {
    doorOpen = std::max(doorOpen, std::abs(door->transform().localEulerAngles().y));
    return wc->state(0) == State::Waiting;
  }));
  EXPECT_GT(doorOpen, 70) << "the door opens to let them in";
  EXPECT_NEAR(door->transform().localEulerAngles().y, 0, 0.5f) << "and shuts behind them";
  Transform& t = people[0]->transform();
  EXPECT_TRUE(people[0]->activeSelf());
  EXPECT_LT(glm::length(t.position() - Vec3(3, 0, 2)), 1e-3f);
  EXPECT_NEAR(t.eulerAngles().y, 90, 0.5f) << "facing the window";

  // An order announced again (the take-order point on twice) brings nobody else.
  wc->orderAnnounced();
  seconds(3);
  EXPECT_EQ(wc->current(), people[0]);
  EXPECT_FALSE(people[1]->activeSelf());
  EXPECT_EQ(wc->served(), 1);

  // The tray goes through: a moment for it, then out the way they came.
  wc->orderHandedOver();
  EXPECT_EQ(wc->current(), nullptr);
  EXPECT_FALSE(bags[0]->activeSelf());
  seconds(wc->pickUpSeconds - 0.1f);
  EXPECT_LT(glm::length(t.position() - Vec3(3, 0, 2)), 1e-3f) << "still taking the tray";
  EXPECT_FALSE(bags[0]->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(bags[0]->activeInHierarchy()) << "they leave with their order";
  ASSERT_TRUE(gone(0));
  EXPECT_FALSE(people[0]->activeSelf());
  EXPECT_FALSE(bags[0]->activeSelf()) << "and come back empty-handed next time";
  EXPECT_LT(glm::length(t.position() - Vec3(0, 0, 0)), 1e-3f) << "left by the door";
}

TEST_F(WindowCustomersTest, TheCustomersTakeTurnsOrderByOrder) {
  // The next order comes while the last customer is still on the way out: the one after
  // comes instead of them, and the turn goes on from there.
  std::vector<GameObject*> came;
  for (int order = 0; order < 5; ++order) {
    wc->orderAnnounced();
    came.push_back(wc->current());
    int i = static_cast<int>(std::find(people.begin(), people.end(), came.back()) - people.begin());
    ASSERT_TRUE(arrived(i)) << "order " << order;
    wc->orderHandedOver();
    seconds(wc->pickUpSeconds + 0.5f);  // on the way out
    EXPECT_EQ(wc->state(i), State::Leaving);
  }
  EXPECT_EQ(came, (std::vector<GameObject*>{people[0], people[1], people[2], people[0], people[1]}));
  EXPECT_EQ(wc->served(), 5);
  // Everyone gone: the next order is the third customer's.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(gone(i));
  wc->orderAnnounced();
  EXPECT_EQ(wc->current(), people[2]);
}

TEST_F(WindowCustomersTest, AHandOverWithNobodyThereOrBeforeTheyArrive) {
  wc->orderHandedOver();  // nobody there: nothing happens
  seconds(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wc->state(i), State::Away);
  EXPECT_EQ(wc->current(), nullptr);

  // Handed over while still on the way: they reach the window, then turn back at once.
  wc->orderAnnounced();
  seconds(0.5f);
  wc->orderHandedOver();
  bool waited = false;
  ASSERT_TRUE(within(12, [&] {
    waited |= wc->state(0) == State::Waiting;
    return wc->state(0) == State::Away;
  }));
  EXPECT_FALSE(waited);
  // And the next order's customer is unaffected by that old hand-over.
  wc->orderAnnounced();
  ASSERT_TRUE(arrived(1));
  seconds(3);
  EXPECT_EQ(wc->state(1), State::Waiting);
}

// --- in the restaurant --------------------------------------------------------------------

class RestaurantCustomersTest : public test::RestaurantDayFixture<Level_Four> {
 protected:
  WindowCustomers* wc = nullptr;

  // A save as level 0 leaves it, with level 1 at `checkpoint`.
  void openAt(int checkpoint) {
    test::saveAsLevelZeroLeavesIt(checkpoint);
    open();
    wc = scene->find("Customers")->getComponent<WindowCustomers>();
    ASSERT_NE(wc, nullptr);
    ASSERT_EQ(m->customers, wc);
  }
  // A picture from a camera of its own, over the game's view and its interface.
  void pictureFrom(const std::string& file, Vec3 at, Vec3 euler, float fov = 60) {
    if (!std::getenv("ZK_SCREENSHOT_DIR")) return;
    GameObject* review = SceneManager::instance().find("RatingDialog");
    if (review && review->activeInHierarchy()) press("ads.screen.review.later");
    GameObject& eye = scene->createObject("test.camera", "PictureCamera");
    eye.transform().setPosition(at);
    eye.transform().setEulerAngles(euler);
    Camera& cam = eye.addComponent<Camera>();
    cam.depth = 50;
    cam.fieldOfView = fov;
    cam.cullingMask = ~(1 << 8);  // not the hand layer
    picture(file);
    eye.setActive(false);
  }
};

// The black tea of the first day, from its checkpoint: its customer comes in when the order
// is announced and stands at the window by the time the order is taken, breathing (only the
// joints that move run a clip), until the tray is handed out; then they go.
TEST_F(RestaurantCustomersTest, TheOrdersCustomerWaitsAtTheWindowFromTheOrderToTheHandOver) {
  openAt(level_four::SaveOrder_12);
  Autopilot ap;
  ASSERT_TRUE(playUntil([&] { return wc->current() != nullptr; }, 60 * 10, ap));
  GameObject* customer = wc->current();
  const uint64_t announced = Time::frameCount();
  ASSERT_TRUE(playUntil([&] { return m->OrderButton->activeInHierarchy(); }, 60 * 60, ap)) << ap.failure();
  const uint64_t panel = Time::frameCount();
  ASSERT_TRUE(playUntil([&] { return !m->OrderButton->activeInHierarchy(); }, 60 * 60, ap)) << ap.failure();
  EXPECT_EQ(wc->state(0), State::Waiting) << "at the window " << (panel - announced) / 60.0f
                                          << " s after the announcement, when the order panel showed";
  Transform* spot = wc->path.back();
  EXPECT_LT(glm::length(customer->transform().position() - spot->position()), 0.01f);

  Person* person = customer->getComponent<Person>();
  int running = 0;
  for (int j = 0; j < Person::kJointCount; ++j)
    for (Animator* a : person->joint(static_cast<Person::Joint>(j))->getComponents<Animator>()) running += a->isActiveAndEnabled();
  EXPECT_LE(running, 2) << "a waiting customer breathes and looks about; the rest keeps still";

  ASSERT_TRUE(playUntil([&] { return level->levelFour == level_four::PutTeaBag3; }, 60 * 60, ap)) << ap.failure();
  pictureFrom("restaurant_customer_waiting.png", {-2.6f, 1.9f, 5.0f}, {8, -33, 0});
  pictureFrom("kitchen.png", {0.5f, 1.95f, 12.4f}, {9, -15, 0}, 76);
  // Cooked and handed over: still there until the tray goes through, then away.
  ASSERT_TRUE(playUntil([&] { return wc->state(0) != State::Waiting; }, 60 * 400, ap)) << ap.failure();
  EXPECT_TRUE(stepFrame.count(level_four::DeliverTea_3)) << "left only once the tea was at the window";
  run(0.9f);  // the shutter up, the tray on its way to them
  picture("restaurant_customer.png");
  GameObject* bag = wc->bags[0];
  ASSERT_TRUE(playUntil([&] { return bag->activeInHierarchy(); }, 60 * 10, ap)) << ap.failure();
  EXPECT_EQ(bag->transform().parent(), &person->joint(Person::HandR)->transform());
  ASSERT_TRUE(playUntil([&] { return wc->state(0) == State::Away; }, 60 * 30, ap)) << ap.failure();
  EXPECT_FALSE(customer->activeSelf());
}

}  // namespace
