/*
 * Gives cooking stations a shared set of steps for highlighting, charging, prompting and flying
 * objects between anchors. Plain helpers act at once, tween helpers start a motion and return a
 * wait, and coroutines such as layerOnto and trayToWindow chain those waits so that prompts and
 * effects follow the motion. start() must run first to fill levelManager and tray, which later
 * calls test before use. putLayer returns while its piece is still in flight.
 */
#include "game/stations/Station.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/Highlight.h"
#include "game/core/Moves.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/ObjectPos.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

namespace {

// True means the caller must stop before using either pointer; `what` is the caller's name for the
// log. With both null the line reports the object, since x is tested first.
bool missing(GameObject* x, Transform* anchor, const char* what) {
  if (x && anchor) return false;
  spdlog::debug("station: {} skipped: no {}", what, x ? "anchor" : "object");
  return true;
}

}  // namespace

void Station::start() {
  // Inactive objects are searched too, so a manager that is switched off at this moment is still
  // found. A failed lookup leaves the pointer null: highlighting then falls back to Highlight,
  // while text, charges and the clock are dropped.
  if (GameObject* o = scene().findIncludingInactive("ResturentGameManager"))
    levelManager = o->getComponent<Resturent_Level_manager>();
  if (GameObject* o = scene().findIncludingInactive("FoodTrayManager")) tray = o->getComponent<TrayForDiffFood>();
  if (!levelManager) spdlog::error("{}: no Resturent_Level_manager on \"ResturentGameManager\"", gameObject().name);
  if (!tray) spdlog::error("{}: no TrayForDiffFood on \"FoodTrayManager\"", gameObject().name);
}

void Station::ResetPos(GameObject* myObj) {
  if (!myObj) return;
  if (auto* p = myObj->getComponent<ObjectPos>()) {
    myObj->transform().setPosition(p->Temppos);
    myObj->transform().setEulerAngles(p->tempRot);
  } else {
    spdlog::debug("station: ResetPos on '{}' without an ObjectPos", myObj->name);
  }
}

// The flags are collider, blinking, colorReset and bobbing. In these three calls blinking and
// colorReset are opposites: an object either blinks or gets its own colour back.
void Station::await(GameObject* x) const { interaction(x, true, true, false, true); }
void Station::awaitWithoutBobbing(GameObject* x) const { interaction(x, true, true, false, false); }
void Station::markTaken(GameObject* x) const { interaction(x, false, false, true, false); }

void Station::interaction(GameObject* x, bool collider, bool blinking, bool colorReset, bool bobbing) const {
  if (levelManager)
    levelManager->objectInteraction(x, collider, blinking, colorReset, bobbing);
  else
    Highlight::objectInteraction(x, collider, blinking, colorReset, bobbing);
}

void Station::say(const std::string& text) const {
  if (levelManager && levelManager->diretionText) levelManager->diretionText->text = text;
}

void Station::charge(const std::string& label, int cents) const {
  if (levelManager) levelManager->MoneyForObject(label, cents);
}

// The flag is static on the player controller, so stations share one press rather than holding one
// each.
void Station::clearAction() { RigidbodyFirstPersonController::isActionStart = false; }

AudioManager& Station::audio() { return AudioManager::instance(); }

void Station::show(GameObject* x, bool on) { moves::show(x, on); }
void Station::setCollider(GameObject* x, bool on) { moves::setCollider(x, on); }
void Station::setBlinking(GameObject* x, bool on) { moves::setBlinking(x, on); }
void Station::setBobbing(GameObject* x, bool on) { moves::setBobbing(x, on); }
void Station::setAnimator(GameObject* x, bool on) { moves::setAnimator(x, on); }
void Station::setColorReset(GameObject* x, bool on) {
  if (x)
    if (auto* r = x->getComponent<ObjectColorReset>()) r->setEnabled(on);
}
void Station::setRenderer(GameObject* x, bool on) {
  if (x)
    if (auto* r = x->getComponent<MeshRenderer>()) r->setEnabled(on);
}
void Station::carryLayer(GameObject* x) { moves::setLayerTree(x, layers::kHand); }
void Station::floorLayer(GameObject* x) { moves::setLayerTree(x, 0); }

void Station::playerOff() const {
  if (levelManager) levelManager->PlayerOff();
}

void Station::playerOn() const {
  if (levelManager) levelManager->PlayerOn();
}

void Station::clock(bool on) const {
  if (levelManager) levelManager->ClockAnim(on);
}

