// Tea drills: the teas as restaurant levels 1 to 3 order them, their rows played by the
// autopilot through input only in the real restaurant, from the order's set-up to the tray
// handed in at the window: the instruction lines in order, the money charged, the kettle's
// 10.5 s to a frame. The delivery there stands in for the tray component's: 2.5 s after the
// hand-over it calls the station's reset, and the same tea ordered again starts from the
// state the first order found.
#include <gtest/gtest.h>

#include "StationRig.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Tea.h"

using namespace zk;

namespace {

using L = test::DrillLevel;
using W = WaitCondition;

// The step values one level gives a tea order, and what it passes the station.
struct TeaRows {
  int takeOrder, first, second, turnOn, takeKettle, putTeaBag, takeTray, deliver;  // second < 0: no sugar
  const char* instruction;  // set when the order is taken; nullptr: none
  const char* start;        // TeaTaskStart
  const char* liquid;       // PutWaterMilk
  const char* dip;          // teaBagAnim
};
// Restaurant level 1's black tea, level 3's black tea, level 2's green tea and milk tea.
const TeaRows kBlackLevel1{203, 204, -1, 205, 206, 207, 208, 209, nullptr, "blackTea", "Water", "blackTea"};
const TeaRows kBlackLevel3{262, 263, -1, 264, 265, 266, 267, 268, "Make a cup of green Tea", "blackTea", "Water",
                           "blackTea"};
const TeaRows kGreenLevel2{210, 211, -1, 212, 213, 214, 215, 216, "Make a cup of green Tea", "GrnTea", "Water", "GrnTea"};
const TeaRows kMilkLevel2{217, 219, 218, 220, 221, 222, 223, 224, "Make a cup of green Tea", "MilkTea", "milk",
                          "MilkTea"};

// The drill's own steps, per order: the boil, the hand-over and the emptying after the reset.
constexpr int kBoiling = 900, kHandOver = 910, kEmptied = 920, kSecond = 1, kDone = 999;

class TeaDrillTest : public test::StationTest {
 protected:
  Tea* tea = nullptr;
  std::vector<std::vector<ObjectState>> before;  // the station as each order found it
  double deliveredAt = 0;

  void SetUp() override {
    StationTest::SetUp();
    tea = station<Tea>();
    ASSERT_NE(tea, nullptr);
  }

