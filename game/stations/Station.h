// Station: what every cooking station stands on. A station is one component on the shared
// "TaskManager" object with references to its corner of the kitchen; the level controllers
// call its operations when the awaited object is acted on, and the tray component's
// delivery calls its reset. It keeps no step of its own: progress shows only in which of
// its objects are active, highlighted, carried, moved or scaled.
//
// The station terms live here so that no station writes them again: await, mark taken,
// say, charge, clear the action flag, carry and floor layers, take into hand, reset pose,
// and tweens onto anchors that a routine can wait for, so that an operation reads top to
// bottom:
//
//   Routine Bakery::flourToMachine() {
//     jumpTo(flour, flourPointOnMachine, 0.5f, 1, 0.7f);
//     co_await rotateTo(flour, flourPointOnMachine, 0.7f);   // when the rotation completes
//     show(flourvfx, true);
//   }
//
// A null object or anchor (a scene still being built) is skipped with a debug line; a wait
// on it goes on at once.
// Depends on: engine/core, engine/time; game/core (highlight, detection, audio, poses);
// game/restaurant (the scene controller, the tray component).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"

namespace zk {

class GameObject;
class Transform;
class AudioManager;
class Resturent_Level_manager;
class TrayForDiffFood;

class Station : public Component {
 public:
  // Found when the station starts; a missing one is logged by name.
  Resturent_Level_manager* levelManager = nullptr;  // on "ResturentGameManager"
  TrayForDiffFood* tray = nullptr;                  // on "FoodTrayManager"

  void start() override;

  // Puts an object back where its ObjectPos found it when the scene started (world
  // position and rotation; scale, parent and activation stay as they are).
  static void ResetPos(GameObject* myObj);

  // One item of a stacking family (the burger's toppings, the sandwich's fillings): its
  // collider goes off, its plate is marked taken, it is charged;
  // `moved` (the item, or the piece a stock gives for it) jumps onto the anchor (power 0.1,
  // one jump) and turns to it over `seconds`; when the turn completes the next item is
  // offered (its collider on, its plate blinking; with no next plate it is awaited without
  // bobbing) and the text is said. Clears the action flag.
  struct Layer {
    GameObject* item;
    GameObject* plate;
    const char* label;
    int cents;
    GameObject* moved;
    Transform* anchor;
    GameObject* nextItem;
    GameObject* nextPlate;
    const char* text;
  };
  // The same family as a table of a station's fields.
  template <class S>
  struct LayerRow {
    GameObject* S::*item;
    GameObject* S::*plate;
    const char* label;
    int cents;
    Transform* S::*anchor;
    GameObject* S::*nextItem;
    GameObject* S::*nextPlate;  // null: the next item is awaited without bobbing
    const char* text;
  };

 protected:
  // --- highlight ---
  // Await X: findable, blinking, own colour off, bobbing.
  void await(GameObject* x) const;
  void awaitWithoutBobbing(GameObject* x) const;
  // Mark X taken: no longer findable, its own colour back.
  void markTaken(GameObject* x) const;
  void interaction(GameObject* x, bool collider, bool blinking, bool colorReset, bool bobbing) const;

  // --- the controller ---
  void say(const std::string& text) const;           // the instruction line, exactly as given
  void charge(const std::string& label, int cents) const;  // shown and deducted by the shop
  static void clearAction();                          // the press is used up
  static AudioManager& audio();
  // Zoya away (player, joystick, instruction and pause hidden) and back; the clock on screen.
  void playerOff() const;
  void playerOn() const;
  void clock(bool on) const;

  // --- objects ---
  static void show(GameObject* x, bool on);
  static void setCollider(GameObject* x, bool on);
  static void setBlinking(GameObject* x, bool on);
  static void setBobbing(GameObject* x, bool on);
  static void setAnimator(GameObject* x, bool on);
  static void setColorReset(GameObject* x, bool on);
  static void setRenderer(GameObject* x, bool on);  // the object's own mesh
  // Carry layer: X and everything below it drawn on the hand layer; floor layer: back to
  // the default layer.
  static void carryLayer(GameObject* x);
  static void floorLayer(GameObject* x);
  // Makes X a child of the anchor where it stands now.
  static void parentTo(GameObject* x, Transform* anchor);
  // Makes X a root object where it stands now.
  static void makeRoot(GameObject* x);
  static void resetPose(GameObject* x) { ResetPos(x); }
  // A stock list (element 0 is used next): its first element, or null when it is empty;
  // takeFirst hides element 0 and removes it from the list (an empty list stays as it is).
  static GameObject* firstOf(const std::vector<GameObject*>& stock);
  static void takeFirst(std::vector<GameObject*>& stock);

