// Drills of the bakery: burger buns and sandwich bread with the rows of restaurant level 0,
// chocolate cookies with the rows of restaurant level 1, each played by the autopilot from
// the order start to the finished product in the real restaurant scene. Each checks the
// instruction lines in order, the money charged (the sum of the ingredient charges), the
// timings the bakery promises, and where things end up.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/time/Clock.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/forcake_bread_cokkies.h"
#include "BakeryRig.h"

using namespace zk;
using W = WaitCondition;
using L = test::DrillLevel;

namespace {

constexpr int kPlaced = 999;  // the drill's own last wait: the product on its counter
constexpr int kDone = 1000;

// Notes the frames at which the player is switched off and on again.
struct PlayerWatch : Component {
  GameObject* player = nullptr;
  uint64_t off = 0, on = 0;
  void update() override {
    if (!off && !player->activeSelf()) off = Time::frameCount();
    if (off && !on && player->activeSelf()) on = Time::frameCount();
  }
};

class BakeryDrillTest : public test::BakeryTest {
 protected:
  int moneyAtStart = 0;

  // Opens the restaurant (again, for a restart) with a blank instruction line, so that the
  // lines recorded are the drill's own.
  void start() {
    load();
    moneyAtStart = m->totalMoney;
    m->diretionText->text = " ";
    texts.clear();
  }
  int charged() const { return moneyAtStart - m->totalMoney; }
  // The drill's own record: frames between two steps becoming current, in game seconds.
  double secondsBetween(int from, int to) const {
    return (static_cast<double>(stepFrames.at(to)) - static_cast<double>(stepFrames.at(from))) * kDt;
  }
  static void expectTexts(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
  }
  // The drill waits for the finished product to show on its counter (the level itself
  // goes on to its next task at once).
  static L::Row placed(GameObject* finished) {
    return flagStep<L>(kPlaced, "placed", "product on its counter",
                       [finished](const L&) { return finished->activeInHierarchy(); }, [](L&, int) {}, kDone);
  }

