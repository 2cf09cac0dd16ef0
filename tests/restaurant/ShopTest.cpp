// The equipment shop, ingredient charges, the add-money panel and the gifts.
#include "RestaurantRig.h"

#include "game/core/SaveKeys.h"

using namespace zk;

namespace {

// Drives the shop slots, ingredient charges, add-money panel and gifts on a restaurant that the
// base fixture builds. The tests set the money or a saved gift index, call the same methods in the
// order play would, step frames or seconds, then compare the live values with the save store, the
// labels and the number of rewarded ads. ShopTest builds during SetUp, while GiftStartTest leaves
// building to each test so that a save can be written first.
class ShopTest : public test::RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    build();
    frames(1);
  }
  Grid& slot(int k) { return *m->GridsList[static_cast<size_t>(k)]; }
};

TEST_F(ShopTest, SlotsOfferBuyOrFreeAdByMoney) {
  m->totalMoney = 1000;
  m->ByingPanel->setActive(true);
  // With 1000 in hand the 400 and 1000 items can be bought, so a price equal to the money still
  // counts as affordable here. The 1500 item gets the ad button and a blank flying label.
  struct Row {
    int k, price;
    bool buy;
    const char* flying;
  } rows[] = {{0, 400, true, "-400\xC2\xA2"}, {1, 1000, true, "-1000\xC2\xA2"}, {2, 1500, false, " "}};
  m->ByingGridPorperties0("doemaker", "DoughMaker", 400);
  m->ByingGridPorperties_1("oven", "Oven", 1000);
  m->ByingGridPorperties_2("griller", "Griller", 1500);
  frames(1);
  for (auto& r : rows) {
    Grid& g = slot(r.k);
    EXPECT_TRUE(g.gameObject().activeSelf()) << r.k;
    EXPECT_EQ(g.button->activeSelf(), r.buy) << r.k;
    EXPECT_EQ(g.FreeAddButton->activeSelf(), !r.buy) << r.k;
    EXPECT_EQ(g.AnimatedText->text, r.flying) << r.k;
    EXPECT_EQ(g.priceText->text, std::to_string(r.price) + "\xC2\xA2");
    EXPECT_EQ(g.price, r.price);
    EXPECT_FALSE(g.isByingDone);
    EXPECT_FALSE(m->isdone[static_cast<size_t>(r.k)]);
  }
  EXPECT_EQ(slot(0).image->sprite, "doemaker");
  EXPECT_EQ(slot(0).objectNameText->text, "DoughMaker");

  // The slots follow the money each frame.
  m->totalMoney = 2000;
  frames(1);
  EXPECT_TRUE(slot(2).button->activeSelf());
  EXPECT_FALSE(slot(2).FreeAddButton->activeSelf());
}

TEST_F(ShopTest, BuyingChargesOrLetsTheAdPayAndClosesTheShopWhenAllIsBought) {
  m->totalMoney = 1000;
  m->ByingPanel->setActive(true);
  m->ByingGridPorperties0("doemaker", "DoughMaker", 400);
  m->ByingGridPorperties_1("griller", "Griller", 1500);
  frames(1);

  m->ObjectBuying(0);
  // 1000 - 400 = 600 must reach the total, the save, the label and the counter within the call
  // itself, since no frame runs in between.
  EXPECT_EQ(m->totalMoney, 600);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 600);
  EXPECT_EQ(m->totalScoreTxt->text, "600");
  EXPECT_EQ(counter->Value(), 600);
  EXPECT_EQ(ads.rewarded, 0);
  EXPECT_TRUE(slot(0).AnimatedText->gameObject().activeSelf());
  // The waits add up from the press: not yet bought at 0.2 s, bought by 0.35 s, label emptied by
  // 1.15 s.
  seconds(0.2f);
  EXPECT_FALSE(slot(0).isByingDone) << "bought once the label has dropped";
  seconds(0.15f);
  EXPECT_TRUE(slot(0).isByingDone);
  EXPECT_TRUE(m->isdone[0]);
  EXPECT_FALSE(slot(0).button->activeSelf());
  seconds(0.8f);
  EXPECT_EQ(slot(0).AnimatedText->text, "");
  EXPECT_TRUE(m->ByingPanel->activeSelf()) << "the griller is not bought yet";

  // 600 does not cover 1500: the free button shows, and buying still grants the item.
  EXPECT_TRUE(slot(1).FreeAddButton->activeSelf());
  m->ObjectBuying(1);
  EXPECT_EQ(ads.rewarded, 1) << "the free button's one path: one ad";
  EXPECT_EQ(m->totalMoney, 1600) << "nothing charged, 1000 added";
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 1600);
  seconds(1.2f);
  EXPECT_TRUE(slot(1).isByingDone);
  // This test fills only slots 0 and 1, so the second purchase is enough to close the panel.
  EXPECT_FALSE(m->ByingPanel->activeSelf());
  EXPECT_FALSE(slot(1).button->activeSelf());
  EXPECT_FALSE(slot(1).FreeAddButton->activeSelf());
}

