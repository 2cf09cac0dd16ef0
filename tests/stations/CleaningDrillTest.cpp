// Cleaning and organising drills: the three tap chores as restaurant levels 1 to 3 play them,
// and the hand washing after each, played by the autopilot through input only in the real
// restaurant: it walks to the chore's point, taps each object where the close-up camera
// shows it, carries what the chore hands over and washes at the basin. Checked: the
// instruction lines in order, the waits the chores name (to a frame), the kitchen as the
// chore leaves it, and a restart that shows what was saved.
//
// The levels call a chore's pass on every frame while Zoya stands on its point; here that
// row is split into one row per object, each waiting for its tap (so the autopilot knows
// what to tap next) and calling the pass on every frame until the object has left its list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CleaningRig.h"
#include "engine/platform/SaveStore.h"
#include "game/core/SaveKeys.h"

using namespace zk;

namespace {

using L = test::DrillLevel;
using W = WaitCondition;
using C = cleaning_organising;

constexpr int kDone = 999;

class CleaningDrillTest : public test::CleaningRig {
 protected:
  // One row per object of `list`, from step `first` on, then `next`.
  static void tapRows(std::vector<L::Row>& rows, int first, std::vector<GameObject*> C::*list,
                      std::vector<std::string> names, std::function<void()> pass, int next) {
    for (size_t k = 0; k < names.size(); ++k) {
      const std::string name = names[k];
      const int to = k + 1 < names.size() ? first + static_cast<int>(k) + 1 : next;
      rows.push_back({first + static_cast<int>(k), "tap", W::tap(name),
                      [list, name, pass](L& l, int nx) {
                        pass();
                        C* st = l.gameObject().scene().find("TaskManager")->getComponent<C>();
                        const auto& left = st->*list;
                        if (std::none_of(left.begin(), left.end(), [&](GameObject* o) { return o->name == name; }))
                          l.drillStep = nx;
                      },
                      to, Advance::Later, Fire::EveryFrame});
    }
  }
  L::Row washRow(int step, const char* text, int next) {
    return {step, "handwashTask", W::object("Handwash"), [this, text](L&, int) { c->WashHandTask(text); }, next};
  }
  // The wash is over when Zoya is back.
  L::Row washedRow(int step, int next) {
    return flagStep<L>(step, "washing", "the hands washed", [this](const L&) { return !c->WashingHandTask->activeSelf(); },
                       {}, next);
  }
  long framesBetween(int from, int to) const { return static_cast<long>(stepFrames.at(to) - stepFrames.at(from)); }
};

TEST_F(CleaningDrillTest, FruitSortingAsRestaurantLevelOnePlaysItThenARestartShowsTheBoxes) {
  // Step values of the level; those above 1000 and 900..999 are the drill's own.
  enum { saveeApple = 225, appleOranisTaskStart = 74, appleOrganiseTaskDone = 75, PurAppleBoxOnCounter = 76,
         SaveOrange = 227, OrangeOranisTaskStart = 77, OrangeOrganiseTaskDone = 78, PurOrangeBoxOnCounter = 79,
         SaveStrawberry = 226, StrawberyOranisTaskStart = 80, StrawberyOrganiseTaskDone = 81,
         PurStrawberyBoxOnCounter = 82, handwashTask = 83, SaveOrderOne = 228, AppleTaps = 1001, OrangeTaps = 1011,
         StrawberryTaps = 1021, AppleBoxOnOffer = 901 };
  std::vector<L::Row> rows = {
      {saveeApple, "saveeApple", W::none(), [this](L&, int) { m->PlayerOn(); c->organisingTaskStart("Apple"); },
       appleOranisTaskStart},
      {appleOranisTaskStart, "appleOranisTaskStart", W::point("fruits"),
       [this](L&, int) { c->CameraOn("Apple"); c->OrganiseApples("Apple"); }, AppleTaps},
      // The drill's own: the apple box findable again (its wait then is met at once).
      flagStep<L>(AppleBoxOnOffer, "appleBox", "the apple box on offer",
                  [this](const L&) { return findable(c->AppleOrganizerBox); }, {}, appleOrganiseTaskDone),
      {appleOrganiseTaskDone, "appleOrganiseTaskDone", W::object("Box"), [this](L&, int) { c->TakeBoxOnhand("Apple"); },
       PurAppleBoxOnCounter},
      {PurAppleBoxOnCounter, "PurAppleBoxOnCounter", W::object("Box."),
       [this](L&, int) { c->PlaceicecreamOnBowl("Apple"); }, SaveOrange},
      {SaveOrange, "SaveOrange", W::none(), [this](L&, int) { c->organisingTaskStart("Orange"); }, OrangeOranisTaskStart},
      {OrangeOranisTaskStart, "OrangeOranisTaskStart", W::point("fruitss"),
       [this](L&, int) { c->CameraOn("Orange"); c->OrganiseApples("Orange"); }, OrangeTaps},
      {OrangeOrganiseTaskDone, "OrangeOrganiseTaskDone", W::object("Box"),
       [this](L&, int) { c->TakeBoxOnhand("Orange"); }, PurOrangeBoxOnCounter},
      {PurOrangeBoxOnCounter, "PurOrangeBoxOnCounter", W::object("Box."),
       [this](L&, int) { c->PlaceicecreamOnBowl("Orange"); }, SaveStrawberry},
      {SaveStrawberry, "SaveStrawberry", W::none(), [this](L&, int) { c->organisingTaskStart("Strawberry"); },
       StrawberyOranisTaskStart},
      // Strawberries are sorted on the apple point, with the apple camera call.
      {StrawberyOranisTaskStart, "StrawberyOranisTaskStart", W::point("fruits"),
       [this](L&, int) { c->CameraOn("Apple"); c->OrganiseApples("Strawberry"); }, StrawberryTaps},
      {StrawberyOrganiseTaskDone, "StrawberyOrganiseTaskDone", W::object("Box"),
       [this](L&, int) { c->TakeBoxOnhand("Strawberry"); }, PurStrawberyBoxOnCounter},
      {PurStrawberyBoxOnCounter, "PurStrawberyBoxOnCounter", W::object("Box."),
       [this](L&, int) { c->PlaceicecreamOnBowl("Strawberry"); }, handwashTask},
      washRow(handwashTask, "Go and take Order", SaveOrderOne),
      washedRow(SaveOrderOne, kDone),
  };
  C& s = *c;
  tapRows(rows, AppleTaps, &C::AppleList, {"Apple1", "Apple2", "Apple3"},
          [&s] { s.CameraOn("Apple"); s.OrganiseApples("Apple"); }, AppleBoxOnOffer);
  tapRows(rows, OrangeTaps, &C::OrangeList, {"Orange1", "Orange2", "Orange3"},
          [&s] { s.CameraOn("Orange"); s.OrganiseApples("Orange"); }, OrangeOrganiseTaskDone);
  tapRows(rows, StrawberryTaps, &C::StrawberyList, {"Strawberry1", "Strawberry2", "Strawberry3"},
          [&s] { s.CameraOn("Apple"); s.OrganiseApples("Strawberry"); }, StrawberyOrganiseTaskDone);
  L& level = drill(std::move(rows), saveeApple, kDone);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 300)) << level.stepName();

  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Go and organize some apples", "Take the box", "Place it on the fruits counter",
                       "Go and organize some Oranges", "Take the box", "Place it on the fruits counter",
                       "Go and organize some strawberries", "Take the box", "Place it on the fruits counter",
                       "Now wash your hand", "Go and take Order"}));
  EXPECT_EQ(money, m->totalMoney);  // chores cost nothing
  // The last fruit in, the box on offer 1.5 s later; the wash takes 12 s.
  EXPECT_NEAR(framesBetween(AppleBoxOnOffer, appleOrganiseTaskDone), framesOf(1.5f), 1);
  EXPECT_NEAR(framesBetween(SaveOrderOne, kDone), framesOf(12), 1);
  EXPECT_TRUE(c->AppleList.empty() && c->OranngeApplePosList.empty() && c->StrawberyPosList.empty() &&
              c->OranngeApplePosList2.empty());
  for (GameObject* box : {c->AppleOrganizerBox, c->OrangesOrganizerBox, c->StrawberyOrganiserBox})
    EXPECT_FALSE(box->activeSelf()) << box->id;
  for (GameObject* shown : {c->FinalsApples, c->FinalOrange, c->finalstrawbery}) EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(c->fruitsVegCamera->activeSelf());
  EXPECT_EQ(handTexture(), c->cleanhandTrxtue);
  EXPECT_FALSE(findable(c->Handwash));
  EXPECT_TRUE(SaveStore::Exists(savekey::kFinalApples) && SaveStore::Exists(savekey::kFinalOrange) &&
              SaveStore::Exists(savekey::kFinalStrawberry));
  EXPECT_FALSE(SaveStore::Exists(savekey::kMainDishwasher));

  // A new start: the organised boxes stand on the shelf before any chore runs; the
  // dishwasher, never installed, is not there.
  open();
  c = station<C>();
  frame();
  for (GameObject* shown : {c->FinalsApples, c->FinalOrange, c->finalstrawbery}) EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_FALSE(c->mainDIswasher->activeInHierarchy());
}

