// Panels at the screens players have: every text and control of a panel, with everything in
// it shown, stays inside the safe area of the screen and off a banner ad's strip while one
// shows (Screen::clearArea), and no two of them overlap (a
// control's own caption excepted, and alternatives that share one spot, such as a slot's
// buy and free buttons, shown one at a time).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace zk::test {

struct ScreenCase {
  Vec2 size;
  Vec4 insets{0, 0, 0, 0};  // a phone's notch and home bar
  std::string name() const {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
  }
};

inline const std::vector<ScreenCase>& playerScreens() {
  static const std::vector<ScreenCase> v = {
      {{800, 600}}, {{1280, 720}}, {{2400, 1080}, {90, 0, 90, 0}}, {{1080, 2400}, {0, 60, 0, 110}}};
  return v;
}

// Checks one panel (and what it holds) at every screen; `skip` names nodes left out (the
// full-screen touch areas). Returns the number of nodes checked.
inline int expectPanelFits(GameObject& panel, const std::function<bool(const GameObject&)>& skip = {}) {
  std::vector<GameObject*> shown;
  std::function<void(GameObject&)> showAll = [&](GameObject& o) {
    if (!o.activeSelf()) {
      o.setActive(true);
      shown.push_back(&o);
    }
    for (Transform* c : o.transform().children()) showAll(c->gameObject());
  };
  showAll(panel);
  int checked = 0;
  for (const ScreenCase& sc : playerScreens()) {
    Screen::setSafeInsets(sc.insets);
    UiSystem::instance().layout(sc.size);
    const Rect safe = Screen::clearArea(sc.size);
    struct Item {
      const UiNode* node;
      const GameObject* owner;  // the button it belongs to, or itself
    };
    std::vector<Item> items;
    for (const UiNode& n : UiSystem::instance().nodes()) {
      if (n.object != &panel && !n.object->transform().isChildOf(panel.transform())) continue;
      if (skip && skip(*n.object)) continue;
      Button* b = n.object->getComponent<Button>();
      const bool text = n.text && !n.text->text.empty() && n.text->text != " ";
      if (!text && !b) continue;
      const std::string at = n.object->id + " at " + sc.name();
      EXPECT_GE(n.rect.min.x, safe.min.x - 0.5f) << at;
      EXPECT_GE(n.rect.min.y, safe.min.y - 0.5f) << at;
      EXPECT_LE(n.rect.max.x, safe.max.x + 0.5f) << at;
      EXPECT_LE(n.rect.max.y, safe.max.y + 0.5f) << at;
      const GameObject* owner = n.object;
      for (const Transform* t = &n.object->transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Button>()) {
          owner = &t->gameObject();
          break;
        }
      items.push_back({&n, owner});
      ++checked;
    }
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j) {
        const Rect &a = items[i].node->rect, &b = items[j].node->rect;
        if (items[i].owner == items[j].owner) continue;
        const GameObject *oa = items[i].node->object, *ob = items[j].node->object;
        if (oa->transform().isChildOf(ob->transform()) || ob->transform().isChildOf(oa->transform())) continue;
        if (a == b || items[i].owner == ob || items[j].owner == oa) continue;
        auto ownerRect = [](const Item& it) {
          const UIRect* r = it.owner->getComponent<UIRect>();
          return r ? r->screenRect() : Rect{};
        };
        if (ownerRect(items[i]) == ownerRect(items[j])) continue;  // alternatives on one spot
        const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
        const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
        EXPECT_FALSE(w > 1.0f && h > 1.0f) << oa->id << " overlaps " << ob->id << " at " << sc.name();
      }
  }
  Screen::setSafeInsets({0, 0, 0, 0});
  for (GameObject* o : shown) o->setActive(false);
  return checked;
}

}  // namespace zk::test
