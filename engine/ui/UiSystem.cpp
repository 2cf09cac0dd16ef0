/*
 * Walks the canvases' object trees into a flat list of placed nodes and uses it to decide which
 * control a pointer, touch or key reaches. processFrame lays out first if something changed, then
 * handles scripted presses, keys, the mouse and touches, and last writes what the touch controls
 * produced into the frame's input. nodes_, parts_ and inputs_ share one index, so they must be
 * filled in step. Later nodes lie on top, so hit tests run from the end of the list. A press
 * captures an object, and drags and the release look it up in the current nodes before using it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ActionButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/TouchLookArea.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/time/Clock.h"

namespace zk {

UiSystem& UiSystem::instance() {
  static UiSystem s;
  return s;
}

// UI input is handled before fixed steps and updates, so a button's handler runs in the
// same frame as the press and game code sees its effects at once.
// The node list holds raw object pointers: it is dropped whenever scenes go.
static const bool kHooked = [] {
  Engine::instance().onFrameStart([] { UiSystem::instance().processFrame(); });
  SceneManager::instance().onSceneLoaded([](Scene&) { UiSystem::instance().reset(); });
  StaticsRegistry::instance().add(
      "UiSystem", [] { return Json{{"captures", UiSystem::instance().captureCount()}}; },
      [] { UiSystem::instance().reset(); });
  return true;
}();

// Captures are dropped without a pointerUp, since their objects may be gone. lastParts_ must go
// too: a new object at a reused address could otherwise match old component pointers. The default
// stamp has no active scene, which layoutCurrent takes as stale, so the next frame lays out
// afresh.
void UiSystem::reset() {
  nodes_.clear();
  parts_.clear();
  lastParts_.clear();
  inputs_.clear();
  stamp_ = Stamp{};
  captures_.clear();
  pointerTaken_ = false;
  mouseHeld_ = false;
  tick_ = 0;
  focused_ = hovered_ = nullptr;
}

// The search starts at the parent, so a canvas does not count as its own ancestor. A disabled
// ancestor counts as well: switching off an outer canvas takes the nested ones with it.
static bool hasCanvasAncestor(const GameObject& o) {
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return true;
  return false;
}

void UiSystem::layout(Vec2 screen) {
  nodes_.clear();
  // The previous pass's parts become the cache that partsAt compares with, slot by slot.
  std::swap(parts_, lastParts_);
  parts_.clear();
  std::vector<Canvas*> canvases;
  SceneManager& sm = SceneManager::instance();
  for (Scene* s : {sm.activeScene(), &sm.persistentScene()}) {
    if (!s) continue;
    for (Canvas* c : s->findComponents<Canvas>())
      if (c->enabled() && !hasCanvasAncestor(c->gameObject())) canvases.push_back(c);
  }
  // Canvases with equal sortOrder keep the order they were gathered in, so the persistent scene's
  // lie above the active scene's.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  screen_ = screen;
  const Rect safe = Screen::safeArea(screen), clear = Screen::clearArea(screen);
  for (Canvas* c : canvases) {
    const Rect& area = c->clearOfAds ? clear : safe;
    // The scale factor comes from the area the canvas may fill, not from the whole screen.
    layoutNode(c->gameObject(), area, Vec2(c->scaleFactor(area.size())), 1, true, true, c);
  }
  // Read after the whole pass: sliders set their fill's anchors on the way.
  inputs_.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) inputs_[i] = inputsOf(i);
  stamp_ = stampNow(screen);
}

// Gathers the values whose change alone makes a layout stale, so layoutCurrent can often decide
// without visiting the nodes.
UiSystem::Stamp UiSystem::stampNow(Vec2 screen) const {
  SceneManager& sm = SceneManager::instance();
  Scene* active = sm.activeScene();
  Stamp s;
  s.screen = screen;
  s.safe = Screen::safeArea(screen);
  s.clear = Screen::clearArea(screen);
  s.live = Component::liveChanges();
  s.hierarchy = Transform::hierarchyVersion();
  s.active = active;
  s.activeStructure = active ? active->structureVersion() : 0;
  s.persistentStructure = sm.persistentScene().structureVersion();
  return s;
}

// Each group of settings has fixed slots: 0-13 rect and transform, 14 whole screen, 15-16 group,
// 17 slider, 18-20 canvas. k is set anew before each block, so an absent component leaves zeros
// and does not shift the others.
UiSystem::NodeInputs UiSystem::inputsOf(size_t node) const {
  NodeInputs in{};
  const Parts& p = parts_[node];
  size_t k = 0;
  auto put = [&](Vec2 v) {
    in[k++] = v.x;
    in[k++] = v.y;
  };
  if (const UIRect* r = p.rect) {
    put(r->anchorMin);
    put(r->anchorMax);
    put(r->pivot);
    put(r->sizeDelta);
    put(r->anchoredPosition);
    const Transform& t = r->transform();
    put(Vec2(t.localPosition()));
    put(Vec2(t.localScale()));
  }
  k = 14;
  if (const UIRect* r = p.rect) in[k] = float(r->onWholeScreen);
  k = 15;
  if (const CanvasGroup* g = p.group) {
    in[k++] = g->alpha;
    // Two flags share one float: interactable alone gives 1, blocksRaycasts alone 2, both 3.
    in[k++] = float(g->interactable) + 2.0f * float(g->blocksRaycasts);
  }
  k = 17;
  if (const Slider* s = p.slider) in[k] = s->normalizedValue();
  k = 18;
  if (const Canvas* c = nodes_[node].canvas; c && &c->gameObject() == p.object) {
    put(c->referenceResolution);
    // Packs four settings into one number: a match of 0.5, fitReference 1, clearOfAds off and
    // sortOrder 2 give 0.5 + 4 + 0 + 32 = 36.5.
    in[k] = c->matchWidthOrHeight + 4.0f * float(c->fitReference) + 8.0f * float(c->clearOfAds) +
            16.0f * float(c->sortOrder);
  }
  return in;
}

bool UiSystem::layoutCurrent(Vec2 screen) const {
  // The stamp is compared before the nodes because inputsOf reads through stored component
  // pointers, which are good only while the scenes' structure is unchanged. With no active scene
  // the layout is redone each frame.
  if (stamp_.active == nullptr || !(stampNow(screen) == stamp_) || inputs_.size() != nodes_.size()) return false;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    NodeInputs now = inputsOf(i);
    // Bits are compared, not values: a NaN still matches itself and does not force a layout every
    // frame, while 0 against -0 merely costs one extra pass.
    if (std::memcmp(now.data(), inputs_[i].data(), sizeof now) != 0) return false;
  }
  return true;
}

// A button that was not on screen in the previous UI frame has just appeared: it arms
// after its delay. What a scene shows on its first frame is armed at once.
void UiSystem::noteShown(Button& b) {
  // A layout made before the first UI frame leaves the buttons' times alone.
  if (tick_ == 0) return;
  // A button last seen in frame 7 and now in frame 9 was away, so its delay starts again; one seen
  // in frame 8 keeps its time.
  if (b.seenTick_ + 1 < tick_) b.shownAt_ = tick_ > 1 ? Time::clock().unscaledTime : -1e9;
  b.seenTick_ = tick_;
}

// A node's components are looked up again only when it is not where it was in the last
// layout or got more components (they never lose any while their scene is loaded).
const UiSystem::Parts& UiSystem::partsAt(GameObject& o, size_t slot) {
  // An object inserted early in the tree shifts the slots after it, so those nodes miss the cache
  // and are looked up again.
  if (slot < lastParts_.size() && lastParts_[slot].object == &o && lastParts_[slot].components == o.components().size())
    return parts_.emplace_back(lastParts_[slot]);
  Parts p;
  p.object = &o;
  p.components = o.components().size();
  p.group = o.getComponent<CanvasGroup>();
  p.rect = o.getComponent<UIRect>();
  p.slider = o.getComponent<Slider>();
  p.image = o.getComponent<Image>();
  p.text = o.getComponent<Text>();
  p.handler = o.getComponent<PointerHandler>();
  p.button = o.getComponent<Button>();
  p.joystick = o.getComponent<TouchJoystick>();
  p.look = o.getComponent<TouchLookArea>();
  p.action = o.getComponent<ActionButton>();
  return parts_.emplace_back(p);
}

// Goes depth first. Alpha, the two flags and the scale are passed by value, so a group affects its
// own subtree and not its siblings. An inactive or destroyed object ends the walk for everything
// below it.
void UiSystem::layoutNode(GameObject& o, const Rect& parent, Vec2 scale, float alpha, bool inter, bool blocks,
                          Canvas* canvas) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  const Parts p = partsAt(o, nodes_.size());  // a copy: the children's parts follow
  UiNode n;
  n.object = &o;
  n.canvas = canvas;
  if (CanvasGroup* g = p.group; g && g->enabled()) {
    alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    inter = inter && g->interactable;
    blocks = blocks && g->blocksRaycasts;
  }
  Vec2 childScale = scale;
  UIRect* r = p.rect;
  bool isCanvas = canvas && &canvas->gameObject() == &o;
  const Rect within = (r && r->onWholeScreen) ? Rect{{0, 0}, screen_} : parent;
  // The root canvas fills its area whatever its own UIRect says, and an object without a UIRect
  // passes its parent's rect on. A nested canvas is placed like any other node, since `canvas`
  // stays the root one.
  n.rect = (r && !isCanvas) ? r->place(within, scale, &childScale) : parent;
  if (r) r->screenRect_ = n.rect;
  // The fill and handle follow the value before they are placed.
  if (Slider* s = p.slider) {
    // At t = 0.25 the fill spans 0 to 0.25 of its parent's width and both handle anchors sit at
    // 0.25. The y anchors are left as they are.
    float t = s->normalizedValue();
    if (s->fillRect) {
      s->fillRect->anchorMin.x = 0;
      s->fillRect->anchorMax.x = t;
    }
    if (s->handleRect) s->handleRect->anchorMin.x = s->handleRect->anchorMax.x = t;
  }
  n.alpha = alpha;
  n.interactable = inter;
  n.blocksRaycasts = blocks;
  n.scale = childScale.y;
  if (Button* b = p.button) noteShown(*b);
  if (p.image && p.image->enabled()) n.image = p.image;
  if (p.text && p.text->enabled()) n.text = p.text;
  // Added before the children, so they draw over it and parts_ and nodes_ stay the same length
  // when the next slot is taken.
  nodes_.push_back(n);
  // Nothing the layout calls adds children, but the list is read afresh at every step.
  const Rect placed = n.rect;
  const auto& kids = o.transform().children();
  for (size_t i = 0; i < kids.size(); ++i)
    layoutNode(kids[i]->gameObject(), placed, childScale, alpha, inter, blocks, canvas);
}

// Compares addresses without reading the object, so it can be asked about a pointer that may no
// longer be valid.
const UiNode* UiSystem::nodeOf(const GameObject* o) const {
  for (const UiNode& n : nodes_)
    if (n.object == o) return &n;
  return nullptr;
}

// Reads the groups as they are now, not the flags of the last layout, so it also works for objects
// that have no node.
static bool groupsAllow(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

// Does not tell whether something covers the button: focusableButtons tests that with hitTest,
// while pressById goes without.
bool UiSystem::canPress(const Button& b) {
  return !b.isDestroyed() && b.isActiveAndEnabled() && b.interactable && groupsAllow(b.gameObject());
}

UiSystem::Hit UiSystem::hitTest(Vec2 p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& n = *it;
    if (!n.blocksRaycasts || !n.rect.contains(p)) continue;
    // Turns the reverse iterator into an index: for the last of 5 nodes the distance is 5, so the
    // index is 4.
    PointerHandler* own = parts_[static_cast<size_t>(nodes_.rend() - it) - 1].handler;
    bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget) ||
                  (own && own->enabled());
    if (!target) continue;
    // The nearest control at or above the node takes the press.
    PointerHandler* h = nullptr;
    const UiNode* hn = nullptr;
    for (Transform* t = &n.object->transform(); t; t = t->parent()) {
      PointerHandler* c = t->gameObject().getComponent<PointerHandler>();
      if (c && c->enabled()) {
        h = c;
        // The control's own node decides whether it is interactable, not the child that was hit,
        // which may sit under a further group.
        hn = nodeOf(&t->gameObject());
        break;
      }
      // Checked after the canvas object's own handler, so a control on the canvas itself can still
      // take the press.
      if (n.canvas && &t->gameObject() == &n.canvas->gameObject()) break;
    }
    if (!h) return Hit{n.object, nullptr};  // a plain image stops the press
    if (hn && hn->interactable && h->acceptsPointer()) return Hit{n.object, h};
    // A disabled control lets the press through.
  }
  return Hit{};
}

PointerHandler* UiSystem::liveHandler(GameObject* o) const {
  // Only objects of the current layout are dereferenced: a captured object may have gone
  // with its scene.
  const UiNode* n = nodeOf(o);
  if (!n) return nullptr;
  PointerHandler* h = o->getComponent<PointerHandler>();
  return h && h->enabled() ? h : nullptr;
}

// Gives nullptr also when the held object has left the layout or its handler is disabled; the
// capture itself stays listed until the release.
PointerHandler* UiSystem::captured(int pointer) const {
  for (auto& c : captures_)
    if (c.pointer == pointer) return liveHandler(c.object);
  return nullptr;
}

bool UiSystem::press(int pointer, Vec2 p) {
  // A second press without a release in between first ends the old one, so a pointer holds at most
  // one control.
  release(pointer);
  Hit h = hitTest(p);
  if (!h.handler) return h.overUi();
  const UiNode* n = nodeOf(&h.handler->gameObject());
  captures_.push_back({pointer, &h.handler->gameObject()});
  h.handler->pointerDown(p, n ? n->rect : Rect{}, n ? n->scale : 1.0f);
  return true;
}

// The position is not tested against the control's rect, so a slider or stick keeps following a
// pointer that has left it.
void UiSystem::drag(int pointer, Vec2 p) {
  PointerHandler* h = captured(pointer);
  if (!h) return;
  const UiNode* n = nodeOf(&h->gameObject());
  h->pointerDrag(p, n ? n->rect : Rect{}, n ? n->scale : 1.0f);
}

void UiSystem::release(int pointer) {
  for (size_t i = 0; i < captures_.size(); ++i) {
    if (captures_[i].pointer != pointer) continue;
    PointerHandler* h = liveHandler(captures_[i].object);
    // Erased before pointerUp, because a click can run game code that resets or changes captures_,
    // and the index would then be stale.
    captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
    if (h) h->pointerUp();
    return;
  }
}

bool UiSystem::pressById(std::string_view id) {
  SceneManager& sm = SceneManager::instance();
  GameObject* o = nullptr;
  // The active scene is searched first; the persistent one counts only when the id is not found
  // there.
  for (Scene* s : {sm.activeScene(), &sm.persistentScene()})
    if (s && !o) o = s->findById(id);
  Button* b = o ? o->getComponent<Button>() : nullptr;
  if (!b || !canPress(*b)) {
    spdlog::debug("UI press of '{}' ignored: {}", id, !o ? "no such object" : !b ? "not a button" : "not pressable");
    return false;
  }
  b->click();
  return true;
}

std::vector<Button*> UiSystem::focusableButtons() const {
  std::vector<std::pair<const UiNode*, Button*>> found;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const UiNode& n = nodes_[i];
    Button* b = parts_[i].button;
    if (!b || n.alpha <= 0.01f || !n.interactable || !n.blocksRaycasts || !canPress(*b)) continue;
    // A button whose centre is covered, for instance by a dialog's backdrop, is left out.
    if (hitTest(n.rect.center()).handler != b) continue;
    found.emplace_back(&n, b);
  }
  // y grows upwards. A button at y 100-140 precedes one at 60-90, since 100 >= 90. Buttons at y
  // 100-140 and 120-160 overlap and count as one row, so the smaller left edge comes first.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    const Rect &ra = a.first->rect, &rb = b.first->rect;
    // Rows first: a button wholly above another comes before it.
    if (ra.min.y >= rb.max.y) return true;
    if (rb.min.y >= ra.max.y) return false;
    return ra.min.x < rb.min.x;
  });
  std::vector<Button*> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

void UiSystem::keyboardFocus(const InputFrame& in) {
  auto key = [&in](std::string_view k) { return std::find(in.keysDown.begin(), in.keysDown.end(), k) != in.keysDown.end(); };
  const bool next = key("Right") || key("Down"), prev = key("Left") || key("Up");
  const bool enter = key("Return") || key("Keypad Enter");
  if (!wantsFreePointer()) {
    focused_ = nullptr;
    return;
  }
  if (!focused_ && !(next || prev || enter)) return;  // nothing to keep or move
  std::vector<Button*> bs = focusableButtons();
  auto at = std::find_if(bs.begin(), bs.end(), [this](Button* b) { return &b->gameObject() == focused_; });
  // Done before the key test below, so a focus whose button can no longer be reached is dropped
  // even in a frame without keys.
  if (at == bs.end()) focused_ = nullptr;
  if (bs.empty() || !(next || prev || enter)) return;
  if (!focused_) {
    // The first key only places the focus, on the last button for Left or Up and otherwise on the
    // first; from here on `at` points to a real entry.
    focused_ = &(prev ? bs.back() : bs.front())->gameObject();
    return;
  }
  const auto i = static_cast<size_t>(at - bs.begin());
  if (enter) {
    // Enter on a button that has just appeared does nothing until it is armed.
    if ((*at)->armed()) (*at)->click();
    return;
  }
  // Adding size - 1 steps back without going below zero: from 0 of 4 buttons, (0 + 3) % 4 is 3.
  // Next wins when both directions are down.
  focused_ = &bs[(i + (next ? 1 : bs.size() - 1)) % bs.size()]->gameObject();
}

void UiSystem::processFrame() {
  InputFrame& in = Input::state();
  // Counted before the layout, because noteShown compares each button's last frame with this
  // number.
  ++tick_;
  // An unchanged UI keeps its layout; its buttons are still on screen.
  if (const Vec2 screen = Screen::size(); !layoutCurrent(screen)) {
    layout(screen);
  } else {
    for (const Parts& p : parts_)
      if (p.button) noteShown(*p.button);
  }
  pointerTaken_ = false;
  for (const std::string& id : in.uiPresses) pressById(id);
  keyboardFocus(in);
  {
    Hit h = hitTest(in.pointer);
    // Only a Button counts as hovered; over a slider or a stick this is nullptr.
    hovered_ = h.handler && dynamic_cast<Button*>(h.handler) ? &h.handler->gameObject() : nullptr;
  }
  if (in.pointerDown) {
    pointerTaken_ = press(kMousePointer, in.pointer);
    mouseHeld_ = true;
  } else if (in.pointerHeld && mouseHeld_) {
    // mouseHeld_ limits drags to presses handled here: after a reset, a mouse button still held
    // does nothing until it is pressed again.
    drag(kMousePointer, in.pointer);
  } else if (mouseHeld_) {
    release(kMousePointer);
    mouseHeld_ = false;
  }
  for (const TouchPoint& t : in.touches) {
    if (t.phase == 0) {
      bool taken = press(t.id, t.position);
      PointerHandler* h = captured(t.id);
      // A finger on the look area (or on no UI) is also the game's tap on the world.
      if (!in.pointerDown && (!taken || (h && h->passesTap()))) {
        in.pointerDown = true;
        in.pointer = t.position;
      }
    } else if (t.phase == 1) {
      drag(t.id, t.position);
    } else {
      drag(t.id, t.position);  // a finger lifted off the button does not click it
      release(t.id);
    }
  }
  // What the touch controls produced this frame joins the frame's input.
  for (const Parts& p : parts_) {
    // Runs after the touches so that this frame's movement counts. A held stick replaces the axes,
    // look movement is added to them, and an action press can only switch the flag on.
    if (TouchJoystick* j = p.joystick; j && j->isActiveAndEnabled() && j->held()) {
      in.joyX = j->value().x;
      in.joyY = j->value().y;
    }
    if (TouchLookArea* l = p.look; l && l->enabled()) {
      Vec2 d = l->takeLook();
      in.lookX += d.x;
      in.lookY += d.y;
    }
    if (ActionButton* a = p.action; a && a->takePress()) in.action = true;
  }
}

bool UiSystem::wantsFreePointer() const {
  // The middle 60% of each axis: on a 1000 x 500 screen a button counts when its centre lies
  // within x 200-800 and y 100-400.
  Rect middle{Screen::size() * 0.2f, Screen::size() * 0.8f};
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const UiNode& n = nodes_[i];
    if (n.alpha <= 0.01f || !n.interactable || !n.blocksRaycasts) continue;
    Button* b = parts_[i].button;
    if (b && b->enabled() && b->interactable && middle.contains(n.rect.center())) return true;
  }
  return false;
}

}  // namespace zk