TEST_F(CleaningDrillTest, PlatesAsRestaurantLevelTwoPlaysThemThenARestartShowsTheDishwasher) {
  enum { startLevelFive = 11, cleningTaskStart = 12, OrganisePlates = 13, WashHandAgain = 132, SaveOrderOne = 196,
         RackOut = 900, PlatesIn = 901, RackScene = 902, DishwasherTaps = 1001, RackTaps = 1011 };
  std::vector<L::Row> rows = {
      {startLevelFive, "startLevelFive", W::none(),
       [this](L&, int) {
         m->PlayerOn();
         c->cleantaskStart();
         m->diretionText->text = "Clean some plates then organise those plates";
       },
       cleningTaskStart},
      {cleningTaskStart, "cleningTaskStart", W::point("Dirt"), [this](L&, int) { c->clean_plateTask(); }, RackOut},
      // A player taps once the rack has slid out onto the door.
      flagStep<L>(RackOut, "rackOut", "the rack out",
                  [this](const L&) { return c->Platestand->transform().localPosition().z > 0.449f; }, {}, DishwasherTaps),
      flagStep<L>(PlatesIn, "platesIn", "the dishwasher list empty",
                  [this](const L&) { return c->plateInsidePosList.empty(); }, {}, RackScene),
      flagStep<L>(RackScene, "washing", "the rack close-up",
                  [this](const L&) { return c->OrganisePlateTask->activeSelf(); }, {}, RackTaps),
      washRow(WashHandAgain, "Go and take order", SaveOrderOne),
      washedRow(SaveOrderOne, kDone),
  };
  C& s = *c;
  tapRows(rows, DishwasherTaps, &C::PlateList, {"DirtyPlate1", "DirtyPlate2", "DirtyPlate3"},
          [&s] { s.clean_plateTask(); }, PlatesIn);
  tapRows(rows, RackTaps, &C::PlateList2, {"CleanPlate1", "CleanPlate2", "CleanPlate3"},
          [&s] { s.Organise_plateStrat(); }, WashHandAgain);
  (void)OrganisePlates;
  L& level = drill(std::move(rows), startLevelFive, kDone);
  ASSERT_TRUE(play(level, 60 * 300)) << level.stepName();

  EXPECT_EQ(texts, (std::vector<std::string>{"Clean some plates then organise those plates", "Now wash your hand",
                                             "Go and take order"}));
  // The last plate in: the run ends and the rack close-up shows 1.5 + 7.5 + 4.5 s later.
  EXPECT_NEAR(framesBetween(PlatesIn, RackTaps), framesOf(13.5f), 1);
  EXPECT_NEAR(framesBetween(SaveOrderOne, kDone), framesOf(12), 1);
  EXPECT_TRUE(c->PlateList.empty() && c->plateInsidePosList.empty() && c->PlateList2.empty() && c->PlatePos.empty());
  // The clean plates stand in the wall rack's slots.
  for (int k = 1; k <= 3; ++k) {
    GameObject* plate = obj("cleaning.rackTask.plate" + std::to_string(k));
    Transform* slot = &obj("cleaning.rack.slot" + std::to_string(k))->transform();
    EXPECT_EQ(plate->transform().parent(), slot);
    EXPECT_LT(glm::distance(plate->transform().position(), slot->position()), 1e-3f);
  }
  EXPECT_TRUE(c->mainDIswasher->activeSelf());
  EXPECT_FALSE(c->FakedishWasher->activeSelf());
  EXPECT_FALSE(c->PlateCleaningTask->activeSelf());
  EXPECT_FALSE(c->OrganisePlateTask->activeSelf());
  EXPECT_FALSE(c->shineVFx2->activeSelf());
  EXPECT_EQ(handTexture(), c->cleanhandTrxtue);
  EXPECT_TRUE(SaveStore::Exists(savekey::kMainDishwasher));

  open();
  c = station<C>();
  frame();
  EXPECT_TRUE(c->mainDIswasher->activeInHierarchy());
  EXPECT_FALSE(c->FinalsApples->activeInHierarchy());
}

