// The tea station in the real restaurant scene, its operations called as the levels call
// them: the three teas, the kettle's 10.5 s, the flag the levels poll, the tray into the
// hands, and the reset after the delivery that lets the next order start where the first did.
#include <gtest/gtest.h>

#include "StationRig.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Tea.h"

using namespace zk;

namespace {

// What one tea order needs, as the levels pass it.
struct TeaOrder {
  const char* start;   // TeaTaskStart's name
  const char* liquid;  // PutWaterMilk's name
  const char* dip;     // teaBagAnim's name
  int cents;
};
const TeaOrder kBlack{"blackTea", "Water", "blackTea", 15};
const TeaOrder kGreen{"GrnTea", "Water", "GrnTea", 15};
const TeaOrder kMilk{"MilkTea", "milk", "MilkTea", 30 + 30};

class TeaTest : public test::StationTest {
 protected:
  Tea* tea = nullptr;
  std::vector<std::string> texts;

  void SetUp() override {
    StationTest::SetUp();
    tea = station<Tea>();
    ASSERT_NE(tea, nullptr);
  }
  void note() {
    if (texts.empty() || texts.back() != said()) texts.push_back(said());
  }
  int waitFor(GameObject* o, float maxSeconds) {
    int n = framesUntil([&] { return awaited(o); }, maxSeconds);
    note();
    return n;
  }
  GameObject* body(const TeaOrder& o) const {
    std::string d = o.dip;
    return d == "blackTea" ? tea->BlackTea : d == "GrnTea" ? tea->GreenTea : tea->MilkTea;
  }

  // One order from its start to the tray in hand; the frames from the press on the switch
  // to the kettle on offer, and from the pour to the tea-bag prompt.
  struct Timings {
    int boil = -1, pour = -1, dip = -1;
  };
  Timings play(const TeaOrder& o) {
    Timings t;
    tea->TeaTaskStart(o.start);
    note();
    bool milk = std::string(o.liquid) == "milk";
    GameObject* first = milk ? tea->Milk : tea->Water;
    EXPECT_TRUE(awaited(first));
    pressOn(first->name);
    tea->PutWaterMilk(o.liquid);
    EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart);
    if (milk) {
      EXPECT_NE(waitFor(tea->sugar, 7), -1);
      tea->Sugar();
    }
    EXPECT_NE(waitFor(tea->Switch, 7), -1);
    tea->TurnOnSwitch();
    note();
    t.boil = framesUntil([&] { return awaited(tea->Switch); }, 12);
    note();
    tea->KettlePour();
    t.pour = framesUntil([&] { return awaited(tea->BlackTeabag) || awaited(tea->GreenTeabag); }, 7);
    note();
    pressOn("Box");
    tea->teaBagAnim(o.dip);
    EXPECT_TRUE(tea->TeaBaganimation->activeSelf());
    t.dip = framesUntil([&] { return awaited(tea->TeaTray); }, 6);
    note();
    tea->TakeTray();
    seconds(0.4f);
    note();
    return t;
  }
};

TEST_F(TeaTest, BlackTeaFromTheOrderToTheTrayInHand) {
  int money = m->totalMoney;
  EXPECT_FALSE(tea->teadone);
  EXPECT_FALSE(tea->ElectricKetttle->activeSelf());
  Timings t = play(kBlack);
  EXPECT_EQ(texts, (std::vector<std::string>{"Pick up the water pot and pour water into the kettle ",
                                             "Turn on the kettle ", "Wait for the tea to get done",
                                             "Now pick up the kettle and pour it into the cup ", "Pick up the tea bag",
                                             "Now take the tray", "Deliver at the delivery Window "}));
  // From the press on the switch to the kettle on offer: 10.5 s; from the pour to the
  // tea-bag prompt: 5.5 s and the 0.7 s back to the counter; the dip takes 4.5 s.
  EXPECT_NEAR(t.boil, framesOf(10.5f), 1);
  EXPECT_NEAR(t.pour, framesOf(6.2f), 1);
  EXPECT_NEAR(t.dip, framesOf(4.5f), 1);
  EXPECT_TRUE(tea->teadone);
  EXPECT_EQ(money - m->totalMoney, 15);

  // The tray sits at the hand anchor, drawn on the hand layer, and the window is open.
  Transform* hand = tea->tray->TrayOnHandPosition;
  EXPECT_EQ(tea->TeaTray->transform().parent(), hand);
  EXPECT_LT(glm::distance(tea->TeaTray->transform().position(), hand->position()), 1e-4f);
  EXPECT_EQ(tea->TeaTray->layer, layers::kHand);
  EXPECT_EQ(obj("tea.tray.black.liquid")->layer, layers::kHand);
  EXPECT_TRUE(tea->tray->DeliverPoint->activeSelf());
  EXPECT_NEAR(tea->BlackTea->transform().localScale().y, 1, 1e-4);
  EXPECT_FALSE(tea->TeaBaganimation->activeSelf());
  EXPECT_FALSE(awaited(tea->Water));
}

