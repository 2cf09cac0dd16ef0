// The equipment shop, ingredient charges, the add-money reward and the gifts of
// Resturent_Level_manager.
#include <algorithm>

#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/time/TweenAnimation.h"
#include "engine/ui/UIRect.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Gift_items.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/NumberCounter.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/Resturent_Level_manager_local.h"

namespace zk {

using namespace restaurant_detail;

namespace {
// Where a slot's flying price label rests inside its slot.
constexpr Vec2 kSlotLabelHome{0, 78};
constexpr float kSlotLabelDrop = 150;
}  // namespace

void Resturent_Level_manager::fillSlot(int k, std::string img, std::string name, int Price) {
  if (k < 0 || k >= static_cast<int>(GridsList.size()) || !GridsList[static_cast<size_t>(k)]) return;
  Grid& g = *GridsList[static_cast<size_t>(k)];
  const bool short_ = totalMoney < Price;
  show(g.button, !short_);
  show(g.FreeAddButton, short_);
  setText(g.AnimatedText, short_ ? " " : "-" + cents(Price));
  show(&g.gameObject(), true);
  setSprite(g.image, std::move(img));
  setText(g.objectNameText, std::move(name));
  g.price = Price;
  setText(g.priceText, cents(Price));
  g.isByingDone = false;
  g.isBuying = false;
  if (isdone.size() <= static_cast<size_t>(k)) isdone.resize(static_cast<size_t>(k) + 1, true);
  isdone[static_cast<size_t>(k)] = false;
}

void Resturent_Level_manager::ByingGridPorperties0(std::string img, std::string name, int Price) {
  fillSlot(0, std::move(img), std::move(name), Price);
}
void Resturent_Level_manager::ByingGridPorperties_1(std::string img, std::string name, int Price) {
  fillSlot(1, std::move(img), std::move(name), Price);
}
void Resturent_Level_manager::ByingGridPorperties_2(std::string img, std::string name, int Price) {
  fillSlot(2, std::move(img), std::move(name), Price);
}

void Resturent_Level_manager::ObjectBuying(int number) {
  auto it = std::find_if(GridsList.begin(), GridsList.end(), [number](Grid* g) { return g && g->Index == number; });
  if (it == GridsList.end()) return;
  Grid& g = **it;
  // A slot that is bought, idle or being bought takes no press (a double tap buys once).
  if (g.isByingDone || g.isBuying) return;
  g.isBuying = true;
  show(g.button, false);
  show(g.FreeAddButton, false);
  AudioManager::instance().Money_cut();
  if (totalMoney < g.price) {
    // Too little money: the ad pays for the item, and the player gets 1000 on top.
    AdCalls::current().ShowRewardedAd();
    totalMoney += 1000;
  } else {
    totalMoney -= g.price;
  }
  if (numberCounter) numberCounter->setValue(totalMoney);
  saveMoney();
  showMoney();
  Grid* slot = &g;
  auto markBought = [this, slot, number] {
    slot->isByingDone = true;
    slot->isBuying = false;
    if (number >= 0 && static_cast<size_t>(number) < isdone.size()) isdone[static_cast<size_t>(number)] = true;
  };
  if (!g.AnimatedText) {
    markBought();
    if (isdone == defaultbool) show(ByingPanel, false);
    return;
  }
  // The price label drops, then flies to the money counter; the slot counts as bought
  // once it has dropped, and the shop closes when every slot of the pattern is bought.
  Transform& label = g.AnimatedText->transform();
  show(&label.gameObject(), true);
  tweens().localMove(label, label.localPosition() - Vec3(0, kSlotLabelDrop, 0), 0.3f).onComplete([=, this, &label] {
    markBought();
    auto home = [this, slot, &label] {
      setText(slot->AnimatedText, "");
      label.setLocalPosition(Vec3(0));
      if (UIRect* r = label.gameObject().getComponent<UIRect>()) r->anchoredPosition = kSlotLabelHome;
      if (isdone == defaultbool) show(ByingPanel, false);
    };
    if (MoneyPos)
      moveOnto(label, *MoneyPos, 0.7f).onComplete(home);
    else
      home();
  });
}

void Resturent_Level_manager::MoneyForObject(std::string ProductName, int money) {
  if (money >= totalMoney) {
    // Not enough for this and something left over: play stops until the player takes
    // the add-money offer. Nothing is charged; the caller's step goes on.
    Time::setTimeScale(0);
    show(AddMoneyPanel, true);
    return;
  }
  AudioManager::instance().Money_cut();
  setText(ProductNameText, ProductName + "\n-" + cents(money));
  totalMoney -= money;
  saveMoney();
  if (numberCounter) numberCounter->setValue(totalMoney);
  showMoney();
  if (TweenAnimation* a = tweenAnimationOn(TotalMoneyPanel)) a->play();
  if (!ProductNameText || !MoneyPos) return;
  moveOnto(ProductNameText->transform(), *MoneyPos, 1.0f).onComplete([this] {
    if (TweenAnimation* a = tweenAnimationOn(TotalMoneyPanel)) a->pause();
    if (RealPos && ProductNameText) moveOnto(ProductNameText->transform(), *RealPos, 0.3f);
    setText(ProductNameText, " ");
    for (Grid* g : GridsList)
      if (g) show(&g->gameObject(), false);
  });
}

void Resturent_Level_manager::addMoneyPanel() {
  AdCalls::current().ShowRewardedAd();
  show(AddMoneyPanel, false);
  totalMoney += 2000;
  saveMoney();
  if (numberCounter) numberCounter->setValue(totalMoney);
  showMoney();
  Time::setTimeScale(1);
}

void Resturent_Level_manager::FreeaddButton() { AdCalls::current().ShowRewardedAd(); }

void Resturent_Level_manager::applyGift(int index) {
  if (index >= 0 && index < static_cast<int>(giftItemList.size()) && giftItemList[static_cast<size_t>(index)])
    giftItemList[static_cast<size_t>(index)]->apply();
}

void Resturent_Level_manager::Gifts(int index) {
  gift_index = index;
  if (index >= 0 && index < static_cast<int>(giftItemList.size()) && giftItemList[static_cast<size_t>(index)])
    setSprite(RewardImage, giftItemList[static_cast<size_t>(index)]->giftImages);
}

void Resturent_Level_manager::OpenRewardButton() {
  AdCalls::current().ShowRewardedAd();
  show(rewardPnael, false);
  show(GettingRewardPanel, true);
  applyGift(gift_index);
  gift_index += 1;
  if (gift_index >= static_cast<int>(giftItemList.size())) gift_index = 0;
  SaveStore::Save(savekey::kGiftIndex, gift_index);
}

}  // namespace zk
