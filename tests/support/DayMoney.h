// The money of a restaurant day, from the game's tables: what each order costs and brings,
// the money after a day that never runs short, and the day's money event by event under
// the short-money rules, for a scenario that plays the day through.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/restaurant/Grid.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace zk::test {

// What one order of the day costs and brings, as the game's tables give it: the shop's
// offers of the order, the ingredients its stations charge, and the profit and tip the
// window books for the dish.
struct Bill {
  const char* dish;
  std::vector<int> shop, ingredients;
  int profit, tip;
};

// The money after the day, from `start`, when it never runs short (so the order in which
// payments and purchases fall does not matter): every offer bought, every ingredient
// charged, every dish paid, and the landlord's bill `bill` paid at each of `visits`.
inline int moneyAfterTheDay(const std::vector<Bill>& bills, int start, int bill, int visits = 2) {
  int money = start;
  for (const Bill& b : bills) {
    for (int price : b.shop) money -= price;
    for (int cents : b.ingredients) money -= cents;
    money += b.profit + b.tip;
  }
  return money - visits * bill;
}

// The day's money event by event, as the game's rules book each one with the amounts of the
// tables: an offer bought takes its price, or, when the money is short, is paid by an ad
// that adds 1000; an ingredient takes its price unless it would take all the money, when
// the add-money offer opens instead (2000 once taken) and nothing is charged; a payment
// adds profit and tip; the landlord's bill takes `bill`. Which event comes next is seen in
// the game (the slot bought, the price label flying, the coins of a payment, the bill paid).
// The landlord's bills are `visitBills` in the order of the visits, or one `bill` for each.
class MoneyModel {
 public:
  MoneyModel(const std::vector<Bill>& bills, int start, int bill) : MoneyModel(bills, start, std::vector<int>{bill}) {}
  MoneyModel(const std::vector<Bill>& bills, int start, std::vector<int> visitBills)
      : money_(start), visitBills_(std::move(visitBills)) {
    for (const Bill& b : bills) {
      shop_.insert(shop_.end(), b.shop.begin(), b.shop.end());
      ingredients_.insert(ingredients_.end(), b.ingredients.begin(), b.ingredients.end());
      if (b.profit + b.tip > 0) payments_.push_back(b.profit + b.tip);  // a chore is not paid
    }
  }
  void observe(const Resturent_Level_manager& m) {
    for (size_t i = 0; i < m.GridsList.size(); ++i) {
      const bool bought = m.GridsList[i]->isByingDone;
      if (bought && i < wasBought_.size() && !wasBought_[i] && next(shop_, nextShop_, "offer")) {
        const int price = shop_[nextShop_ - 1];
        money_ = money_ < price ? money_ + 1000 : money_ - price;
      }
      if (i >= wasBought_.size()) wasBought_.resize(i + 1, true);
      wasBought_[i] = bought;
    }
    const std::string& label = m.ProductNameText->text;
    if (label != lastLabel_ && label.find('\n') != std::string::npos && next(ingredients_, nextIngredient_, "ingredient"))
      money_ -= ingredients_[nextIngredient_ - 1];
    lastLabel_ = label;
    const bool offer = m.AddMoneyPanel->activeInHierarchy();
    if (offer && !offerUp_) next(ingredients_, nextIngredient_, "ingredient");  // not charged
    if (!offer && offerUp_) money_ += 2000;
    offerUp_ = offer;
    const bool coins = m.coinAnimation->activeInHierarchy();
    if (coins && !coinsUp_ && next(payments_, nextPayment_, "payment")) money_ += payments_[nextPayment_ - 1];
    coinsUp_ = coins;
    const bool billPanel = m.BillPanel->activeInHierarchy();
    if (!billPanel && billUp_) money_ -= visitBills_[std::min(visitsPaid_++, visitBills_.size() - 1)];
    billUp_ = billPanel;
  }
  int money() const { return money_; }
  std::string left() const {
    return std::to_string(shop_.size() - nextShop_) + " offers, " + std::to_string(ingredients_.size() - nextIngredient_) +
           " ingredients, " + std::to_string(payments_.size() - nextPayment_) + " payments left; " + extra_;
  }

 private:
  bool next(const std::vector<int>& list, size_t& at, const char* what) {
    if (at < list.size()) return ++at, true;
    extra_ += std::string("an extra ") + what + "; ";
    return false;
  }
  int money_;
  std::vector<int> visitBills_;
  size_t visitsPaid_ = 0;
  std::vector<int> shop_, ingredients_, payments_;
  size_t nextShop_ = 0, nextIngredient_ = 0, nextPayment_ = 0;
  std::vector<bool> wasBought_;
  std::string lastLabel_, extra_;
  bool offerUp_ = false, coinsUp_ = false, billUp_ = false;
};

}  // namespace zk::test
