// The sandwich maker and the juice corner: the cheese sandwich with strawberry juice of
// restaurant level 1 and the meat sandwich with orange juice of level 2, played by the
// autopilot from order start to the payment at the delivery window, with the ice bowl
// fetched from the fridge; the timings the stations promise; the juice corner's reset.
#include "tests/stations/StationDrill.h"

#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "game/core/DoorControll2.h"
#include "game/core/ObjectPos.h"

using namespace zk;

namespace {

struct Order {
  const char* name;
  int offset;          // the level's step values: restaurant level 1 as listed, level 2 + 120
  const char* bread;   // PutBreadOne
  const char* filling; // the filling's awaited name
  const char* lid;     // Closesandwitchmaker
  const char* plate;   // PutSandwichOntheplate
  const char* trayName;
  const char* fruit;   // FruitsColiderOn, TakefruitsOnhand, PuttingFruits, startBlender, PouringJuice
  const char* cut;     // FruitsCutAnim
  std::vector<std::string> texts;
  std::vector<std::pair<std::string, int>> charges;
};

std::vector<std::string> sandwichTexts(const char* filling, const char* next) {
  return {"Take a bread and put it on the sandwich maker", filling, next, "Pick some tomatoes",
          "Pick some lettuce", "Now take another bread", "Turn on the sandwitch maker",
          "Sandwitch is making...Wait for the sandwich to be done",
          // Taken as soon as it can be (at 10 s), the sandwich is on the plate before the ready
          // line comes at 10.5 s.
          "Now take the plate ", " Sandwitch is ready!!..Put it on the plate", "Put it on the tray "};
}
std::vector<std::string> juiceTexts(const char* cut, const char* ice) {
  return {cut, "Take the ice bowl from the fridge", "Place it on the kitchen counter",
          "Pick up the fruits and put them into the blender ", ice, "Pick up the lid ", " Now turn on the blender",
          " Juice is making...", " Now take the blender jug and pour juice into the glass ",
          " Take the glass and put it on the tray "};
}
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Order kCheeseStrawberry{
    "CheeseSandwichWithStrawberryJuice", 0, "cheese", "Cheese", "Cheese", "cheese", "SandWithStrawberyJuice",
    "Strawberry", "Strawberry",
    join(sandwichTexts("Pick some cheese slices", "Pick some cucumbers"),
         juiceTexts("Cut the strawberries ", "Take the ice  bowl and put ice  peices in the blender  ")),
    {{"PutBreadOne", 20}, {"PutCheese", 50}, {"PutCucumber", 30}, {"PutTomatoes", 30}, {"PutLattuce", 20},
     {"PutOtherBread", 20}, {"PicKsomeStrawberis", 30}, {"putStrawbery", 100}, {"putice", 10}}};
const Order kMeatOrange{
    "MeatSandwichWithOrangeJuice", 120, "Beef", "Meat", "Beef", "Beef", "SandWithOrangeJuice", "Orange", "Orange1",
    join(sandwichTexts("Pick some meats pieces", "Pick some cucumber"),
         juiceTexts("Cut the Oranges", "Pick up the ice qubes and put them into the blender  ")),
    {{"PutBreadOne", 20}, {"PutCheese", 50}, {"PutCucumber", 30}, {"PutTomatoes", 30}, {"PutLattuce", 20},
     {"PutOtherBread", 20}, {"PicKsomeStrawberis", 30}, {"putStrawbery", 50}, {"putice", 10}}};

class SandwichJuiceDrill : public test::StationDrill, public ::testing::WithParamInterface<Order> {};

// The order as the levels play it, the plate and the glass onto their tray and the tray out
// through the window, until the payment is booked.
TEST_P(SandwichJuiceDrill, FromOrderToPayment) {
  const Order& o = GetParam();
  Sandwich* s = sandwich;
  Juice* j = juice;
  const int k = o.offset;
  std::string bread = o.bread, lid = o.lid, plate = o.plate, trayName = o.trayName, fruit = o.fruit, cut = o.cut;
  GameObject* nextOrange = j->OrangeList.size() > 1 ? j->OrangeList[1] : nullptr;
  size_t oranges = j->OrangeList.size(), berries = j->strawberyList.size();
  TrayForDiffFood* t = tray();
  const bool firstDay = k == 0;
  enum { Paid = 900, Done = 999 };
  std::vector<ObjectState> before;
  std::vector<std::string> used = {(fruit == "Orange" ? j->OrangeList : j->strawberyList).front()->id};
  std::vector<Row> rows = {
      step(37 + k, "takeOrderThree", W::none(), [this, s, &before] {
        s->sandwitchPosActive();
        before = stateOf("sandwich.");
        for (const ObjectState& x : stateOf("juice.")) before.push_back(x);
      }, 38 + k),
      step(38 + k, "MakeSandwitch", W::point("sand"), [s] { s->BreadColiderOn(); }, 39 + k),
      step(39 + k, "PutBreadOne", W::object("Bread"), [s, bread] { s->PutBreadOne(bread); }, 40 + k),
      step(40 + k, "PutCheese", W::object(o.filling), [s, bread] {
        if (bread == "Beef") s->putMeats(); else s->putCheese();
      }, 41 + k),
      step(41 + k, "PutCucumber", W::object("Cucumber"), [s] { s->putCucumber(); }, 42 + k),
      step(42 + k, "PutTomatoes", W::object("Tomato"), [s] { s->putTomatos(); }, 43 + k),
      step(43 + k, "PutLattuce", W::object("Lettuce"), [s] { s->putlettuce(); }, 44 + k),
      step(44 + k, "PutOtherBread", W::object("Bread."), [s] { s->PutBreadTwo(); }, 45 + k),
      step(45 + k, "CloseLid", W::object("SandwichMaker"), [s, lid] { s->Closesandwitchmaker(lid); }, 245 + k),
      picture(245 + k, k ? "sandwich_meat.png" : "sandwich.png", 2.0f, 46 + k),
      step(46 + k, "putsanwichOnPlate", W::object("Sandwich"), [s, plate] { s->PutSandwichOntheplate(plate); }, 48 + k),
      step(48 + k, "TakePlate", W::object("Plate"), [s, trayName] { s->TakePlate(trayName); }, 49 + k),
      step(49 + k, "PlacePlateOnTheTray", W::object("Plate."), [t, j, fruit, firstDay] {
        if (firstDay) t->PlaceCheeseSadwichOnTray(); else t->PlaceMeatSadwichOnTray();
        j->FruitsColiderOn(fruit);
      }, 47 + k),
      step(47 + k, "PicKsomeStrawberis", W::object(o.fruit), [s, j, fruit] {
        j->TakefruitsOnhand(fruit);
        s->ForSandwichPlate();
        j->fruitCutPoint();
      }, 50 + k),
      step(50 + k, "CutSomeStrawberry", W::point("fruits"), [j, cut] { j->FruitsCutAnim(cut); }, 59 + k),
      step(59 + k, "takeIceBowl", W::object("Ice"), [j] { j->TakeiceBowl(); }, 60 + k),
      step(60 + k, "puticeOnBowl", W::object("IceBowl"), [j] { j->PlaceiceBowl(); }, 51 + k),
      step(51 + k, "putStrawbery", W::object("FruitsBowl"), [j, fruit] { j->PuttingFruits(fruit); }, 52 + k),
      step(52 + k, "putice", W::object("IceBowl"), [j] { j->PuttingIce(); }, 53 + k),
      step(53 + k, "putlid", W::object("Lid"), [j] { j->PuttingLid(); }, 54 + k),
      step(54 + k, "turnonBlender", W::object("Switch"), [j, fruit] { j->startBlender(fruit); }, 55 + k),
      step(55 + k, "juicedone", W::object("Jug"), [j, fruit] { j->PouringJuice(fruit); }, 255 + k),
      picture(255 + k, k ? "juice_orange.png" : "juice.png", 2.5f, 56 + k),
      step(56 + k, "Takeglasss", W::object("Glass"), [t, firstDay] {
        if (firstDay) t->StrawberyJuiceGlass("Now Make Sanwitch"); else t->OrangeJuiceGlass();
      }, 57 + k),
      step(57 + k, "SandwichwithStrawberyJuiceTray", W::object("Tray"), [t, j, firstDay] {
        if (firstDay) t->TakeSandwichWithStrawberyJuiceTray(); else t->TakeSandwichWithOrangeJuiceTray();
        j->juiceTaskDone();
      }, 58 + k),
      step(58 + k, "DeliveryDoneThree", W::point("Delivered"), [this, t, firstDay] {
        t->DeliveryDone_(firstDay ? "SandwichWithStJuice" : "SandwichWithOrangetJuice");
        m->diretionText->text = firstDay ? "Go and wash your hand" : "Wash your hand";
      }, Paid),
      flagStep<test::DrillLevel>(Paid, "paid", "the payment booked",
                                 [this](const test::DrillLevel&) { return m->coinAnimation->activeSelf(); }, {}, Done),
  };
  test::DrillLevel& level = drill(rows, 37 + k, Done);
  ASSERT_TRUE(play(level, 60 * 300)) << "stopped at " << level.stepName();

  std::vector<std::string> want = o.texts;
  // The tray's lines: after the plate, after the glass, with the tray in hand; then the level's.
  const auto afterPlate = std::find(want.begin(), want.end(), "Put it on the tray ") + 1;
  want.insert(afterPlate, firstDay ? "Now go and pick some  strawberries" : "Now go and pick some oranges");
  want.insert(want.end(), {firstDay ? "Now Make Sanwitch" : "Now Take the tray",
                           firstDay ? "Deliver at the delivery Window " : "Deliver at the delivery Window",
                           firstDay ? "Go and wash your hand" : "Wash your hand"});
  EXPECT_EQ(textsFrom(o.texts.front()), want);
  std::vector<std::pair<std::string, int>> charges = o.charges;
  charges.emplace_back("DeliveryDoneThree", -(785 + 100));  // paid: profit and tip
  EXPECT_EQ(chargesByStep(), charges);
  // Paid 0.5 s + W after the hand-over began, and booked 5 s later.
  EXPECT_NEAR(static_cast<long>(stepFrames.at(Done) - stepFrames.at(Paid)), (0.5f + (firstDay ? 2.5f : 1.5f) + 5) * 60, 2);
  EXPECT_FALSE((firstDay ? t->CheeseSadwichWithStrawberyJuiceTray : t->SandwichWithOraneTray)->activeSelf());
  // The sandwich plate is back at rest and the machine put away.
  EXPECT_TRUE(childOf(s->SandPlate, s->SandwichPlateParent));
  EXPECT_FALSE(s->sandwichMaker->activeSelf());
  // One fruit of its kind used up; an orange order takes the next orange next time.
  if (fruit == "Orange") {
    EXPECT_EQ(j->OrangeList.size(), oranges - 1);
    EXPECT_EQ(j->OrangeList.front(), nextOrange);
    EXPECT_EQ(j->strawberyList.size(), berries);
  } else {
    EXPECT_EQ(j->strawberyList.size(), berries - 1);
    EXPECT_EQ(j->OrangeList.size(), oranges);
  }
  // The fridge was opened on the way to the ice.
  EXPECT_TRUE(obj("fridge.doors")->getComponent<DoorControll2>()->isresfridgeOpen);
  GameObject* glassJuice = fruit == "Orange" ? j->orangejuiceOnGalss : j->strawberyJuiceOnglass;

  // The level's reset as the tray is taken: the working set away, the things moved back where
  // they started, the glass emptied.
  EXPECT_FALSE(j->JuiceTask->activeSelf());
  EXPECT_FALSE(j->MainBlender->activeSelf());
  for (GameObject* x : {j->lid, j->ice, j->JuiceGlass}) {
    auto* p = x->getComponent<ObjectPos>();
    EXPECT_LT(glm::distance(x->transform().position(), p->Temppos), 1e-3f) << x->id;
  }
  EXPECT_NEAR(glassJuice->transform().localScale().y, 0.1f, 1e-4f);
  EXPECT_NEAR(glassJuice->transform().localScale().x, 0.0f, 1e-4f);
  // The next order of the dish finds both corners as this one did, as far as they show: the
  // fillings and fruit pieces wait hidden wherever they were last, and the idle blender stays
  // away once the first juice is made (nothing in the juice corner brings it back).
  s->sandwitchPosActive();
  std::vector<ObjectState> after = stateOf("sandwich.");
  for (const ObjectState& x : stateOf("juice.")) after.push_back(x);
  used.push_back("juice.mainBlender");
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (!before[i].shows && !after[i].shows) used.push_back(before[i].id);
  expectSameState(except(before, used), except(after, used));
}

INSTANTIATE_TEST_SUITE_P(Orders, SandwichJuiceDrill, ::testing::Values(kCheeseStrawberry, kMeatOrange),
                         [](const ::testing::TestParamInfo<Order>& i) { return std::string(i.param.name); });

// The timings the two stations promise, each from the press that starts it, to one frame.
class StationTimings : public test::StationDrill {
 protected:
  // Game seconds until `reached` holds (frames at 60 a second), or -1 after `limit`.
  double secondsUntil(const std::function<bool()>& reached, float limit = 30) {
    uint64_t from = Time::frameCount();
    while (!reached()) {
      if (Time::frameCount() - from > static_cast<uint64_t>(limit * 60)) return -1;
      frame();
    }
    return static_cast<double>(Time::frameCount() - from) / 60.0;
  }
  bool says(const char* text) const { return m->diretionText->text == text; }
  bool atRest(GameObject* x, Transform* rest) const {
    return glm::distance(x->transform().position(), rest->position()) < 1e-4f &&
           glm::distance(x->transform().eulerAngles(), rest->eulerAngles()) < 1e-2f;
  }
};

TEST_F(StationTimings, FromThePress) {
  Sandwich* s = sandwich;
  Juice* j = juice;
  struct Case {
    const char* what;
    std::function<void()> press;
    std::function<bool()> reached;
    double seconds;
  };
  const std::vector<Case> cases = {
      // The bread is still in the air (its jump lasts 1 s) when the next item is offered.
      {"bread offers the cheese", [s] { s->sandwitchPosActive(); s->PutBreadOne("cheese"); },
       [this, s] { return colliderOn(s->chesse); }, 0.8},
      // Toasting: the making text after 7 s, the sandwich takeable after 10, ready at 10.5.
      {"toasting text", [s] { s->Closesandwitchmaker("Cheese"); },
       [this] { return says("Sandwitch is making...Wait for the sandwich to be done"); }, 7.0},
      {"toasted sandwich takeable", [s] { s->Closesandwitchmaker("Beef"); },
       [this, s] { return colliderOn(s->BeefsandwitchOnMatchine); }, 10.0},
      {"sandwich ready", [s] { s->Closesandwitchmaker("Cheese"); },
       [this] { return says(" Sandwitch is ready!!..Put it on the plate"); }, 10.5},
      // The cut: 10 s for an orange, 15 s for strawberries, Zoya away meanwhile.
      {"orange cut", [j] { j->FruitsCutAnim("Orange1"); }, [this] { return obj("player")->activeSelf(); }, 10.0},
      {"strawberry cut", [j] { j->FruitsCutAnim("Strawberry"); }, [this] { return obj("player")->activeSelf(); }, 15.0},
      // The fruit bowl home again: 0.5 s after oranges, 1.5 s after strawberries.
      {"bowl home after oranges", [j] { j->PuttingFruits("Orange"); },
       [this, j] { return says("Pick up the ice qubes and put them into the blender  ") &&
                          atRest(j->FruitsBowl, j->FruitsBowlPosOnCabinet); }, 1.5},
      {"bowl home after strawberries", [j] { j->PuttingFruits("Strawberry"); },
       [this, j] { return says("Take the ice  bowl and put ice  peices in the blender  ") &&
                          atRest(j->FruitsBowl, j->FruitsBowlPosOnCabinet); }, 2.5},
      // The glass is offered 4.5 s after the pour begins, with juice still flowing in.
      {"glass offered while it still fills", [j] { j->PouringJuice("Orange"); },
       [this, j] { return colliderOn(j->JuiceGlass) && j->orangejuiceOnGalss->transform().localScale().x < 0.85f; }, 4.5},
  };
  for (const Case& c : cases) {
    m->diretionText->text = " ";
    c.press();
    EXPECT_NEAR(secondsUntil(c.reached), c.seconds, 1.0 / 60 + 1e-6) << c.what;
    seconds(8);  // let the case's routines run out before the next
  }
}

}  // namespace
