// Orders: the countdown, time-over and revive, the delivery sequence with stars, rating
// and money.
#include "RestaurantRig.h"

#include "game/core/SaveKeys.h"

using namespace zk;

namespace {

// The fixture for orders on the rig's hand-built restaurant. Tests call the controller's methods
// directly, then move the game clock with frames(), seconds() or runUntil() and read the fields
// and panels back, so no button press or scene file is involved.
class OrderTest : public test::RestaurantTest {
 protected:
  // The base SetUp has to come first, because build() creates its objects in the scene that the
  // base makes active. The single frame then lets the components run once before a test body
  // touches them.
  void SetUp() override {
    RestaurantTest::SetUp();
    build();
    frames(1);  // start
  }
  // Counts by each star's own active flag, with true adding 1 and false 0. The parents are not
  // consulted, so the result holds even when the delivery panel around the stars is hidden.
  int starsShown() const {
    int n = 0;
    for (GameObject* s : m->starsList) n += s->activeSelf();
    return n;
  }
  // Delivers with `left` of `full` seconds on the clock and runs into the delivery panel
  // until the stars and the rating are complete.
  void deliverWith(float left, float full) {
    // OrderPanelOn sets the full time that the grade is measured against. The remaining time is
    // overwritten afterwards, and no frame runs before DeliveryDone, so the countdown cannot take
    // anything off `left`.
    m->OrderPanelOn("Coffee", full, true);
    m->taskTime = left;
    m->DeliveryDone("coffeWithcake", 33, 700, 415, 185, 70);
    seconds(5.0f);
  }
};

// At 60 frames a second the countdown loses one frame's time on every third frame, so 3 s of play
// take 1 s off the clock. The full 240 s therefore last 720 s of play.
TEST_F(OrderTest, CountdownRunsOnEveryThirdFrameAt240Seconds) {
  m->OrderPanel->setActive(true);
  m->OrderPanelOn("Burger", 240, true);
  EXPECT_EQ(m->timerSlider->maxValue, 240);
  frames(3);
  EXPECT_EQ(m->TimeText->text, "04:00");
  const double start = Time::timeExact();
  float lastSlider = m->timerSlider->value;
  bool falling = true;
  // The 800 s limit leaves room above the expected 717 s. A countdown that stalls ends here as a
  // failed assertion instead of an endless loop.
  ASSERT_TRUE(runUntil(
      [&] {
        // Done inside the condition because runUntil evaluates it before each frame, so no slider
        // step goes unseen. A single rise turns `falling` false for good, as &= cannot set it back
        // to true.
        falling &= m->timerSlider->value <= lastSlider;
        lastSlider = m->timerSlider->value;
        return m->TimeText->text == "00:00";
      },
      800));
  const double played = Time::timeExact() - start;
  EXPECT_NEAR(played, 717, 3) << "a third of real time: 239 s of countdown take about 717 s";
  EXPECT_TRUE(falling);
  EXPECT_TRUE(m->isTaskRunning);
  // The label reads 00:00 while about one second is still left on the clock. That second takes
  // about 3 s of play, which fits the limit of 5 and brings the total to 720.
  ASSERT_TRUE(runUntil([&] { return !m->isTaskRunning; }, 5));
  EXPECT_NEAR(Time::timeExact() - start, 720, 3);
  seconds(0.3f);  // the panel flies back to the centre first
  EXPECT_TRUE(m->TimeOverPanel_->activeSelf());
}

// Calls the static gradeFor directly, without running an order. With 240 s as the full time the
// limits are 120 (half), 80 (a third), 60 (a quarter), 48 (a fifth) and 40 (a sixth), and a time
// exactly on a limit still gets the better grade.
TEST_F(OrderTest, GradesByTimeLeft) {
  using G = Resturent_Level_manager::Grade;
  struct Row {
    float left;
    // The pair holds the stars first and the rating second, so {2, 30} means two stars and a
    // rating of 30. The -0.01 row covers a clock that has stepped slightly below zero.
    G grade;
  } rows[] = {
      {240, {4, 45}}, {130, {4, 45}}, {120, {4, 45}}, {90, {2, 30}}, {80, {2, 30}}, {65, {1, 20}},
      {60, {1, 20}},
      // Below a quarter: a fifth still earns a star, a sixth a little rating, later the least.
      {55, {1, 15}}, {48, {1, 15}}, {45, {0, 10}}, {40, {0, 10}}, {39, {0, 5}}, {0, {0, 5}}, {-0.01f, {0, 5}},
  };
  for (auto& r : rows) EXPECT_EQ(Resturent_Level_manager::gradeFor(r.left, 240), r.grade) << r.left << " s left";
}

TEST_F(OrderTest, DeliveryShowsStarsAndRatingForTheTimeLeft) {
  struct Row {
    float left;
    int stars, rating;
  } rows[] = {{130, 4, 45}, {90, 2, 30}, {65, 1, 20}, {30, 0, 5}};
  // The four deliveries run one after another on the same controller. Each pass takes 7.5 s, 5 in
  // deliverWith and 2.5 below, which carries it past the reset before the next order opens.
  for (auto& r : rows) {
    deliverWith(r.left, 240);
    EXPECT_EQ(starsShown(), r.stars) << r.left;
    EXPECT_EQ(m->FrameRateSlider->value, r.rating) << r.left;
    EXPECT_EQ(m->FrameRate->text, std::to_string(r.rating)) << r.left;
    seconds(2.5f);  // the reward panel comes and resets stars and rating
    // The next row depends on this reset: four stars left on from the 130 s row would spoil the
    // count of two expected for 90 s.
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(m->FrameRateSlider->value, 0);
  }
}

// The grade is the time left when the tray went through the window. The payment comes
// seconds later; if the next order has opened by then, its fresh clock grades nothing and
// its panel and countdown go on.
TEST_F(OrderTest, AHandedOverOrderKeepsItsGradeWhenTheNextOrderHasStarted) {
  m->OrderPanel->setActive(true);
  m->OrderPanelOn("Coffee", 240, true);
  m->taskTime = 30;  // late: no star, the least rating
  // Stops the countdown and fixes the grade at 30 of 240 s, which is below a sixth. DeliveryDone
  // later uses that grade even though taskTime has been refilled by then.
  m->orderHandedOver();
  EXPECT_FALSE(m->isTaskRunning);
  m->OrderPanelOn("Burger", 240, true);  // the next order, accepted before the payment
  frames(3);
  m->DeliveryDone("coffeWithcake", 33, 700, 415, 185, 70);
  EXPECT_TRUE(m->isTaskRunning) << "the burger's countdown runs on";
  seconds(5.0f);
  // Graded on the burger's nearly full clock, this delivery would show four stars and a rating of
  // 45. No star and a rating of 5 prove that the coffee's own time was used.
  EXPECT_EQ(starsShown(), 0);
  EXPECT_EQ(m->FrameRateSlider->value, 5);
  EXPECT_TRUE(m->OrderPanel->activeSelf());
  EXPECT_TRUE(m->isTaskRunning);
  // The burger opened with 240 s, so a smaller value shows that its clock is moving and not merely
  // flagged as running.
  EXPECT_LT(m->taskTime, 240.0f);

  // Handed over on time with no order after it: graded and closed as before.
  seconds(5.0f);
  m->OrderPanelOn("Tea", 240, true);
  // Handed over with the full 240 s left, so the kept grade is the best one. No order opens in
  // between, and the delivery therefore leaves no countdown running and closes the order panel.
  m->orderHandedOver();
  m->DeliveryDone("SpriteTea", 33, 600, 415, 285, 100);
  EXPECT_FALSE(m->isTaskRunning);
  seconds(5.0f);
  EXPECT_EQ(starsShown(), 4);
  EXPECT_FALSE(m->OrderPanel->activeSelf());
}

// Follows one delivery along its timeline: black panel and tick at once, the delivery panel by
// 2.55 s, amounts and coins by 5.05 s, the reward panel by 7.05 s. The checks between the waits
// depend on these times.
TEST_F(OrderTest, DeliveryBooksProfitAndTipAndShowsEveryAmount) {
  m->OrderPanel->setActive(true);
  m->OrderPanelOn("Coffee with cake", 240, true);
  frames(3);
  m->DeliveryDone("coffeWithcake", 33, 700, 415, 185, 70);
  EXPECT_FALSE(m->isTaskRunning);
  EXPECT_TRUE(m->BlackPanel->activeSelf());
  EXPECT_TRUE(m->TikbuttonAnim->activeSelf());
  EXPECT_FALSE(m->DirectionalTextImage->activeSelf());

  seconds(2.55f);
  EXPECT_FALSE(m->BlackPanel->activeSelf());
  EXPECT_FALSE(m->OrderPanel->activeSelf());
  EXPECT_TRUE(m->deliveyPanel->activeSelf());
  EXPECT_TRUE(m->DirectionalTextImage->activeSelf());
  EXPECT_EQ(m->FoodImage->sprite, "coffeWithcake");
  EXPECT_EQ(m->totalMoney, 5000) << "not booked before the coins";

  seconds(2.5f);
  EXPECT_EQ(m->TotalPrice->text, "415 c");
  EXPECT_EQ(m->Totalcost->text, "700 c");
  EXPECT_EQ(m->Profit->text, "185 c");
  EXPECT_EQ(m->Tip->text, "70 c");
  EXPECT_EQ(m->Gross->text, "255 c");
  // Gross is profit plus tip, 185 + 70 = 255. The cost of 700 and the price of 415 are shown but
  // do not enter the booking.
  EXPECT_EQ(m->grossProfit, 255);
  EXPECT_TRUE(m->coinAnimation->activeSelf());
  // The starting 5000 plus the gross of 255. The controller's field, the saved value and the money
  // counter must all agree on 5255.
  EXPECT_EQ(m->totalMoney, 5255);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 5255);
  EXPECT_EQ(counter->Value(), 5255);