  // --- tweens onto anchors (world position, world rotation, local scale read now) ---
  static TweenWait moveTo(GameObject* x, Transform* anchor, float seconds);
  static TweenWait rotateTo(GameObject* x, Transform* anchor, float seconds);
  static TweenWait jumpTo(GameObject* x, Transform* anchor, float power, int count, float seconds);
  static TweenWait scaleToAnchor(GameObject* x, Transform* anchor, Vec3 offset, float seconds);
  static TweenWait scaleTo(GameObject* x, Vec3 localScale, float seconds);
  static TweenWait localMoveTo(GameObject* x, Vec3 localPosition, float seconds);
  static TweenWait localRotateTo(GameObject* x, Vec3 localEuler, float seconds);
  static TweenWait rotateToEuler(GameObject* x, Vec3 worldEuler, float seconds);
  // Take X into hand at the anchor: carry layer, rotate and scale (anchor scale + offset)
  // and a jump of power 0.2 over `seconds`; when the jump lands X snaps onto the anchor and
  // becomes its child. X is marked taken at once. The wait ends after the snap.
  TweenWait takeIntoHand(GameObject* x, Transform* anchor, Vec3 scaleOffset, float seconds) const;
  // Lift X into hand at the anchor: carry layer, scale (anchor scale + offset), a jump of
  // power 0.1 and a rotation over `seconds`; when the rotation completes X snaps onto the
  // anchor and becomes its child. The wait ends after the snap. Marks nothing taken.
  static TweenWait liftIntoHand(GameObject* x, Transform* anchor, Vec3 scaleOffset, float seconds);
  // A move and a rotation onto the anchor over the same time; the wait is the rotation's.
  static TweenWait moveAndRotateTo(GameObject* x, Transform* anchor, float seconds);
  // X onto the anchor's position (its rotation kept) and the anchor's child.
  static void snapInto(GameObject* x, Transform* anchor);
  // Fill X into anchor A: X becomes A's child, then grows to scale 1 and slides to A's origin
  // over `seconds`.
  static void fillInto(GameObject* x, Transform* anchor, float seconds);

  // --- pour and put back: a bottle, jug or bag flies over the pot, pours, and goes home ---
  // The item jumps to `at` (power, one jump, `jumpSeconds`) and turns to it over
  // `turnSeconds`; when the turn completes the stream shows and `cue` (if any) plays. The wait
  // is the turn.
  TweenWait pourOver(GameObject* item, Transform* at, float power, float jumpSeconds, float turnSeconds,
                GameObject* stream, void (AudioManager::*cue)() = nullptr);
  // After the stay: the stream off, the item jumps home and turns there; the wait is the turn.
  static TweenWait pourDone(GameObject* item, GameObject* stream, Transform* home, float power, float jumpSeconds,
                            float turnSeconds);

  // The whole pour: over the pot now (as pourOver), the stay counted from now, then home (as
  // pourDone), then `then` (the next line and the next thing awaited).
  struct Pour {
    GameObject* item;
    Transform* at;
    float power, jumpSeconds, turnSeconds;
    GameObject* stream;
    void (AudioManager::*cue)();
    float stay;
    Transform* home;
    float homePower, homeJumpSeconds, homeTurnSeconds;
  };
  Routine pourAndPutBack(Pour p, std::function<void()> then);

  // --- stacking families (see Layer) ---
  void putLayer(const Layer& layer, float seconds);
  template <class S>
  void putLayer(const LayerRow<S>& r, GameObject* moved, float seconds) {
    S& s = static_cast<S&>(*this);
    putLayer({s.*r.item, s.*r.plate, r.label, r.cents, moved, s.*r.anchor, s.*r.nextItem,
              r.nextPlate ? s.*r.nextPlate : nullptr, r.text},
             seconds);
  }

  // --- routines: started now, never cancelled; a second call runs a second one ---
  void run(Routine r) { startRoutine(std::move(r)); }
  // An ingredient poured at a machine: it jumps onto the pour anchor (one jump of `power`)
  // with a rotate tween of the same length; when the rotation completes the pouring effect
  // shows and the cue plays.
  Routine jumpAndPour(GameObject* item, Transform* anchor, GameObject* vfx, void (AudioManager::*cue)(), float power,
                      float seconds);
  // Shows X when the wait ends (a tween's completion), without holding up the caller.
  static Routine showWhen(TweenWait done, GameObject* x);
  // A dish's tray into the hands for the window: on a straight path (carry layer; scale to
  // the hand anchor's plus `scaleOffset`, rotation and move over `seconds`); when the move
  // completes it snaps onto the anchor's position as its child, the text is said and the
  // tray component's delivery point comes on. Marks nothing taken.
  Routine trayToWindow(GameObject* dishTray, Transform* hand, Vec3 scaleOffset, float seconds, std::string text);

  // Logs (debug) that an operation met an argument none of its branches takes.
  void unknownArgument(const char* operation, const std::string& arg) const;

 private:
  Routine layerOnto(Layer layer, float seconds);
  Routine streamWhen(TweenWait turned, GameObject* stream, void (AudioManager::*cue)());
};

}  // namespace zk