TEST_F(CleaningDrillTest, DirtAsRestaurantLevelThreePlaysIt) {
  enum { startLevelSix = 242, cleaninTaskstart = 243, TakePoly = 244, ThrowPly = 245, handwashTask = 246,
         SaveOrderOne = 284, DirtTaps = 1001 };
  std::vector<L::Row> rows = {
      {startLevelSix, "startLevelSix", W::none(), [this](L&, int) { m->PlayerOn(); c->DirtCollectionPoint(); },
       cleaninTaskstart},
      {cleaninTaskstart, "cleaninTaskstart", W::point("Dirt"),
       [this](L&, int) { c->DirtTaskStart(); c->coolectDirt(); }, DirtTaps},
      {TakePoly, "TakePoly", W::object("Poly"), [this](L&, int) { c->TakePoly(); }, ThrowPly},
      {ThrowPly, "ThrowPly", W::object("Bin"), [this](L&, int) { c->ThrowPoly(); }, handwashTask},
      washRow(handwashTask, "Go and take order", SaveOrderOne),
      washedRow(SaveOrderOne, kDone),
  };
  C& s = *c;
  tapRows(rows, DirtTaps, &C::DirtList, {"DirtPiece1", "DirtPiece2", "DirtPiece3", "DirtPiece4"},
          [&s] { s.DirtTaskStart(); s.coolectDirt(); }, TakePoly);
  L& level = drill(std::move(rows), startLevelSix, kDone);
  ASSERT_TRUE(play(level, 60 * 300)) << level.stepName();

  EXPECT_EQ(texts, (std::vector<std::string>{"Clean some dirt from the kitchen", "Take the dirt poly",
                                             "Throw it to the trush bin", "Now wash your hands", "Go and take order"}));
  EXPECT_TRUE(c->DirtList.empty() && c->DirtPos.empty());
  EXPECT_FALSE(c->DirtTask->activeSelf());
  EXPECT_FALSE(c->DirtTaskPoint->activeSelf());
  // The bag lies in the bin, on the floor layer, its lid shut again.
  EXPECT_LT(glm::distance(c->Poly->transform().position(), c->polyOnBinPos->position()), 1e-3f);
  EXPECT_EQ(c->Poly->layer, layers::kDefault);
  EXPECT_EQ(c->Poly->transform().parent(), nullptr);
  EXPECT_LT(glm::distance(c->binlid->transform().localPosition(), Vec3(0.15f, 0.42f, 0)), 1e-3f);
  EXPECT_FALSE(findable(c->Bin));
  EXPECT_EQ(handTexture(), c->cleanhandTrxtue);
}

}  // namespace
