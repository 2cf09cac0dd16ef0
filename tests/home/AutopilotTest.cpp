// The autopilot on its own: it gives up with a message that says where and why, and it
// stops when a menu asks for more than it was told to play.
#include <gtest/gtest.h>

#include "HomeRig.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

class AutopilotTest : public test::HomeTest {
 protected:
  int run(Autopilot& ap, int maxFrames) {
    int n = 0;
    for (InputFrame in; n < maxFrames && ap.fill(in); ++n, in = {}) {
      Input::setState(in);
      Engine::instance().frame(kDt);
    }
    return n;
  }
};

TEST_F(AutopilotTest, GivesUpNamingTheStepTheTargetAndTheReason) {
  load(HomeMenu::kMorning);
  obj("bathroom.paste")->setActive(false);  // nothing left to brush with
  AutopilotOptions o;
  o.giveUpSeconds = 20;  // past the 16 s wake-up
  Autopilot ap(o);
  int frames = run(ap, 5000);
  ASSERT_TRUE(ap.failed());
  EXPECT_LT(frames, 5000);
  const std::string& m = ap.failure();
  EXPECT_NE(m.find("Lvl_1 at step 1 DoBrush"), std::string::npos) << m;
  EXPECT_NE(m.find("object \"Paste\""), std::string::npos) << m;
  EXPECT_NE(m.find("no active object named \"Paste\" with an enabled collider"), std::string::npos) << m;
}

TEST_F(AutopilotTest, TakesItsMenuChoiceOnceAndStopsAtTheNextMenu) {
  load(HomeMenu::kNoLevel);
  AutopilotOptions o;
  o.choice = "EVENING";
  Autopilot ap(o);
  run(ap, 3);
  EXPECT_EQ(manager->levelNumber, HomeMenu::kEvening);
  menu->open();
  EXPECT_EQ(run(ap, 100), 0);
  EXPECT_TRUE(ap.stopped());
  EXPECT_FALSE(ap.failed());
  EXPECT_NE(ap.stopReason().find("another choice"), std::string::npos);
}

}  // namespace
