// UiSystem: lays out every canvas of the loaded scenes (the active one and the persistent
// one) and routes presses. Each frame, before any component updates, it turns the frame's
// input into UI presses: the primary pointer (mouse or script tap), touches, and
// InputFrame::uiPresses (button ids, what scripts and the autopilot press).
//
// Who gets a press: the topmost node under the point that is a raycast target (an image,
// or a text with raycastTarget) or a control. Its nearest control (the node or an
// ancestor: Button, Slider, joystick, look area) takes it when that control is enabled,
// interactable and under no CanvasGroup with interactable off; a control that cannot take
// it lets the press through to what lies beneath. A plain image (a dialog's backdrop)
// stops the press. A CanvasGroup with blocksRaycasts off hides its subtree from presses.
//
// Buttons click on release (Button). While a dialog is up (wantsFreePointer), the arrow
// keys move a focus between the buttons that a press could reach, in reading order, and
// Enter clicks the focused one (the first press of Enter with nothing focused focuses the
// first button). The button under a free mouse pointer is the hovered one.
// Depends on: engine/core, engine/input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace zk {

class GameObject;
class Canvas;
class PointerHandler;
class Button;
class CanvasGroup;
class Image;
class Text;
class Slider;
class TouchJoystick;
class TouchLookArea;
class ActionButton;
struct InputFrame;

struct UiNode {
  GameObject* object = nullptr;
  Rect rect;               // screen pixels, origin bottom-left
  float alpha = 1;         // product of the CanvasGroups above
  bool interactable = true;
  bool blocksRaycasts = true;
  float scale = 1;         // screen pixels per canvas unit here (canvas scale x node scales)
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
};

class UiSystem {
 public:
  static UiSystem& instance();
  static constexpr int kMousePointer = -1;

  // Recomputes every rect for a screen of this size (pixels).
  void layout(Vec2 screen);
  // The nodes of the last layout in draw order (later on top).
  const std::vector<UiNode>& nodes() const { return nodes_; }

  struct Hit {
    GameObject* object = nullptr;      // the topmost raycast target under the point
    PointerHandler* handler = nullptr; // the control that takes the press, if any
    bool overUi() const { return object != nullptr; }
  };
  Hit hitTest(Vec2 p) const;

  // Pointer events (screen pixels). press returns whether the UI took the point (a control
  // or a blocking image); drags and the release go to the control the press captured.
  bool press(int pointer, Vec2 p);
  void drag(int pointer, Vec2 p);
  void release(int pointer);
  // Presses a button by object id, like a tap on it: only if it is active and interactable.
  bool pressById(std::string_view id);
  // Whether a button can be pressed now (active, enabled, interactable, groups allow).
  static bool canPress(const Button& b);
  // The control a pointer holds, if any.
  PointerHandler* captured(int pointer) const;
  size_t captureCount() const { return captures_.size(); }

  // One frame of UI input from Input::state(); the engine calls it at the start of the frame.
  void processFrame();
  // This frame's primary press landed on the UI (game code skips its own tap ray then).
  bool pointerTaken() const { return pointerTaken_; }
  // A visible control that wants a free pointer is up (dialog buttons, not the edge HUD).
  bool wantsFreePointer() const;

  // The buttons a key press could reach now: pressable, shown, and topmost at their
  // centre; in reading order (top to bottom, then left to right).
  std::vector<Button*> focusableButtons() const;
  // The focused and the hovered button's objects (only compared, never dereferenced
  // outside the current layout); nullptr when none.
  const GameObject* focused() const { return focused_; }
  const GameObject* hovered() const { return hovered_; }

  void reset();

 private:
  struct Capture {
    int pointer;
    GameObject* object;
  };
  // The components of a node the layout and the frame's input look at, found once and
  // kept while the node sits at the same place of the layout with the same components.
  struct Parts {
    GameObject* object = nullptr;
    size_t components = 0;
    CanvasGroup* group = nullptr;
    UIRect* rect = nullptr;
    Slider* slider = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    PointerHandler* handler = nullptr;
    Button* button = nullptr;
    TouchJoystick* joystick = nullptr;
    TouchLookArea* look = nullptr;
    ActionButton* action = nullptr;
  };
  const Parts& partsAt(GameObject& o, size_t slot);
  // What places a node besides the tree, the active states and the screen: its rect's
  // fields, its transform's offset and scale, its group, slider and canvas settings.
  using NodeInputs = std::array<float, 21>;
  NodeInputs inputsOf(size_t node) const;
  // Whether the last layout still stands: same screen, no object or component switched on
  // or off, no change of the scenes' objects or of the hierarchy, every node's inputs alike.
  bool layoutCurrent(Vec2 screen) const;
  void noteShown(Button& b);
  struct Stamp {
    Vec2 screen{-1};
    Rect safe, clear;
    uint64_t live = 0, hierarchy = 0, activeStructure = 0, persistentStructure = 0;
    const void* active = nullptr;
    bool operator==(const Stamp&) const = default;
  };
  Stamp stampNow(Vec2 screen) const;
  void layoutNode(GameObject& o, const Rect& parent, Vec2 scale, float alpha, bool inter, bool blocks, Canvas* canvas);
  PointerHandler* liveHandler(GameObject* o) const;
  const UiNode* nodeOf(const GameObject* o) const;

  void keyboardFocus(const InputFrame& in);

  std::vector<UiNode> nodes_;
  std::vector<Parts> parts_, lastParts_;  // by node, this layout's and the last one's
  std::vector<NodeInputs> inputs_;        // by node, as the last layout found them
  Stamp stamp_;                           // of the last layout
  std::vector<Capture> captures_;
  bool pointerTaken_ = false;
  bool mouseHeld_ = false;
  uint64_t tick_ = 0;          // UI frames since the last reset
  Vec2 screen_{0, 0};          // the screen of the layout under way
  const GameObject* focused_ = nullptr;
  const GameObject* hovered_ = nullptr;
};

}  // namespace zk