GameObject* Station::firstOf(const std::vector<GameObject*>& stock) { return stock.empty() ? nullptr : stock.front(); }

// The front is hidden before the erase, because afterwards front() is the next piece. From {A, B,
// C}, A is hidden and {B, C} remains. Call firstOf beforehand if the piece itself is needed.
void Station::takeFirst(std::vector<GameObject*>& stock) {
  if (stock.empty()) return;
  show(stock.front(), false);
  stock.erase(stock.begin());
}

void Station::parentTo(GameObject* x, Transform* anchor) {
  if (!missing(x, anchor, "parentTo")) moves::attach(x, anchor);
}

void Station::makeRoot(GameObject* x) {
  if (x) x->transform().setParent(nullptr, true);
}

// The target is read once, at the call, so an anchor that moves during the tween is not followed.
TweenWait Station::moveTo(GameObject* x, Transform* anchor, float seconds) {
  if (missing(x, anchor, "moveTo")) return {};
  return TweenWait(tweens().move(x->transform(), anchor->position(), seconds));
}

TweenWait Station::rotateTo(GameObject* x, Transform* anchor, float seconds) {
  if (missing(x, anchor, "rotateTo")) return {};
  return TweenWait(tweens().rotate(x->transform(), anchor->eulerAngles(), seconds));
}

TweenWait Station::jumpTo(GameObject* x, Transform* anchor, float power, int count, float seconds) {
  if (missing(x, anchor, "jumpTo")) return {};
  return TweenWait(tweens().jump(x->transform(), anchor->position(), power, count, seconds));
}

// The offset is added per axis, not multiplied: an anchor scale of (2, 2, 2) with offset (0.5,
// 0.5, 0.5) gives (2.5, 2.5, 2.5).
TweenWait Station::scaleToAnchor(GameObject* x, Transform* anchor, Vec3 offset, float seconds) {
  if (missing(x, anchor, "scaleToAnchor")) return {};
  return TweenWait(tweens().scale(x->transform(), anchor->localScale() + offset, seconds));
}

TweenWait Station::scaleTo(GameObject* x, Vec3 localScale, float seconds) {
  if (!x) return {};
  return TweenWait(tweens().scale(x->transform(), localScale, seconds));
}

TweenWait Station::localMoveTo(GameObject* x, Vec3 localPosition, float seconds) {
  if (!x) return {};
  return TweenWait(tweens().localMove(x->transform(), localPosition, seconds));
}

TweenWait Station::localRotateTo(GameObject* x, Vec3 localEuler, float seconds) {
  if (!x) return {};
  return TweenWait(tweens().localRotate(x->transform(), localEuler, seconds));
}

TweenWait Station::rotateToEuler(GameObject* x, Vec3 worldEuler, float seconds) {
  if (!x) return {};
  return TweenWait(tweens().rotate(x->transform(), worldEuler, seconds));
}

TweenWait Station::takeIntoHand(GameObject* x, Transform* anchor, Vec3 scaleOffset, float seconds) const {
  if (missing(x, anchor, "takeIntoHand")) return {};
  // The check above comes first so that a skipped pick-up leaves x findable. Marking before the
  // flight turns the collider off while x is still on its way.
  markTaken(x);
  return moves::takeIntoHand(x, anchor,
                             {.scaleAdd = scaleOffset, .scaleSeconds = seconds, .rotateSeconds = seconds,
                              .moveSeconds = seconds, .jumpPower = 0.2f, .land = moves::Carry::Land::SnapPosition});
}

TweenWait Station::liftIntoHand(GameObject* x, Transform* anchor, Vec3 scaleOffset, float seconds) {
  if (missing(x, anchor, "liftIntoHand")) return {};
  // The jump and the rotation end together; the thing lands on the anchor then.
  return moves::takeIntoHand(x, anchor,
                             {.scaleAdd = scaleOffset, .scaleSeconds = seconds, .rotateSeconds = seconds,
                              .moveSeconds = seconds, .jumpPower = 0.1f, .land = moves::Carry::Land::SnapPosition});
}

TweenWait Station::moveAndRotateTo(GameObject* x, Transform* anchor, float seconds) {
  if (missing(x, anchor, "moveAndRotateTo")) return {};
  return moves::pourAt(x, anchor, seconds, seconds);
}

void Station::snapInto(GameObject* x, Transform* anchor) {
  if (missing(x, anchor, "snapInto")) return;
  x->transform().setPosition(anchor->position());
  moves::attach(x, anchor);
}

