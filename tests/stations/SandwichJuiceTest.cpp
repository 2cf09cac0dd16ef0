// The sandwich maker and the juice corner: the cheese sandwich with strawberry juice of
// restaurant level 1 and the meat sandwich with orange juice of level 2, played by the
// autopilot from order start to the glass the tray takes, with the ice bowl fetched from
// the fridge; the timings the stations promise; the juice corner's reset.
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

class SandwichJuiceDrill : public test::StationDrill, public ::testing::WithParamInterface<Order> {
 protected:
  // The row goes on once `place` can be acted on.
  static Row offered(Row r, GameObject* place) {
    r.when = [place](const test::DrillLevel&) { return colliderOn(place); };
    return r;
  }
};

// The order as the levels play it; the tray's own moves (the plate onto the tray, the glass)
// are the tray component's and left out: the drill ends when the glass is taken.
TEST_P(SandwichJuiceDrill, FromOrderToGlass) {
  const Order& o = GetParam();
  Sandwich* s = sandwich;
  Juice* j = juice;
  const int k = o.offset;
  std::string bread = o.bread, lid = o.lid, plate = o.plate, trayName = o.trayName, fruit = o.fruit, cut = o.cut;
  GameObject* spot = fruit == "Orange" ? tray()->MeatSandwichPosOnTray : tray()->CheeseSandwichPosOnTray;
  GameObject* nextOrange = j->OrangeList.size() > 1 ? j->OrangeList[1] : nullptr;
  size_t oranges = j->OrangeList.size(), berries = j->strawberyList.size();
  std::vector<Row> rows = {
      step(37 + k, "takeOrderThree", W::none(), [s] { s->sandwitchPosActive(); }, 38 + k),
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
      // The tray's step waits for the plate's place on the tray ("Plate.") and sets the plate
      // down there; with the tray's moves left out, it waits for that place to be offered.
      offered(step(49 + k, "PlacePlateOnTheTray", W::flag("the plate's place offered"),
                   [j, fruit] { j->FruitsColiderOn(fruit); }, 47 + k),
              spot),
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
      step(56 + k, "Takeglasss", W::object("Glass"), {}, 57 + k),
  };
  test::DrillLevel& level = drill(rows, 37 + k, 57 + k);
  ASSERT_TRUE(play(level, 60 * 300)) << "stopped at " << level.stepName();

  EXPECT_EQ(textsFrom(o.texts.front()), o.texts);
  EXPECT_EQ(chargesByStep(), o.charges);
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
  EXPECT_TRUE(glassJuice->getComponent<MeshRenderer>()->enabled());

  // The level's reset after the tray has taken the glass: the working set away, the things
  // moved back where they started, the glass emptied.
  j->juiceTaskDone();
  seconds(5.6f);
  EXPECT_FALSE(j->JuiceTask->activeSelf());
  EXPECT_FALSE(j->MainBlender->activeSelf());
  for (GameObject* x : {j->lid, j->ice, j->JuiceGlass}) {
    auto* p = x->getComponent<ObjectPos>();
    EXPECT_LT(glm::distance(x->transform().position(), p->Temppos), 1e-3f) << x->id;
  }
  EXPECT_NEAR(glassJuice->transform().localScale().y, 0.1f, 1e-4f);
  EXPECT_NEAR(glassJuice->transform().localScale().x, 0.0f, 1e-4f);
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