// The kettle cannot be poured while it boils: its collider is off, and only the boil's end
// raises the flag and offers it.
TEST_F(TeaTest, TheKettleIsOfferedOnlyWhenItHasBoiled) {
  tea->TeaTaskStart("blackTea");
  tea->PutWaterMilk("Water");
  framesUntil([&] { return awaited(tea->Switch); }, 7);
  tea->TurnOnSwitch();
  EXPECT_TRUE(tea->BoilVfx->activeSelf());
  EXPECT_TRUE(m->ClockAnimation->activeSelf());
  EXPECT_NEAR(test::signedDegrees(tea->TeaMakerLead->transform().localEulerAngles().z), 0, 0.1);  // lid shut
  seconds(10.3f);
  EXPECT_FALSE(tea->teadone);
  EXPECT_FALSE(findable(tea->Switch));
  seconds(0.3f);
  EXPECT_TRUE(tea->teadone);
  EXPECT_TRUE(awaited(tea->Switch));
  EXPECT_FALSE(tea->BoilVfx->activeSelf());
  EXPECT_FALSE(m->ClockAnimation->activeSelf());
}

struct Case {
  const TeaOrder* order;
  bool blackBoxShows, greenBoxShows;
  const char* firstText;
  std::vector<std::string> labels;  // the charges, in order
};

// The three teas: which box shows, what is charged and under which label, which tea grows.
TEST_F(TeaTest, EachTeaShowsItsBoxChargesItsIngredientsAndGrowsItsTea) {
  const Case cases[] = {
      {&kBlack, true, false, "Pick up the water pot and pour water into the kettle ", {"WATER"}},
      {&kGreen, false, true, "Pick up the water pot and pour water into the kettle ", {"WATER"}},
      {&kMilk, true, false, "Pick up the milk and pour milk into the kettle ", {"Milk", "SUGAR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order->start);
    std::vector<std::string> labels;
    int money = m->totalMoney;
    tea->TeaTaskStart(c.order->start);
    EXPECT_EQ(said(), c.firstText);
    EXPECT_EQ(tea->BlackTeabag->activeSelf(), c.blackBoxShows);
    EXPECT_EQ(tea->GreenTeabag->activeSelf(), c.greenBoxShows);
    // Charges show their label as they are made.
    std::string label;
    auto watch = [&] {
      const std::string& t = m->ProductNameText->text;
      std::string l = t.substr(0, t.find('\n'));
      if (t.find('\n') != std::string::npos && l != label) labels.push_back(label = l);
    };
    bool milk = std::string(c.order->liquid) == "milk";
    tea->PutWaterMilk(c.order->liquid);
    watch();
    if (milk) {
      EXPECT_FALSE(awaited(tea->Water));
      framesUntil([&] { return awaited(tea->sugar); }, 7);
      tea->Sugar();
      watch();
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(money - m->totalMoney, c.order->cents);
    framesUntil([&] { return awaited(tea->Switch); }, 7);
    tea->TurnOnSwitch();
    framesUntil([&] { return awaited(tea->Switch); }, 12);
    tea->KettlePour();
    if (c.order == &kMilk) {
      seconds(2);
      picture("tea.png", "kitchen.place.tea", {0.55f, 1.55f, 0.45f}, {0.0f, 1.0f, -0.8f});
    }
    framesUntil([&] { return awaited(tea->BlackTeabag) || awaited(tea->GreenTeabag); }, 7);
    tea->teaBagAnim(c.order->dip);
    EXPECT_FALSE(findable(tea->BlackTeabag));  // both boxes are taken at the dip
    EXPECT_FALSE(findable(tea->GreenTeabag));
    framesUntil([&] { return awaited(tea->TeaTray); }, 6);
    for (GameObject* b : {tea->BlackTea, tea->GreenTea, tea->MilkTea})
      EXPECT_NEAR(b->transform().localScale().y, b == body(*c.order) ? 1.0f : 0.0f, 1e-4) << b->name;
    tea->TakeTray();
    seconds(0.4f);
    tea->ResetTeaTask();
    seconds(5);
  }
}

// After the delivery's reset the next order of the same tea finds the station as the first
// did: the same things show, hang from the same parents, in the same poses and sizes. The
// flag stays up, so the second kettle can be poured as soon as it is offered again.
TEST_F(TeaTest, ASecondOrderAfterTheResetStartsFromTheSameState) {
  for (const TeaOrder* o : {&kBlack, &kGreen, &kMilk}) {
    SCOPED_TRACE(o->start);
    std::vector<ObjectState> before = stateOf("tea.");
    play(*o);
    tea->ResetTeaTask();
    EXPECT_TRUE(tea->teadone);
    seconds(5);  // the tea in the cup empties over 4.5 s
    expectSameState(before, stateOf("tea."));
    texts.clear();
  }
}

TEST_F(TeaTest, ANameNoBranchTakesDoesNothing) {
  m->diretionText->text = "before";
  tea->TeaTaskStart("Chai");
  EXPECT_EQ(said(), "before");
  EXPECT_FALSE(awaited(tea->Water));
  EXPECT_FALSE(awaited(tea->Milk));
  int money = m->totalMoney;
  tea->PutWaterMilk("Juice");
  seconds(6);
  EXPECT_EQ(m->totalMoney, money);
  EXPECT_FALSE(awaited(tea->Switch));
  tea->teaBagAnim("Chai");
  seconds(5);
  EXPECT_FALSE(awaited(tea->TeaTray));
}

}  // namespace