void Station::fillInto(GameObject* x, Transform* anchor, float seconds) {
  if (missing(x, anchor, "fillInto")) return;
  // Attach first: the tweens below are local, so scale 1 and position 0 refer to the anchor only
  // once x is its child.
  moves::attach(x, anchor);
  scaleTo(x, Vec3(1), seconds);
  localMoveTo(x, Vec3(0), seconds);
}

TweenWait Station::pourOver(GameObject* item, Transform* at, float power, float jumpSeconds, float turnSeconds,
                       GameObject* stream, void (AudioManager::*cue)()) {
  // Jump and turn run side by side and only the turn is waited on, so a jumpSeconds longer than
  // turnSeconds starts the stream before the landing. With a null item the wait is empty and the
  // stream shows at once.
  jumpTo(item, at, power, 1, jumpSeconds);
  TweenWait turned = rotateTo(item, at, turnSeconds);
  run(streamWhen(turned, stream, cue));
  return turned;
}

Routine Station::streamWhen(TweenWait turned, GameObject* stream, void (AudioManager::*cue)()) {
  co_await turned;
  if (cue) (audio().*cue)();
  show(stream, true);
}

Routine Station::pourAndPutBack(Pour p, std::function<void()> then) {
  pourOver(p.item, p.at, p.power, p.jumpSeconds, p.turnSeconds, p.stream, p.cue);
  // The stay includes the flight: with turnSeconds 0.7 and stay 5, the stream runs for about 4.3
  // seconds. Keep stay above turnSeconds, or pourDone hides the stream before streamWhen has shown
  // it.
  co_await wait(p.stay);
  co_await pourDone(p.item, p.stream, p.home, p.homePower, p.homeJumpSeconds, p.homeTurnSeconds);
  if (then) then();
}

Routine Station::showWhen(TweenWait done, GameObject* x) {
  co_await done;
  show(x, true);
}

Routine Station::trayToWindow(GameObject* dishTray, Transform* hand, Vec3 scaleOffset, float seconds,
                              std::string text) {
  // Without a tray object or hand anchor only the carry is skipped; the text and the delivery
  // point still follow.
  if (!missing(dishTray, hand, "trayToWindow"))
    co_await moves::takeIntoHand(dishTray, hand,
                                 {.scaleAdd = scaleOffset, .scaleSeconds = seconds, .rotateSeconds = seconds,
                                  .moveSeconds = seconds, .jumpPower = 0, .land = moves::Carry::Land::SnapPosition});
  say(text);
  if (tray) show(tray->DeliverPoint, true);
}

TweenWait Station::pourDone(GameObject* item, GameObject* stream, Transform* home, float power, float jumpSeconds,
                            float turnSeconds) {
  show(stream, false);
  jumpTo(item, home, power, 1, jumpSeconds);
  return rotateTo(item, home, turnSeconds);
}

void Station::putLayer(const Layer& layer, float seconds) {
  // Off before the flight starts, so the same item is not offered again while its piece travels.
  setCollider(layer.item, false);
  markTaken(layer.plate);
  charge(layer.label, layer.cents);
  run(layerOnto(layer, seconds));
  clearAction();
}

// The layer is copied because putLayer's reference may be to a temporary that is gone when the
// coroutine resumes. Its text is copied only as a pointer, so the characters must outlive the
// turn, as string literals do.
Routine Station::layerOnto(Layer layer, float seconds) {
  jumpTo(layer.moved, layer.anchor, 0.1f, 1, seconds);
  co_await rotateTo(layer.moved, layer.anchor, seconds);
  if (layer.nextPlate) {
    setCollider(layer.nextItem, true);
    interaction(layer.nextPlate, false, true, false, false);
  } else {
    awaitWithoutBobbing(layer.nextItem);
  }
  say(layer.text);
}

// Both tweens last `seconds`, so waiting on the turn also covers the jump. cue must not be null,
// since it is called untested, unlike in streamWhen. Hiding vfx again is left to the caller.
Routine Station::jumpAndPour(GameObject* item, Transform* anchor, GameObject* vfx, void (AudioManager::*cue)(),
                             float power, float seconds) {
  jumpTo(item, anchor, power, 1, seconds);
  co_await rotateTo(item, anchor, seconds);
  show(vfx, true);
  (audio().*cue)();
}

void Station::unknownArgument(const char* operation, const std::string& arg) const {
  spdlog::debug("{}: {}(\"{}\"): no branch takes this argument", gameObject().name, operation, arg);
}

}  // namespace zk