TEST_F(ShopTest, IngredientsAreChargedUnlessTheyTakeEverything) {
  m->totalMoney = 100;
  m->MoneyForObject("TOMATO", 30);
  EXPECT_EQ(m->totalMoney, 70);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 70);
  EXPECT_EQ(m->ProductNameText->text, "TOMATO\n-30\xC2\xA2");
  EXPECT_EQ(m->totalScoreTxt->text, "70");
  // Switched on by hand so that finding them off after 1.1 s shows the charge's own delayed
  // cleanup did it.
  for (Grid* g : m->GridsList) g->gameObject().setActive(true);
  seconds(1.1f);
  EXPECT_EQ(m->ProductNameText->text, " ");
  for (Grid* g : m->GridsList) EXPECT_FALSE(g->gameObject().activeSelf());

  // Exactly the price: the add-money panel instead, play stops, nothing is charged.
  m->MoneyForObject("MEAT", 70);
  EXPECT_EQ(m->totalMoney, 70);
  EXPECT_TRUE(m->AddMoneyPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  m->addMoneyPanel();
  EXPECT_EQ(ads.rewarded, 1);
  EXPECT_FALSE(m->AddMoneyPanel->activeSelf());
  // The panel's ad adds 2000 to the untouched 70, and time runs again.
  EXPECT_EQ(m->totalMoney, 2070);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 2070);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ShopTest, TakingGiftsAppliesThemInOrderAndWrapsAfterTheLast) {
  auto texture = [&](int i) { return m->giftItemList[static_cast<size_t>(i)]->giftObject->texture; };
  for (int round = 0; round < 4; ++round) {
    // Taken from the round, not from gift_index, which moves on inside the loop. Four rounds visit
    // gifts 0, 1, 2, 0.
    const int i = round % 3;
    m->Gifts(m->gift_index);
    EXPECT_EQ(m->RewardImage->sprite, "gift_picture_" + std::to_string(i));
    m->rewardPnael->setActive(true);
    m->OpenRewardButton();
    EXPECT_FALSE(m->rewardPnael->activeSelf());
    EXPECT_TRUE(m->GettingRewardPanel->activeSelf());
    EXPECT_EQ(texture(i), "gift_texture_" + std::to_string(i));
    EXPECT_EQ(m->gift_index, (i + 1) % 3);
    // The -1 default keeps a missing save from passing as the wrapped index 0.
    EXPECT_EQ(SaveStore::Load<int>(savekey::kGiftIndex, -1), (i + 1) % 3);
    m->gettingRewardButton();
    EXPECT_TRUE(m->isDialougePanel);
  }
  EXPECT_EQ(ads.rewarded, 4);
}

class GiftStartTest : public test::RestaurantTest {};

TEST_F(GiftStartTest, GiftsAlreadyReceivedAreAppliedAtStart) {
  // The index names the next gift to take, so 2 means gifts 0 and 1 are already applied. It must
  // be saved before build() for the start to see it.
  SaveStore::Save(savekey::kGiftIndex, 2);
  build();
  frames(1);
  EXPECT_EQ(m->gift_index, 2);
  EXPECT_EQ(m->giftItemList[0]->giftObject->texture, "gift_texture_0");
  EXPECT_EQ(m->giftItemList[1]->giftObject->texture, "gift_texture_1");
  EXPECT_EQ(m->giftItemList[2]->giftObject->texture, "");
}

TEST_F(GiftStartTest, AGiftIndexBeyondTheListWrapsInsteadOfReadingPastIt) {
  SaveStore::Save(savekey::kGiftIndex, 7);
  build();
  frames(1);
  // 7 % 3 = 1, which leaves just gift 0 applied.
  EXPECT_EQ(m->gift_index, 1);
  EXPECT_EQ(m->giftItemList[0]->giftObject->texture, "gift_texture_0");
  EXPECT_EQ(m->giftItemList[1]->giftObject->texture, "");
}

}  // namespace