  // One order's rows, as its level lists them, plus the boil (over when the kettle is on
  // offer) and the hand-over at the window; `then` follows once the reset has run.
  std::vector<L::Row> order(const TeaRows& r, int boilStep, int handOverStep, int then) {
    Tea& t = *tea;
    const std::string liquid = r.liquid;
    std::vector<L::Row> rows = {
        {r.takeOrder, "teaMakinhStart", W::none(),
         [this, &t, r](L&, int) {
           before.push_back(stateOf("tea."));
           if (r.instruction) m->diretionText->text = r.instruction;
           t.TeaTaskStart(r.start);
         },
         r.first},
        {r.first, liquid == "milk" ? "AddMilk" : "AddWater", W::object(liquid == "milk" ? "Milk" : "Water"),
         [&t, r](L&, int) { t.PutWaterMilk(r.liquid); }, r.second >= 0 ? r.second : r.turnOn},
        {r.turnOn, "TurnOnSwitch", W::object("Switch"), [&t](L&, int) { t.TurnOnSwitch(); }, boilStep},
        flagStep<L>(boilStep, "boiling", "the kettle on offer", [this, &t](const L&) { return findable(t.Switch); }, {},
                    r.takeKettle),
        {r.takeKettle, "TakeKettle", W::object("Switch"), [&t](L&, int) { t.KettlePour(); }, r.putTeaBag},
        {r.putTeaBag, "PutTeaBag", W::object("Box"), [&t, r](L&, int) { t.teaBagAnim(r.dip); }, r.takeTray},
        {r.takeTray, "TakeTeaTray", W::object("Tray"), [&t](L&, int) { t.TakeTray(); }, r.deliver},
        {r.deliver, "DeliverTea", W::point("Delivered"),
         [this, &t](L&, int) {
           deliveredAt = Time::time();
           t.tray->DeliverPoint->setActive(false);
         },
         handOverStep},
        // The delivery resets the station 2.5 s after the hand-over; the tea in the cup
        // empties over the next 4.5 s.
        flagStep<L>(
            handOverStep, "handOver", "the station reset", [this](const L&) { return Time::time() - deliveredAt >= 2.5; },
            [&t](L&, int) { t.ResetTeaTask(); }, handOverStep - kHandOver + kEmptied),
        flagStep<L>(
            handOverStep - kHandOver + kEmptied, "emptied", "the cup emptied", [this](const L&) { return Time::time() - deliveredAt >= 7.5; },
            {}, then),
    };
    rows[4].when = [&t](const L&) { return t.teadone; };  // the kettle step also waits for the flag
    if (r.second >= 0)
      rows.insert(rows.begin() + 2, {r.second, "AddSuagr", W::object("Sugar"), [&t](L&, int) { t.Sugar(); }, r.turnOn});
    return rows;
  }
  long framesBetween(int from, int to) const { return static_cast<long>(stepFrames.at(to) - stepFrames.at(from)); }
};

TEST_F(TeaDrillTest, BlackTeaTwiceTheSecondFromTheStateTheFirstFound) {
  std::vector<L::Row> rows = order(kBlackLevel1, kBoiling, kHandOver, kBlackLevel3.takeOrder);
  for (L::Row& r : order(kBlackLevel3, kBoiling + kSecond, kHandOver + kSecond, kDone)) rows.push_back(std::move(r));
  L& level = drill(std::move(rows), kBlackLevel1.takeOrder, kDone);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 300)) << level.stepName();

  const std::vector<std::string> one = {"Pick up the water pot and pour water into the kettle ", "Turn on the kettle ",
                                        "Wait for the tea to get done", "Now pick up the kettle and pour it into the cup ",
                                        "Pick up the tea bag", "Now take the tray", "Deliver at the delivery Window "};
  // Level 3 writes "Make a cup of green Tea" when the order is taken, and the station's
  // first line replaces it in the same call: it never shows.
  std::vector<std::string> both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(texts, both);
  EXPECT_EQ(money - m->totalMoney, 15 + 15);  // "WATER" twice
  // From the press on the switch to the kettle on offer: 10.5 s, both times, although the
  // flag stays up after the first boil.
  EXPECT_NEAR(framesBetween(kBoiling, kBlackLevel1.takeKettle), 630, 1);
  EXPECT_NEAR(framesBetween(kBoiling + kSecond, kBlackLevel3.takeKettle), 630, 1);
  EXPECT_TRUE(tea->teadone);

  ASSERT_EQ(before.size(), 2u);
  expectSameState(before[0], before[1]);
  expectSameState(before[0], stateOf("tea."));  // and the reset after the second one too
}

TEST_F(TeaDrillTest, GreenAndMilkTeaAsRestaurantLevelTwoOrdersThem) {
  std::vector<L::Row> rows = order(kGreenLevel2, kBoiling, kHandOver, kMilkLevel2.takeOrder);
  for (L::Row& r : order(kMilkLevel2, kBoiling + kSecond, kHandOver + kSecond, kDone)) rows.push_back(std::move(r));
  L& level = drill(std::move(rows), kGreenLevel2.takeOrder, kDone);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 300)) << level.stepName() << " " << (texts.empty() ? "" : texts.back()) << " steps " << stepFrames.size() << " water " << glm::distance(tea->Water->transform().position(), tea->WaterPosOnounter->position()) << " vfx " << tea->WaterVFx->activeSelf() << " kettle findable " << findable(tea->Switch) << " t " << Time::time();

  EXPECT_EQ(texts,
            (std::vector<std::string>{"Pick up the water pot and pour water into the kettle ",
                                      "Turn on the kettle ", "Wait for the tea to get done",
                                      "Now pick up the kettle and pour it into the cup ", "Pick up the tea bag",
                                      "Now take the tray", "Deliver at the delivery Window ",
                                      "Pick up the milk and pour milk into the kettle ",
                                      "Pick up the sugar and pour into the kettle ", "Turn on the kettle ",
                                      "Wait for the tea to get done", "Now pick up the kettle and pour it into the cup ",
                                      "Pick up the tea bag", "Now take the tray", "Deliver at the delivery Window "}));
  EXPECT_EQ(money - m->totalMoney, 15 + 30 + 30);  // "WATER"; "Milk", "SUGAR"
  EXPECT_NEAR(framesBetween(kBoiling, kGreenLevel2.takeKettle), 630, 1);
  EXPECT_NEAR(framesBetween(kBoiling + kSecond, kMilkLevel2.takeKettle), 630, 1);
}

}  // namespace