  seconds(2.0f);
  EXPECT_FALSE(m->deliveyPanel->activeSelf());
  EXPECT_FALSE(m->coinAnimation->activeSelf());
  EXPECT_TRUE(m->rewardPnael->activeSelf());
  // The picture of the first gift that the rig puts into giftItemList.
  EXPECT_EQ(m->RewardImage->sprite, "gift_picture_0");
  EXPECT_EQ(m->totalMoney, 5255) << "booked once";

  m->nothanksButton();
  EXPECT_EQ(ads.interstitial, 1);
  EXPECT_TRUE(m->isDialougePanel);
  EXPECT_FALSE(m->rewardPnael->activeSelf());
}

TEST_F(OrderTest, TimeOverRevivesWithANewCountdownThatGradesTheNextDelivery) {
  m->OrderPanel->setActive(true);
  m->OrderPanelOn("Soup", 3, true);
  // A 3 s order needs about 9 s of play because of the slowed countdown, so the limit is 15 s.
  ASSERT_TRUE(runUntil([&] { return m->TimeOverPanel_->activeSelf(); }, 15));
  EXPECT_EQ(m->taskname, "Soup");

  // Reviving goes through a rewarded ad and restarts the order under its kept name with 300 s. The
  // time left, the full time and the slider's maximum all have to move to 300 together, or grade
  // and bar would be measured against the old 3 s.
  m->OnclickReviveButton();
  EXPECT_EQ(ads.rewarded, 1);
  EXPECT_FALSE(m->TimeOverPanel_->activeSelf());
  EXPECT_TRUE(m->isTaskRunning);
  EXPECT_EQ(m->taskTime, 300);
  EXPECT_EQ(m->Task_initialTime, 300);
  EXPECT_EQ(m->timerSlider->maxValue, 300);
  EXPECT_EQ(m->OrderText->text, "Soup");

  m->OrderPanelOn("Soup", 3, true);
  ASSERT_TRUE(runUntil([&] { return m->TimeOverPanel_->activeSelf(); }, 15));
  // Declining shows an interstitial instead and gives 60 s, again as both the time left and the
  // full time.
  m->NoThanksButtonOnTimeOverPanel();
  EXPECT_EQ(ads.interstitial, 1);
  EXPECT_EQ(m->taskTime, 60);
  EXPECT_EQ(m->Task_initialTime, 60);

  // 25 s left of the new 60 is more than a third: two stars, where the first 240 s
  // would have given none.
  m->taskTime = 25;
  m->DeliveryDone("soups", 32, 1000, 575, 585, 150);
  seconds(5.0f);
  EXPECT_EQ(starsShown(), 2);
  EXPECT_EQ(m->FrameRateSlider->value, 30);
}

