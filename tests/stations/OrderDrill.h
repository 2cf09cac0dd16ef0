// Orders of one station played back to back as the restaurant levels play them: the take-order
// point, the order panel and its button, the shop, the level's station rows with their own
// step values, and a hand-over at the window that stands in for the tray component's delivery
// (the tray handed out, the station's reset called after the delivery's wait). The drill notes
// each charge as the money line shows it and the frame of each new instruction line, so that
// a test can read the charges in order and the station's waits to a frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StationRig.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/restaurant/RestaurantLevel.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk::test {

class OrderDrill : public StationTest {
 protected:
  using L = DrillLevel;
  using W = WaitCondition;

  struct Line {
    std::string text;
    uint64_t frame;
  };
  std::vector<std::string> charges;  // "MILK\n-50¢": each charge, in order
  std::vector<Line> lines;           // each new instruction line and the frame it appeared
  bool announced[8] = {};            // the levels' take-order flags, one per order

  // "LABEL\n-N¢", as the money line shows a charge.
  static std::string charged(const std::string& label, int cents) {
    return label + "\n-" + std::to_string(cents) + "\xC2\xA2";
  }

  // The checkpoint that opens the take-order point, then the take-order step.
  std::vector<L::Row> takeOrder(int checkpointStep, int step, const char* name, RestaurantLevel::Order order,
                                int next) {
    return {checkpoint<L>(checkpointStep, "SaveOrder", [this](L&, int) { m->TakeOrder(); }, step),
            {step, name, W::point("TakeOrder"), [order](L& l, int n) { l.announceOrder(order, n); }, next,
             Advance::Later, Fire::EveryFrame}};
  }
  // A station row: on the awaited object, the call.
  static L::Row row(int step, const char* name, const char* object, std::function<void()> call, int next) {
    return {step, name, W::object(object), [call = std::move(call)](L&, int) { call(); }, next};
  }
  // The hand-over at the window (`atWindow` looks at what arrived), the tray handed out, and
  // the delivery's reset `wait` seconds later, as steps `resetStep` and `resetStep + 1`; then
  // `settle` seconds for the reset's tweens before the next order.
  std::vector<L::Row> deliver(int step, int resetStep, GameObject* stationTray, std::function<void()> atWindow,
                              float wait, std::function<void()> reset, float settle, int next) {
    auto at = std::make_shared<double>(0);
    return {{step, "Deliver", W::point("Delivered"),
             [this, at, stationTray, atWindow = std::move(atWindow)](L&, int) {
               if (atWindow) atWindow();
               *at = Time::time();
               tray()->DeliverPoint->setActive(false);
               stationTray->setActive(false);  // handed out through the window
             },
             resetStep},
            flagStep<L>(resetStep, "reset", "the delivery's reset",
                        [at, wait](const L&) { return Time::time() - *at >= wait; },
                        [reset = std::move(reset)](L&, int) { reset(); }, resetStep + 1),
            flagStep<L>(resetStep + 1, "settled", "the reset's tweens over",
                        [at, wait, settle](const L&) { return Time::time() - *at >= wait + settle; }, {}, next)};
  }
  static void append(std::vector<L::Row>& rows, std::vector<L::Row> more) {
    for (L::Row& r : more) rows.push_back(std::move(r));
  }

  // Plays the drill, noting charges and lines.
  bool playOrders(L& level, int maxSeconds, const std::function<void()>& each = {}) {
    std::string last;
    return play(level, 60 * maxSeconds, {}, [&] {
      const std::string& money = m->ProductNameText->text;
      if (money != last && !money.empty() && money != " ") charges.push_back(money);
      last = money;
      const std::string& t = m->diretionText->text;
      if (!t.empty() && t != " " && (lines.empty() || lines.back().text != t)) lines.push_back({t, Time::frameCount()});
      if (each) each();
    });
  }

  // A pour seen by the player: while the stream shows, it and what it pours into stand in
  // the middle part of Zoya's view.
  struct Pour {
    GameObject* stream;
    GameObject* into;
  };
  struct Seen {
    int frames = 0, inView = 0;
  };
  std::map<std::string, Seen> seen;  // by the stream's id
  void watchPours(const std::vector<Pour>& pours) {
    Camera* cam = Camera::main();
    if (!cam || !obj("player")->activeSelf()) return;
    for (const Pour& p : pours) {
      if (!p.stream->activeInHierarchy()) continue;
      Seen& s = seen[p.stream->id];
      ++s.frames;
      s.inView += inView(*cam, p.stream->transform().position()) && inView(*cam, p.into->transform().position());
    }
  }
  void expectPoursInView(const std::vector<Pour>& pours) const {
    for (const Pour& p : pours) {
      auto it = seen.find(p.stream->id);
      ASSERT_NE(it, seen.end()) << p.stream->id << " never poured";
      EXPECT_EQ(it->second.inView, it->second.frames) << p.stream->id << " pours out of view";
    }
  }
  static bool inView(const Camera& cam, Vec3 p) {
    Vec4 c = cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix() * Vec4(p, 1);
    if (c.w <= 0) return false;
    Vec2 ndc = Vec2(c.x, c.y) / c.w;
    return std::abs(ndc.x) < 0.85f && std::abs(ndc.y) < 0.85f;
  }

  // The lines from the first `from` at or after frame `since` through the next `to`.
  std::vector<std::string> linesBetween(const std::string& from, const std::string& to, uint64_t since = 0) const {
    std::vector<std::string> out;
    for (const Line& l : lines) {
      if (l.frame < since || (out.empty() && l.text != from)) continue;
      out.push_back(l.text);
      if (out.size() > 1 && l.text == to) break;
    }
    return out;
  }
  // Frames from the press of step `pressed` (the frame its next step became current) to the
  // first appearance of `text` after it; -1 if it never came.
  long framesToLine(int nextOfPressed, const std::string& text) const {
    uint64_t from = stepFrames.at(nextOfPressed);
    for (const Line& l : lines)
      if (l.frame >= from && l.text == text) return static_cast<long>(l.frame - from);
    return -1;
  }
};

}  // namespace zk::test
