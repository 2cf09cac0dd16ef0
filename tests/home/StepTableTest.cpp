// The step-table machinery every level shares: when a row fires, when its next step is set,
// and what the level shows of its wait from outside.
#include <gtest/gtest.h>

#include "game/core/StepTable.h"

using namespace zk;

namespace {

struct Toy {
  enum Steps { A, B, C, D };
  Steps step = A;
  int fired[4] = {};
  bool open = false;  // what the rows wait for
  int talks = 0;

  void onA(int) { ++fired[A]; }
  void onB(int) { ++fired[B]; }  // its continuation would set the next step later
  void onC(int) { ++fired[C]; }
  void onD(int next) {
    ++fired[D];
    if (++talks == 3) step = static_cast<Steps>(next);  // a dialogue ends on its own line
  }
  static const StepTable<Toy>& table() {
    static const StepTable<Toy> t = {
        {A, "A", WaitCondition::object("Door"), &Toy::onA, B},
        {B, "B", WaitCondition::point("Hall"), &Toy::onB, C, Advance::Later},
        {C, "C", WaitCondition::object("Bread", {"Bread."}), &Toy::onC, D, Advance::Later, Fire::Again},
        {D, "D", WaitCondition::point("Room"), &Toy::onD, A, Advance::Later, Fire::EveryFrame},
    };
    return t;
  }
  StepState state;
  void frame() {
    runStep(*this, table(), step, state, [this](const WaitCondition&) { return open; });
  }
};

TEST(StepTableTest, RowsFireByTheirKind) {
  Toy t;
  t.frame();
  EXPECT_EQ(t.fired[Toy::A], 0) << "nothing before the wait is met";
  t.open = true;
  t.frame();
  EXPECT_EQ(t.step, Toy::B) << "a Now row moves on at once";

  for (int i = 0; i < 5; ++i) t.frame();
  EXPECT_EQ(t.fired[Toy::B], 1) << "a Once row waits for its continuation, firing once";
  EXPECT_EQ(t.step, Toy::B);

  t.step = Toy::C;  // the continuation sets the next step
  for (int i = 0; i < 5; ++i) t.frame();
  EXPECT_EQ(t.fired[Toy::C], 5) << "an Again row fires on every frame its wait holds";

  t.step = Toy::D;
  for (int i = 0; i < 3; ++i) t.frame();
  EXPECT_EQ(t.fired[Toy::D], 3) << "an EveryFrame row runs until it moves on by itself";
  EXPECT_EQ(t.step, Toy::A);
}

TEST(StepTableTest, AStepThatCameBackFiresAgain) {
  Toy t;
  t.open = true;
  t.step = Toy::B;
  t.frame();
  t.step = Toy::A;
  t.frame();  // A fires and moves to B: a new visit
  t.frame();
  EXPECT_EQ(t.fired[Toy::B], 2);
}

TEST(StepTableTest, WaitConditionsDescribeThemselves) {
  WaitCondition w = WaitCondition::object("Bread", {"Bread."});
  EXPECT_TRUE(w.accepts("Bread."));
  EXPECT_FALSE(w.accepts("bread"));
  EXPECT_EQ(describe(w), "object \"Bread\" or \"Bread.\"");
  EXPECT_EQ(describe(WaitCondition::point("OatsPoint")), "point \"OatsPoint\"");
  EXPECT_EQ(describe(WaitCondition::none()), "nothing");
  WaitCondition c = WaitCondition::choice({"m", "e", "c"});
  EXPECT_EQ(c.names(), (std::vector<std::string>{"m", "e", "c"}));
  EXPECT_TRUE(WaitCondition::choice({}).name.empty());
}

}  // namespace
