// The controller's start, its every-interval-th-frame work, driving the levels, the
// loading panel, pause and the menu links.
#include "RestaurantRig.h"

#include <filesystem>

#include "engine/core/Config.h"
#include "engine/platform/Analytics.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/RestaurantLevel.h"

using namespace zk;

namespace {

// A level that only counts how often it is driven.
class CountingLevel : public RestaurantLevel {
 public:
  // Index into keys, so it has to stay within 0 to 3. The default of 0 matches the level number of
  // a fresh start, which is why the interval test below can leave it alone.
  int index = 0;
  int steps = 0;
  int value = 0;
  int levelIndex() const override { return index; }
  void step() override { ++steps; }
  std::string_view saveKey() const override { return keys[index]; }
  int firstStep() const override { return 0; }
  int stepValue() const override { return value; }
  void setStepValue(int s) override { value = s; }
  WaitCondition currentWait() const override { return WaitCondition::none(); }
  std::string stepName() const override { return "counting"; }
  static constexpr std::string_view keys[4] = {"count0", "count1", "count2", "count3"};
};

// Drives the controller of the shared rig from outside: a test puts saved data in place before
// build(), adds levels before the first frame, advances time with frames() or seconds(), then
// reads labels, panels and saved keys. The periodic work falls on every third frame by default, so
// checks of it wait three frames or a multiple of three.
class ControllerTest : public test::RestaurantTest {};

TEST_F(ControllerTest, AFreshInstallSavesItsStartValues) {
  build();
  frames(1);
  // The fallback of -1 differs from the start values, so a key that was never written fails here,
  // even where the start value is 0.
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), 5000);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kLevelNumber, -1), 0);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kGiftIndex, -1), 0);
  EXPECT_EQ(m->totalScoreTxt->text, "5000");
  EXPECT_EQ(counter->Value(), 5000);
  EXPECT_TRUE(Analytics::instance().isInitialized());
}

TEST_F(ControllerTest, SavedProgressIsLoaded) {
  SaveStore::Save(savekey::kTotalMoney, 1234);
  SaveStore::Save(savekey::kLevelNumber, 2);
  build();
  frames(1);
  EXPECT_EQ(m->totalMoney, 1234);
  EXPECT_EQ(m->levelNumber, 2);
  EXPECT_EQ(m->totalScoreTxt->text, "1234");
}

TEST_F(ControllerTest, MoneyEarnedAndSpentSurvivesARestart) {
  namespace fs = std::filesystem;
  // This test needs a folder on disk, because the balance has to come back through it after the
  // engine reset.
  fs::path dir = fs::temp_directory_path() / "zk_restaurant_restart";
  fs::remove_all(dir);
  SaveStore::instance().open(dir);
  build();
  frames(1);
  m->DeliveryDone("soups", 32, 1000, 575, 585, 150);
  seconds(5.1f);
  m->payBillPanel(1000, 1200);
  m->OnClickPayButton();
  // 735 is 585 + 150, the last two arguments of DeliveryDone. The bill takes 1200, the second
  // argument of payBillPanel, and the 1000 before it is not charged on top: 5000 + 735 - 1200 =
  // 4535.
  EXPECT_EQ(m->totalMoney, 5000 + 735 - 1200);

  // The game is closed and started again.
  Engine::instance().reset();
  // The store has to be open again and a new scene active before build() and the first frame,
  // since that is when the saved money is loaded.
  SaveStore::instance().open(dir);
  scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("rig", 1));
  build();
  frames(1);
  EXPECT_EQ(m->totalMoney, 4535);
  EXPECT_EQ(m->totalScoreTxt->text, "4535");
  // The store leaves the folder before the folder is deleted.
  SaveStore::instance().openInMemory();
  fs::remove_all(dir);
}

TEST_F(ControllerTest, DrivesTheCurrentLevelOnEveryThirdFrameOnly) {
  build();
  CountingLevel* levels[4];
  for (int i = 0; i < 4; ++i) {
    // The index is set after the component is added but before the first frame, so the controller
    // finds each level with its own number.
    levels[i] = &m->gameObject().addComponent<CountingLevel>();
    levels[i]->index = i;
  }
  frames(1);
  EXPECT_EQ(m->level_three, levels[0]);
  EXPECT_EQ(m->level_Six, levels[3]);
  struct Row {
    int levelNumber;
    int driven;  // index of the level that runs, -1 none
  } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, -1}, {-1, -1}};
  for (auto& r : rows) {
    m->levelNumber = r.levelNumber;
    // Steps add up over the rows, so each row compares against the counts it started with.
    int before[4];
    for (int i = 0; i < 4; ++i) before[i] = levels[i]->steps;
    // Thirty frames in a row contain exactly ten multiples of three wherever the frame count
    // stands, so the rows need not line up with the interval.
    frames(30);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(levels[i]->steps - before[i], i == r.driven ? 10 : 0) << "levelNumber " << r.levelNumber;
  }
}

