// The fried-items station in the real restaurant: what the saved keys bring back, and the
// picture of the station at work.
#include "FriedRig.h"

#include "engine/physics/Collider.h"
#include "game/core/SaveKeys.h"

using namespace zk;

namespace {

using FriedStation = test::FriedSceneTest;

TEST_F(FriedStation, SavedProductsStandInTheKitchenFromTheFirstFrameWhateverTheLevel) {
  SaveStore::Save(savekey::kLevelNumber, 2);
  SaveStore::Save(savekey::kFinalGrilledPatty, true);
  SaveStore::Save(savekey::kFrenchFryMachine, true);
  SaveStore::Save(savekey::kFrenchFryOnTray, true);
  load();
  EXPECT_TRUE(active("fried.burgercounter.patties"));
  EXPECT_TRUE(active("fried.fryer"));
  EXPECT_TRUE(active("fried.burgercounter.fries"));
  // The task sets themselves stay put away.
  EXPECT_FALSE(active("fried.patties"));
  EXPECT_FALSE(active("fried.fries"));
}

TEST_F(FriedStation, AFreshKitchenHasNoFriedItems) {
  load();
  for (const char* id : {"fried.burgercounter.patties", "fried.fryer", "fried.burgercounter.fries", "fried.griller"})
    EXPECT_FALSE(active(id)) << id;
}

// docs/stations/fried.png: the patties sizzling on the griller, the potatoes frying.
TEST_F(FriedStation, PictureOfTheStationAtWork) {
  SaveStore::Save(savekey::kLevelNumber, 9);  // no level moves things about
  load();
  press("ui.menu.play");
  seconds(4.2f);
  for (const char* id : {"fried.griller", "fried.patties", "fried.fryer", "fried.fries", "fried.fries.oil",
                         "fried.fries.inoil", "fried.griller.smoke", "fried.griller.raw"})
    obj(id)->setActive(true);
  obj("fried.patties.plate.raw")->setActive(false);
  m->diretionText->text = "Wait for the meats to be grilled.. ";
  standAt(Vec3(6.05f, 0, 15.6f), Vec3(7.6f, 0.95f, 15.6f));
  seconds(0.8f);
  if (!picture("fried.png")) GTEST_SKIP() << "no GL here";
}

}  // namespace

namespace {

// The patties' last operation saves and shows them whatever its argument; only "frenchFry"
// goes on to the fries' instruction.
TEST_F(FriedStation, PattiesOnTheCounterWhateverTheArgumentTheFriesLineOnlyForFrenchFry) {
  struct Case {
    const char* arg;
    const char* text;  // the instruction line afterwards
  };
  for (const Case& c : {Case{"frenchFry", "Now make some french fry."}, Case{"burger", "before"}, Case{"", "before"},
                        Case{"FrenchFry", "before"}}) {
    SCOPED_TRACE(c.arg);
    TearDown();
    SetUp();
    SaveStore::Save(savekey::kLevelNumber, 9);  // no level moves things about
    load();
    fried->BakePosActive();
    m->diretionText->text = "before";
    fried->PutFinalGrilledPattyOnPlate(c.arg);
    EXPECT_FALSE(obj("fried.burgercounter.spot")->getComponent<Collider>()->enabled());
    seconds(0.28f);
    EXPECT_FALSE(active("fried.burgercounter.patties"));  // the plate is still in the air
    seconds(0.05f);
    EXPECT_TRUE(active("fried.burgercounter.patties"));
    EXPECT_FALSE(active("fried.patties.plate"));
    EXPECT_TRUE(SaveStore::Exists(savekey::kFinalGrilledPatty));
    EXPECT_EQ(instruction(), c.text);
  }
}

}  // namespace