  // Restaurant level 0's bun rows (steps 29 to 84), opened by its StartLevelThree.
  std::vector<L::Row> bunRows() {
    auto* s = b;
    auto* lm = m;
    return {
        {0, "StartLevelThree", W::none(), [s, lm](L&, int) { s->BakePosActive("Bread"); lm->diretionText->text = "Make some burger buns"; }, 29},
        {29, "StartBreadTask", W::point("KitchenPoint2"), [s](L&, int) { s->ForBread(); s->forflourColider(); }, 31},
        {31, "putflour2", W::object("Flour"), [s](L&, int) { s->Putting_Flour(); }, 32},
        {32, "putegg22", W::object("Egg"), [s](L&, int) { s->Putting_Egg_One(); }, 33},
        {33, "putegg33", W::object("Egg."), [s](L&, int) { s->Putting_Egg_two(); }, 34},
        {34, "putbutter2", W::object("Butter"), [s](L&, int) { s->Putting_Butter(); }, 35},
        {35, "putsugarr2", W::object("Sugar"), [s](L&, int) { s->for_Sugar(); }, 36},
        {36, "putmilkss2", W::object("Milk"), [s](L&, int) { s->ForMilk("Bread"); }, 37},
        {37, "putYeast", W::object("Yeast"), [s](L&, int) { s->for_Yeast(); }, 39},
        {39, "StartMachine", W::object("DoeMaker"), [s](L&, int) { s->for_DoeMaker("Bread"); }, 41},
        {41, "TakeBowlFromMachine", W::object("Bowl"), [s](L&, int) { s->for_cakeMixturepour("Bread"); }, 42},
        {42, "putdoughOnTray", W::object("BreadDough"), [s](L&, int) { s->PutBunDoeOnTray(); }, 43},
        {43, "Taketray", W::object("Tray"), [s](L&, int) { s->TakeBunDoeTray(); }, 44},
        {44, "placetrayOnOven", W::object("Oven"), [s](L&, int) { s->PutBreadtrayOnTheOven(); }, 82},
        {82, "wearglovesForBread", W::object("Gloves"), [s](L&, int) { s->wearGloves("bread"); }, 47},
        {47, "takefinalBunFromOven", W::object("Tray"), [s](L&, int) { s->TakeBakedBunTray(); }, 49},
        {49, "PutBakedBunOnTray", W::object("Tray."), [](L&, int) {}, 84},
        checkpoint<L>(84, "SaveBurgerBread", [s](L&, int) { s->PuBakedBurgerBunOnTray(); }, kPlaced),
        placed(b->FinalBurgerBun),
    };
  }
  // Level 0's sandwich-bread rows (steps 86 to 87).
  std::vector<L::Row> breadRows() {
    auto* s = b;
    return {
        checkpoint<L>(86, "saveFrenchFry", [s](L&, int) { s->BakePosActive("Sandwich"); }, 8),
        {8, "positionActive", W::point("KitchenPoint"), [s](L& l, int) {
           s->ForSandBread();
           s->forflourColider();
           if (l.pointDetection) l.pointDetection->pointName = " ";
         }, 9},
        {9, "putflour", W::object("Flour"), [s](L&, int) { s->Putting_Flour(); }, 11},
        {11, "putegg2", W::object("Egg"), [s](L&, int) { s->Putting_Egg_One(); }, 66},
        {66, "putegg3", W::object("Egg."), [s](L&, int) { s->Putting_Egg_two(); }, 12},
        {12, "putbutter", W::object("Butter"), [s](L&, int) { s->Putting_Butter(); }, 13},
        {13, "putsugarr", W::object("Sugar"), [s](L&, int) { s->for_Sugar(); }, 14},
        {14, "putmilkss", W::object("Milk"), [s](L&, int) { s->ForMilk("Bread"); }, 38},
        {38, "putYeast2", W::object("Yeast"), [s](L&, int) { s->for_Yeast(); }, 40},
        {40, "StartMachine2", W::object("DoeMaker"), [s](L&, int) { s->for_DoeMaker("Sandwich"); }, 30},
        {30, "TakeBowlFromMachine2", W::object("Bowl"), [s](L&, int) { s->for_cakeMixturepour("Sandwich"); }, 45},
        {45, "TakeSandBreadMold", W::object("Mold"), [s](L&, int) { s->TakeSandwichBreadTrayTray(); }, 46},
        {46, "PutBreadMoldOnOven", W::object("Oven"), [s](L&, int) { s->SandwichBreadMoldOnTheOven(); }, 5},
        {5, "wearglovesForBread4", W::object("Gloves"), [s](L&, int) { s->wearGloves("bread"); }, 48},
        {48, "takefinalBunFromOven2", W::object("Mold"), [s](L&, int) { s->TakeBakedBread_mold(); }, 51},
        {51, "PutMoldOnChopiigBoard", W::object("Board"), [s](L&, int) { s->placeBakedBreadOnTheChoppingBoard(); }, 52},
        {52, "BreadCutAnim", W::object("Knife"), [s](L&, int) { s->breadCutAnim(); }, 53},
        {53, "TakeCuttedBreadPlate", W::object("Plate"), [s](L&, int) { s->TakeBreadPlate(); }, 54},
        {54, "PlaceCuttedBreadOnSandZone", W::object("Plate."), [](L&, int) {}, 87},
        checkpoint<L>(87, "SaveSandwichBread", [s](L&, int) { s->PutfinalSandwichBreadOnPlate(); }, kPlaced),
        placed(b->FinalSandBreadOnPlate),
    };
  }
  // Restaurant level 1's cookie rows (steps 168 to 183); the order's start calls
  // ForCookies and forflourColider. The drill ends with the tray in hand and the delivery
  // point on, where the tray component takes over.
  std::vector<L::Row> cookieRows() {
    auto* s = b;
    return {
        {168, "StartCookieTask", W::none(), [s](L&, int) { s->ForCookies(); s->forflourColider(); }, 169},
        {169, "putflour3", W::object("Flour"), [s](L&, int) { s->Putting_Flour(); }, 170},
        {170, "putegg3c", W::object("Egg"), [s](L&, int) { s->Putting_Egg_One(); }, 171},
        {171, "putegg4c", W::object("Egg."), [s](L&, int) { s->Putting_Egg_two(); }, 172},
        {172, "putbutter3", W::object("Butter"), [s](L&, int) { s->Putting_Butter(); }, 173},
        {173, "putsugarr3", W::object("Sugar"), [s](L&, int) { s->for_Sugar(); }, 174},
        {174, "putmilkss3", W::object("Milk"), [s](L&, int) { s->ForMilk("Cookies"); }, 175},
        {175, "chocoChips", W::object("ChocoChips"), [s](L&, int) { s->for_ChocoChips(); }, 176},
        {176, "startDoeMaker", W::object("DoeMaker"), [s](L&, int) { s->for_DoeMaker("Cookies"); }, 177},
        {177, "putcokkiesdoeontray", W::object("Bowl"), [s](L&, int) { s->for_cakeMixturepour("Cookies"); }, 178},
        {178, "takecookietary", W::object("Tray"), [s](L&, int) { s->TakeCookiesTray(); }, 179},
        {179, "placecookietrayonoven", W::object("Oven"), [s](L&, int) { s->PutCookiestrayOnTheOven("choco"); }, 185},
        {185, "wearGloves2", W::object("Gloves"), [s](L&, int) { s->wearGloves("cookies"); }, 180},
        {180, "takeBakedcookietray", W::object("Tray"), [s](L&, int) { s->TakeBakedCookies_tray(); }, 181},
        {181, "placeCookiesOnBoard", W::object("Board"), [s](L&, int) { s->PlaceBakedCookiesOnBpard("choco"); }, 182},
        {182, "putcokieSOnPlate", W::object("Cookies"), [s](L&, int) { s->putCookiesOnPlate("choco"); }, 183},
        {183, "TakcookiesPlate", W::object("Tray"), [s](L&, int) { s->TakeCookiePlate(); }, 184},
        flagStep<L>(184, "PlaceFinalCookies", "DeliverPoint on",
                    [s](const L&) { return s->tray && s->tray->DeliverPoint->activeSelf(); }, [](L&, int) {}, kDone),
    };
  }
};

// The dough chain's lines, from the flour to the running machine, for a product whose own
// ingredient asks with `ownIngredient`.
std::vector<std::string> chainTexts(const std::string& ownIngredient) {
  return {"Pour flour into the machine  ",
          "Pick an egg from the bowl",
          "Pick another egg ",
          "Pick up butter slices from the bowl ",
          "Pour sugar into the machine  ",
          "Pour milk into the machine ",
          ownIngredient,
          "Turn on the machine ",
          "Wait for the dough to make done ",
          "Take the bowl from the dough maker and pour the mixture into the mold "};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(BakeryDrillTest, BurgerBunsFromTheOrderToTheBurgerCounter) {
  start();
  L& level = drill(bunRows(), 0, kDone);
  ASSERT_TRUE(play(level, 60 * 60 * 4));
  std::printf("buns drill: %llu frames, %.1f game seconds\n", static_cast<unsigned long long>(stepFrames.at(kDone) - stepFrames.at(29)),
              secondsBetween(29, kDone));
  expectTexts(texts, std::vector<std::string>{"Make some burger buns"} + chainTexts("Pour  yeast into the machine ") +
                         std::vector<std::string>{"Put the dough on the Bun baking tray", "Now take the tray",
                                                  "Place it into the Oven ", "Wait for the buns to bake  ",
                                                  "Wear the gloves ", "Now take the mold from oven",
                                                  "Place it into the Burger Counter ", "Now fry some raw meats"});
  EXPECT_EQ(charged(), 40 + 45 + 70 + 25 + 15 + 20);
  // The dough maker runs 5.5 s; the bake takes 0.7 + 10.5 s from the tray's arrival.
  EXPECT_GE(secondsBetween(41, 42), 5.5 - kDt);
  EXPECT_GE(secondsBetween(82, 47), 0.6 + 0.2 + 0.7 + 10.5 - kDt);
  EXPECT_TRUE(active(b->FinalBurgerBun));
  EXPECT_FALSE(active(b->breadTaskElemnt));
  EXPECT_TRUE(active(b->gloves));
  EXPECT_FALSE(active(b->glovesOnhand));
  EXPECT_EQ(b->BakedBun->transform().parent(), nullptr);
  EXPECT_EQ(level.saved(), 84);
  EXPECT_TRUE(SaveStore::instance().exists(savekey::kFinalBurgerBun));

  // A restart after the checkpoint: the buns are on the counter from the first frame and
  // their task is not offered again (the checkpoint runs once more and moves on).
  start();
  EXPECT_TRUE(active(b->FinalBurgerBun));
  L& again = drill(bunRows(), 0, kDone);
  ASSERT_TRUE(play(again, 60 * 10));
  EXPECT_FALSE(active(b->BakePoint2));
  EXPECT_FALSE(active(b->breadTaskElemnt));
  EXPECT_TRUE(active(b->FinalBurgerBun));
  seconds(1);
  EXPECT_EQ(m->diretionText->text, "Now fry some raw meats");  // the checkpoint ran again
  EXPECT_EQ(charged(), 0);
}

TEST_F(BakeryDrillTest, SandwichBreadFromTheKitchenPointToTheSandwichCounter) {
  start();
  L& level = drill(breadRows(), 86, kDone);
  auto& watch = scene->createObject("test.watch", "PlayerWatch").addComponent<PlayerWatch>();
  watch.player = scene->find("Player");
  ASSERT_TRUE(play(level, 60 * 60 * 4));
  std::printf("bread drill: %llu frames, %.1f game seconds\n", static_cast<unsigned long long>(stepFrames.at(kDone) - stepFrames.at(8)),
              secondsBetween(8, kDone));
  expectTexts(texts, chainTexts("Pour  yeast into the machine ") +
                         std::vector<std::string>{"Take the bread mold", "Place it into the Oven ",
                                                  "Wait for the bread to be backed ", "Wear the gloves ",
                                                  "Now take the mold from oven", "Place the mold on the chopping board ",
                                                  "Now take the knife and cut the bread ", "Take the bread plate ",
                                                  "Put the bread  on the sandwich counter "});
  EXPECT_EQ(charged(), 215);
  ASSERT_GT(watch.off, 0u);
  EXPECT_NEAR(static_cast<double>(watch.on - watch.off), 7 * 60, 1);  // the cut hides Zoya 7 s
  EXPECT_TRUE(active(b->FinalSandBreadOnPlate));
  EXPECT_FALSE(active(b->sandwichTask));
  EXPECT_EQ(b->SandwichBreadPlate->transform().parent(), nullptr);
  EXPECT_EQ(level.saved(), 87);

  start();
  EXPECT_TRUE(active(b->FinalSandBreadOnPlate));
  EXPECT_FALSE(active(b->FinalBurgerBun));
}

TEST_F(BakeryDrillTest, ChocolateCookiesFromTheOrderToTheTrayInHand) {
  start();
  L& level = drill(cookieRows(), 168, kDone);
  ASSERT_TRUE(play(level, 60 * 60 * 4));
  std::printf("cookie drill: %llu frames, %.1f game seconds\n", static_cast<unsigned long long>(stepFrames.at(kDone) - stepFrames.at(169)),
              secondsBetween(169, kDone));
  expectTexts(texts, chainTexts("Pour  chocolate chips into the machine  ") +
                         std::vector<std::string>{"Put the dough on the tray", "Place it into the Oven ",
                                                  "Wait for the cookies to be baked..", "Now wear the gloves ",
                                                  "Now take the cookies tray from oven", "Place it on the kitchen counter ",
                                                  "Pick up the Cookies and put it on the tray", "Now take the tray",
                                                  "Deliver at the delivery Window"});
  EXPECT_EQ(charged(), 40 + 45 + 70 + 25 + 15 + 30);
  // The egg is offered once the flour is back, 5.7 s after the flour's press.
  EXPECT_GE(secondsBetween(170, 171), 5.7 - kDt);
  EXPECT_LE(secondsBetween(170, 171), 6.5);
  EXPECT_EQ(b->cookiesTray->transform().parent(), b->tray->TrayOnHandPosition);
  EXPECT_TRUE(active(b->chocoCookiesOnPlate));
  EXPECT_TRUE(active(b->tray->DeliverPoint));

  // The delivery resets the cookie set for the next order.
  b->CookieElemetREset("choco");
  seconds(1);
  EXPECT_FALSE(active(b->cookiesTaskElement));
  EXPECT_EQ(b->cookiesTray->transform().parent(), &b->cookiesTaskElement->transform());
  EXPECT_NEAR(b->cookiesTray->transform().localScale().x, 54, 1e-3);
  EXPECT_EQ(b->cookiesTray->layer, 0);
  EXPECT_NEAR(b->unbakedCookiesTray->transform().localScale().x, 0.14f, 1e-5);
  EXPECT_FALSE(b->chocoCookiesOnPlate->activeSelf());
  EXPECT_FALSE(b->ChcocolateCookies->activeSelf());
  EXPECT_TRUE(b->cookies2->activeSelf());  // back with its board tray, for the next order
}

}  // namespace
