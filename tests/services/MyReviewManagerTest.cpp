// The review prompt on the simulated store: once at restaurant level index 1, never with
// "IsRated" = 1, remembered only after a flow without error, and no second try in the same
// scene after a failure. The store's small dialog, when it shows, waits for the player.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/services/MyReviewManager.h"
#include "game/services/ReviewDialogView.h"
#include "tests/services/ServicesRig.h"

namespace zk {
namespace {

// The fixture puts a restaurant level manager and a review manager into a scene, with the store
// simulated by ReviewService. make() sets up the store and the saved level first and creates the
// components last, and the tests then let time pass and read two things: the store's log of
// "request" and "launch" lines, and the stored rated flag. The flag is the lasting memory, while
// isreview belongs to one manager object.
class MyReviewManagerTest : public test::ServicesTest {
 protected:
  Resturent_Level_manager* restaurant = nullptr;
  MyReviewManager* review = nullptr;

  // The base fixture is set up first; the save store is then opened in memory, so levels saved
  // here start from nothing and touch no file.
  void SetUp() override {
    ServicesTest::SetUp();
    SaveStore::instance().openInMemory();
  }
  void make(int levelNumber, ReviewConfig config = quick()) {
    ReviewService::instance().reset(config);
    // The level is saved before the restaurant exists, so it is there when the component starts
    // up.
    SaveStore::Save(savekey::kLevelNumber, levelNumber);
    restaurant = &obj("ResturentGameManager").addComponent<Resturent_Level_manager>();
    review = &obj("ReviewManager").addComponent<MyReviewManager>();
  }
  static ReviewConfig quick() {
    ReviewConfig c;
    // Request and launch take 0.1 s each, so the 2 s waits in the tests leave ample room for the
    // whole flow.
    c.requestLatency = c.launchLatency = 0.1f;
    c.dialogQuota = 0;  // the store shows nothing unless a test asks for its dialog
    return c;
  }
  static int calls(const char* what) {
    int n = 0;
    // Each comparison adds 1 or 0, and only a line that equals the name exactly counts.
    for (const std::string& line : ReviewService::instance().log()) n += line == what;
    return n;
  }
};

TEST_F(MyReviewManagerTest, AsksOnceAtLevelIndexOneAndRemembersASuccessfulFlow) {
  make(1);
  seconds(2.0f);
  EXPECT_TRUE(review->isreview);
  EXPECT_EQ(calls("request"), 1);
  EXPECT_EQ(calls("launch"), 1);
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kIsRated), 1);
  // More time in the same scene must not lead to a second request.
  seconds(5.0f);
  EXPECT_EQ(calls("request"), 1);
}

TEST_F(MyReviewManagerTest, NothingHappensOnOtherLevelsOrOnceRated) {
  struct Case {
    const char* name;
    int level;
    bool rated;
  };
  // The rated case uses level 1, the one level that would ask, so only the stored flag can be
  // holding the prompt back.
  for (const Case& c : {Case{"level 0", 0, false}, Case{"level 2", 2, false}, Case{"rated", 1, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.rated) PreferenceStore::SetInt(prefkey::kIsRated, 1);
    make(c.level);
    seconds(2.0f);
    EXPECT_FALSE(review->isreview);
    EXPECT_TRUE(ReviewService::instance().log().empty());
  }
}

TEST_F(MyReviewManagerTest, AFailedRequestOrLaunchWritesNothingAndIsNotRetriedInTheSameScene) {
  struct Case {
    const char* name;
    bool requestFails, launchFails;
    int launches;
  };
  // A failed request never gets as far as a launch, hence 0; a failed launch was still attempted
  // once, hence 1.
  for (const Case& c : {Case{"request fails", true, false, 0}, Case{"launch fails", false, true, 1}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ReviewConfig config = quick();
    if (c.requestFails) config.requestFailurePattern = "1";  // every request fails
    if (c.launchFails) config.launchFailurePattern = "1";
    make(1, config);
    seconds(10.0f);
    EXPECT_FALSE(PreferenceStore::HasKey(prefkey::kIsRated));
    EXPECT_EQ(calls("request"), 1);
    EXPECT_EQ(calls("launch"), c.launches);

    // The next start of the restaurant scene at level index 1 asks again.
    ReviewService::instance().reset(quick());
    // The saved level is still 1, so a new scene with fresh components is enough to make the
    // prompt due again.
    scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("restaurant again", 1));
    restaurant = &obj("ResturentGameManager").addComponent<Resturent_Level_manager>();
    review = &obj("ReviewManager").addComponent<MyReviewManager>();
    seconds(2.0f);
    EXPECT_EQ(PreferenceStore::GetInt(prefkey::kIsRated), 1);
  }
}

TEST_F(MyReviewManagerTest, TheStoresDialogWaitsForThePlayerAndAnyAnswerCountsAsDone) {
  ReviewConfig config = quick();
  config.dialogQuota = 1;
  GameObject& panel = obj("review.dialog");
  auto& view = obj("review").addComponent<ReviewDialogView>();
  // The view is wired and its panel hidden before make() starts the flow, so a visible panel later
  // can only be the store's doing.
  view.dialogPanel = &panel;
  panel.setActive(false);
  make(1, config);
  seconds(2.0f);
  ASSERT_TRUE(panel.activeSelf()) << "the store chose to show its dialog";
  EXPECT_FALSE(PreferenceStore::HasKey(prefkey::kIsRated)) << "the launch waits for the player";
  ComponentRegistry::instance().find("ReviewDialogView")->findHandler("Rate")->call(view, 0);  // "Not now"
  frames(3);
  EXPECT_FALSE(panel.activeSelf());
  // The answer was 0 and the flag is still written: what counts is that the flow ended without
  // error, not the rating given.
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kIsRated), 1);
}

}  // namespace
}  // namespace zk