// Checks the order panel's way to the corner and back. ForOrderButton starts a move of about one
// second: at 0.5 s isTakeOrderDone must still be false, and at 1.1 s it must be true with the
// panel at half size.
TEST_F(OrderTest, OrderButtonSendsThePanelToTheCornerThenConfirms) {
  m->TakeOrder();
  EXPECT_TRUE(m->TakeOderPoint->activeSelf());
  EXPECT_EQ(m->diretionText->text, "Go and take order");
  m->OrderPanelOn("Tea", 240, true);
  m->takeOrderDone("SpriteTea");
  EXPECT_FALSE(m->TakeOderPoint->activeSelf());
  EXPECT_TRUE(m->TakeOrderPanel->activeSelf());
  EXPECT_TRUE(m->OrderButton->activeSelf());
  EXPECT_TRUE(m->takeOrderBalackPanel->activeSelf());
  EXPECT_TRUE(m->OrderPanel->activeSelf());
  EXPECT_FALSE(m->DirectionalTextImage->activeSelf());
  EXPECT_EQ(m->imageforDiffFood->sprite, "SpriteTea");

  m->ForOrderButton();
  EXPECT_FALSE(m->OrderButton->activeSelf());
  EXPECT_FALSE(m->takeOrderBalackPanel->activeSelf());
  EXPECT_TRUE(m->DirectionalTextImage->activeSelf());
  seconds(0.5f);
  EXPECT_FALSE(m->isTakeOrderDone) << "set when the panel has arrived";
  seconds(0.6f);
  EXPECT_TRUE(m->isTakeOrderDone);
  Transform& t = m->OrderPanel->transform();
  EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4);
  EXPECT_NEAR(glm::distance(t.position(), m->OrderPanelPosOnScrn->position()), 0, 1e-3);
  // The rig adds this tween to the order's name switched off, so finding it enabled shows that the
  // controller turned it on. DeliveryDone must switch it off again.
  auto* emphasis = m->OrderText->gameObject().getComponent<TweenAnimation>();
  EXPECT_TRUE(emphasis->enabled());

  m->DeliveryDone("SpriteTea", 33, 600, 415, 285, 100);
  EXPECT_FALSE(emphasis->enabled());
  seconds(0.3f);
  EXPECT_NEAR(t.localScale().x, 1, 1e-4);
  EXPECT_NEAR(glm::distance(t.position(), m->OrderPanelOwnPos->position()), 0, 1e-3);
}

TEST_F(OrderTest, PlayerOffAndOnSwitchThePlayerAndItsControls) {
  m->PlayerOff();
  EXPECT_FALSE(m->player->activeSelf());
  // The joystick is hidden through its canvas group. Zero alpha alone would only make it
  // invisible, so interactable has to go off with it.
  EXPECT_EQ(m->myJoystick->alpha, 0);
  EXPECT_FALSE(m->myJoystick->interactable);
  EXPECT_FALSE(m->DirectionalTextImage->activeSelf());
  EXPECT_FALSE(m->PausePnael->activeSelf());
  m->PlayerOn();
  EXPECT_TRUE(m->player->activeSelf());
  EXPECT_EQ(m->myJoystick->alpha, 1);
  EXPECT_TRUE(m->myJoystick->interactable);
  EXPECT_TRUE(m->DirectionalTextImage->activeSelf());
  EXPECT_TRUE(m->PausePnael->activeSelf());
  // Unlike PlayerOff, this leaves the player active and hides just the direction line.
  m->takeOrderButton();
  EXPECT_TRUE(m->player->activeSelf());
  EXPECT_FALSE(m->DirectionalTextImage->activeSelf());
}

}  // namespace