TEST_F(ControllerTest, ASceneWithoutLevelsStaysUsable) {
  build();
  frames(1);
  EXPECT_EQ(m->level_three, nullptr);
  m->onClickPlayButton();
  m->OrderPanelOn("Tea", 10, true);
  // Ten of these frames would drive a level, and there is none to call. Half a second is also well
  // inside the loading time, so the panel must still be up.
  frames(30);
  EXPECT_TRUE(m->LoadingPanel->activeSelf());
}

TEST_F(ControllerTest, IntervalBelowOneRunsEveryFrame) {
  build();
  auto& level = m->gameObject().addComponent<CountingLevel>();
  // An interval of 0 counts as 1, so ten frames give ten steps. It is set before the first frame,
  // so that frame counts too.
  m->interval = 0;
  frames(10);
  EXPECT_EQ(level.steps, 10);
}

TEST_F(ControllerTest, PlayButtonShowsTheLoadingPanelForFourSeconds) {
  build();
  frames(1);
  m->onClickPlayButton();
  EXPECT_FALSE(m->menuPanel->activeSelf());
  EXPECT_TRUE(m->LoadingPanel->activeSelf());
  EXPECT_TRUE(m->isLoadingDone);
  std::vector<std::string> labels;
  while (Time::timeExact() < 3.4) {
    frames(1);
    const std::string& l = m->LoadingPanelText->text;
    // Just changes are kept, so a percentage that stays for several frames appears once.
    if (!l.empty() && (labels.empty() || labels.back() != l)) labels.push_back(l);
  }
  // Loading ends in two stages: the flag turns between 3.4 s and about 3.55 s, while the panel
  // stays up and goes within the next half second.
  EXPECT_FALSE(m->IsLoadingPanelOff);
  ASSERT_GT(labels.size(), 5u);
  for (auto& l : labels) {
    ASSERT_EQ(l.back(), '%');
    EXPECT_EQ(l.find('.'), std::string::npos) << "whole percent: " << l;
  }
  EXPECT_GT(m->loadingpanelSliderImage->fillAmount, 0);
  seconds(0.15f);
  EXPECT_TRUE(m->IsLoadingPanelOff);
  EXPECT_TRUE(m->LoadingPanel->activeSelf());
  seconds(0.5f);
  EXPECT_FALSE(m->LoadingPanel->activeSelf());
}

TEST_F(ControllerTest, OfflinePanelFollowsTheNetwork) {
  build();
  // Three frames contain one run of the periodic check whatever the frame count is, so each change
  // of the network is seen before the panel is read.
  frames(3);
  EXPECT_FALSE(m->checkInternetConnectionPanel->activeSelf());
  NetworkReachability::setOverride(false);
  frames(3);
  EXPECT_TRUE(m->checkInternetConnectionPanel->activeSelf());
  NetworkReachability::setOverride(true);
  frames(3);
  EXPECT_FALSE(m->checkInternetConnectionPanel->activeSelf());
}

TEST_F(ControllerTest, PauseContinueAndOtherPanels) {
  build();
  frames(1);
  m->pauseButton();
  EXPECT_EQ(ads.interstitial, 1);
  EXPECT_EQ(Time::timeScale(), 0);
  m->continueButton();
  EXPECT_EQ(Time::timeScale(), 1);
  m->winPanelOn(true);
  m->ClockAnim(true);
  EXPECT_TRUE(m->winPanel->activeSelf());
  EXPECT_TRUE(m->ClockAnimation->activeSelf());
  m->winPanelOn(false);
  m->ClockAnim(false);
  EXPECT_FALSE(m->winPanel->activeSelf());
  EXPECT_FALSE(m->ClockAnimation->activeSelf());
}

TEST_F(ControllerTest, MenuLinksOpenOnlyTheirConfiguredHttpsAddresses) {
  build();
  frames(1);
  std::vector<std::string> opened;
  // Collects the addresses in place of opening a browser, and returns true as for a link that
  // opened.
  Resturent_Level_manager::setLinkBackend([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Config::instance().clear();
  // Two https addresses, one plain http and one with a script scheme. Four clicks must give two
  // entries, in the order of the clicks.
  Config::instance().root()["links"] = {{"privacyPolicy", "https://a.example/privacy"},
                                        {"termsOfUse", "https://a.example/terms"},
                                        {"makerStorePage", "http://a.example/games"},
                                        {"gameStorePage", "javascript:alert(1)"}};
  m->Privacy();
  m->TermsCondition();
  m->MoreGames();
  m->RatingGames();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/privacy", "https://a.example/terms"}));
  Config::instance().clear();
}

}  // namespace
