/*
 * Runs the kitchen chores: washing and putting away plates, sorting three fruits, bagging dirt and
 * washing hands. A tapped object's name arrives in a static string of DetectObject; placeTapped
 * sends the matching object to its slot and removes both from their lists, and once the slots run
 * out a Routine closes that part of the chore. The plates, the strawberry box and the dirt end
 * with dirty hands and an armed Handwash, which leads to WashHandTask. The lists are used up and
 * not refilled here, while the washed plates and sorted fruits are saved and start shows their
 * results again.
 */
#include "game/stations/cleaning_organising.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/AudioManager.h"
#include "game/core/DetectObject.h"
#include "game/core/SaveKeys.h"

namespace zk {

namespace {

std::string lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char may hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

using C = cleaning_organising;

}  // namespace

void cleaning_organising::start() {
  Station::start();
  // What earlier sessions finished stays in the kitchen.
  const std::pair<std::string_view, GameObject*> kept[] = {{savekey::kMainDishwasher, mainDIswasher},
                                                          {savekey::kFinalApples, FinalsApples},
                                                          {savekey::kFinalOrange, FinalOrange},
                                                          {savekey::kFinalStrawberry, finalstrawbery}};
  // Only the presence of a key counts; the value saved under it is not read.
  for (const auto& [key, shown] : kept)
    if (SaveStore::Exists(key)) show(shown, true);
  // A chore ends when its slot list is empty: a scene whose lists differ in length would
  // keep Zoya in the close-up for good (more slots) or leave objects behind (fewer), so
  // both lists are cut to the shorter one, and the scene's fault is logged.
  pairUp("PlateList", PlateList, "plateInsidePosList", plateInsidePosList);
  pairUp("PlateList2", PlateList2, "PlatePos", PlatePos);
  pairUp("AppleList", AppleList, "OranngeApplePosList", OranngeApplePosList);
  pairUp("OrangeList", OrangeList, "OranngeApplePosList2", OranngeApplePosList2);
  pairUp("StrawberyList", StrawberyList, "StrawberyPosList", StrawberyPosList);
  pairUp("DirtList", DirtList, "DirtPos", DirtPos);
}

// Cuts the surplus from the end of the longer list, so the remaining pairs keep their indices.
// With five plates and four slots, the fifth plate leaves the list and is not placed. Since n is
// the smaller size, resize never adds null entries.
void cleaning_organising::pairUp(const char* objectsName, std::vector<GameObject*>& objects, const char* slotsName,
                                 std::vector<Transform*>& slots) const {
  if (objects.size() == slots.size()) return;
  spdlog::error("{}: {} has {} objects but {} has {} slots; the chore uses the first {} of each", gameObject().name,
                objectsName, objects.size(), slotsName, slots.size(), std::min(objects.size(), slots.size()));
  const size_t n = std::min(objects.size(), slots.size());
  objects.resize(n);
  slots.resize(n);
}

// --- the tap placement shared by the four chores ---

bool cleaning_organising::placeTapped(std::vector<GameObject*>& objects, std::vector<Transform*>& slots,
                                      const std::string& tapped, const Placement& how) {
  // The slot list's length is read again before each step (start makes both lists the
  // same length; the object list's is checked too, so nothing is read past its end).
  for (size_t i = 0; i < slots.size() && i < objects.size(); ++i) {
    GameObject* o = objects[i];
    // The tapped name must already be in lower case, because only the object's name is folded: an
    // object called "Plate1" matches "plate1" but not "Plate1". Null entries are passed over.
    if (!o || tapped != lower(o->name)) continue;
    Transform* slot = slots[i];
    // The slot becomes the parent before the tweens start, and these run on after the return. That
    // is why the Routines that close a chore begin with a wait.
    parentTo(o, slot);
    jumpTo(o, slot, how.power, 1, how.seconds);
    // With localZero the object, already a child of the slot, turns to zero in the slot's own
    // axes; otherwise the slot is handed to rotateTo as the target.
    if (how.localZero)
      localRotateTo(o, {0, 0, 0}, how.rotateSeconds);
    else
      rotateTo(o, slot, how.rotateSeconds);
    // Both lists lose the same index, which keeps objects and slots paired. If the second of three
    // plates is tapped, it takes the second slot, and the third plate and third slot then both sit
    // at index 1.
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // True means that no slot is left, which is also the answer for lists that were empty from the
  // start. A tap that matches nothing gives false while slots remain.
  return slots.empty();
}

// --- plates ---

// A chore's taps count from its start: a name left from before (the statics outlive the
// scene) would otherwise place an object nobody tapped.
void cleaning_organising::cleantaskStart() {
  DetectObject::plateName.clear();
  show(CleanPlatePoint, true);
}

// Swaps the kitchen's dishwasher for the one used in the chore and takes control from the player.
// Control returns only in plateOrganiseCompleteTime, so it stays off through both the washing and
// the putting away.
void cleaning_organising::clean_plateTask() {
  show(mainDIswasher, false);
  show(FakedishWasher, true);
  playerOff();
  show(PlateCleaningTask, true);
  TweenWait door = localRotateTo(washingMachineDoor, {77, -0.2f, -0.3f}, 0.6f);
  // The rack slides out only after the door's 0.6 s turn. clean_plateStrat is then called once
  // from here, so a plate named while the door was still opening is placed now.
  door.then([this] {
    show(CleanPlatePoint, false);
    localMoveTo(Platestand, {0, 0.35f, 0.45f}, 1.0f);
    clean_plateStrat();
  });
}

void cleaning_organising::clean_plateStrat() {
  if (placeTapped(PlateList, plateInsidePosList, DetectObject::plateName, {0.7f, 1.0f, 0.25f, false}))
    run(plateJumpCompleteTime());
}

// Takes 13.5 s in all: 1.5 s for the last plate to settle, 7.5 s for closing and washing, 4.5 s
// for opening and the shine. The machine's movements run as Routines of their own inside these
// waits, so making them longer does not lengthen the total.
Routine cleaning_organising::plateJumpCompleteTime() {
  co_await wait(1.5f);
  run(dishwasherCloses());
  co_await wait(7.5f);  // counted from the start of the rack's move
  show(BubbleVfx, false);
  show(ShineVfx, true);
  run(dishwasherOpens());
  co_await wait(4.5f);
  show(ShineVfx, false);
  show(PlateCleaningTask, false);
  // Both halves of the chore read plateName, so the last plate washed must not count as a tap on
  // the second set. If OrganisePlateTask is already active, the name may be a real tap for it and
  // is kept.
  if (!OrganisePlateTask || !OrganisePlateTask->activeSelf()) DetectObject::plateName.clear();
  show(OrganisePlateTask, true);
  show(mainDIswasher, true);
  // The washing counts as finished from here on; putting the plates away has no save of its own.
  SaveStore::Save(savekey::kMainDishwasher, true);
  show(FakedishWasher, false);
}

// The rack is in after 0.6 s and the door shut 1 s later, so the bubbles start at about 1.6 s and
// last some 5.9 s of the caller's 7.5 s. Awaiting the rack keeps the door from closing on it, and
// the dirty plates are exchanged for clean ones once the door is shut.
Routine cleaning_organising::dishwasherCloses() {
  co_await localMoveTo(Platestand, {0, 0.35f, -0.3f}, 0.6f);
  co_await localRotateTo(washingMachineDoor, {-5.17f, 0.38f, -0.9f}, 1.0f);
  show(BubbleVfx, true);
  show(DirtyPlates, false);
  show(cleanPlate, true);
  audio().DishWasher();
}

Routine cleaning_organising::dishwasherOpens() {
  co_await localRotateTo(washingMachineDoor, {56, 0, 0}, 0.6f);
  localMoveTo(Platestand, {0, 0.35f, 0.14f}, 1.0f);
}

void cleaning_organising::Organise_plateStrat() {
  if (placeTapped(PlateList2, PlatePos, DetectObject::plateName, {0.25f, 1.0f, 0.9f, true})) {
    run(plateOrganiseCompleteTime());
    show(shineVFx2, true);
  }
}

Routine cleaning_organising::plateOrganiseCompleteTime() {
  co_await wait(3.5f);
  show(shineVFx2, false);
  say("Now wash your hand");
  show(OrganisePlateTask, false);
  playerOn();
  DirtOnhand();
  handdwashColiderOn();
}

// --- fruits ---

const cleaning_organising::Fruit* cleaning_organising::fruit(const std::string& name) {
  // The rows hold pointers to members and not to objects, so one static table serves any instance,
  // and a row stays valid across a Routine's waits. A new fruit must fill the fields in the order
  // Fruit declares them. Names are matched exactly, and an unknown one gives null.
  static const Fruit kFruits[] = {
      {"Apple", &C::AppleList, &C::OranngeApplePosList, &C::apples, &C::AppleOrganizerBox, &C::ApllePos,
       &C::AppleOnBox, &C::AppleBox, &C::AplleBoxPos, &C::FinalsApples, savekey::kFinalApples.data()},
      {"Orange", &C::OrangeList, &C::OranngeApplePosList2, &C::oranges, &C::OrangesOrganizerBox, &C::OrangePos,
       &C::orangesOnBox, &C::OrangeBox, &C::OrangeBoxPos, &C::FinalOrange, savekey::kFinalOrange.data()},
      {"Strawberry", &C::StrawberyList, &C::StrawberyPosList, &C::strawbery, &C::StrawberyOrganiserBox,
       &C::strawberyPos, &C::StrawberyOnBox, &C::strawberyBox, &C::strawberyboxpos, &C::finalstrawbery,
       savekey::kFinalStrawberry.data()},
  };
  for (const Fruit& f : kFruits)
    if (name == f.name) return &f;
  return nullptr;
}

void cleaning_organising::organisingTaskStart(std::string fruitsName) {
  const Fruit* f = fruit(fruitsName);
  if (!f) {
    unknownArgument("organisingTaskStart", fruitsName);
    return;
  }
  DetectObject::FruitsName.clear();
  if (fruitsName == "Apple") {
    show(fruitsOrganisnigPoint, true);
    say("Go and organize some apples");
  } else if (fruitsName == "Orange") {
    show(fruitsOrganisnigPoint2, true);
    say("Go and organize some Oranges");
  } else {
    show(fruitsOrganisnigPoint, true);
    say("Go and organize some strawberries");
  }
  // The -> binds tighter than ->*, so the member pointer is read from the row first and then
  // applied to this component.
  show(this->*f->box, true);
  show(this->*f->group, true);
}

// Strawberries are sorted on the apple point, so the levels pass "Apple" here for them.
void cleaning_organising::CameraOn(std::string fruits) {
  if (fruits == "Apple")
    show(fruitsOrganisnigPoint, false);
  else if (fruits == "Orange")
    show(fruitsOrganisnigPoint2, false);
  // Reached for any argument: a name other than the two above leaves both points as they are but
  // still opens the close-up.
  show(fruitsVegCamera, true);
  playerOff();
}

// Serves all three fruits. The argument picks the lists, while the object to place comes from
// DetectObject::FruitsName.
void cleaning_organising::OrganiseApples(std::string fruits) {
  const Fruit* f = fruit(fruits);
  if (!f) {
    unknownArgument("OrganiseApples", fruits);
    return;
  }
  if (placeTapped(this->*f->list, this->*f->slots, DetectObject::FruitsName, {0.25f, 1.0f, 0.25f, false}))
    run(OragniseFruitsTime(fruits));
}

Routine cleaning_organising::OragniseFruitsTime(std::string fruits) {
  co_await wait(1.5f);
  // The Routine carries only the name, so the row is looked up again. OrganiseApples has already
  // reported an unknown name, hence the silent end.
  const Fruit* f = fruit(fruits);
  if (!f) co_return;
  show(fruitsVegCamera, false);
  playerOn();
  show(this->*f->markers, false);
  show(this->*f->onBox, true);
  GameObject* box = this->*f->box;
  setCollider(box, true);
  setBobbing(box, true);
  say("Take the box");
}

void cleaning_organising::TakeBoxOnhand(std::string Fruitsname) {
  const Fruit* f = fruit(Fruitsname);
  if (f)
    run(boxToHand(this->*f->box, this->*f->spot));
  else
    unknownArgument("TakeBoxOnhand", Fruitsname);
  // Runs for an unknown name too, so the current action is cleared either way.
  clearAction();
}

// The box stops being a target before it is lifted, and the counter spot becomes one only when the
// lift is over, so the box is not set down halfway.
Routine cleaning_organising::boxToHand(GameObject* box, GameObject* spot) {
  setCollider(box, false);
  setBobbing(box, false);
  co_await liftIntoHand(box, boXPosOnhand, {0.1f, 0.1f, 0.1f}, 0.2f);
  say("Place it on the fruits counter");
  setCollider(spot, true);
  setBlinking(spot, true);
}

void cleaning_organising::PlaceicecreamOnBowl(std::string Fruitsname) {
  clearAction();
  if (!fruit(Fruitsname)) {
    unknownArgument("PlaceicecreamOnBowl", Fruitsname);
    return;
  }
  run(boxToCounter(Fruitsname));
}

Routine cleaning_organising::boxToCounter(std::string fruits) {
  // Dereferenced without a test because PlaceicecreamOnBowl has already turned unknown names away;
  // another caller would have to do the same.
  const Fruit& f = *fruit(fruits);
  GameObject* box = this->*f.box;
  Transform* anchor = this->*f.counterAnchor;
  // Detached first, so that the box does not follow the hand while it jumps.
  makeRoot(box);
  floorLayer(box);
  interaction(this->*f.spot, false, false, true, false);
  // The test is needed here because the scale is read through the anchor. Scaling and turning take
  // 0.8 s and so finish within the 1 s jump that is awaited.
  if (anchor) scaleTo(box, anchor->localScale(), 0.8f);
  rotateTo(box, anchor, 0.8f);
  co_await jumpTo(box, anchor, 0.2f, 1, 1.0f);
  show(box, false);
  show(this->*f.display, true);
  // Written only once the box has landed and its display is shown, which is the object start
  // brings back in later sessions.
  SaveStore::Save(f.saveKey, true);
  if (fruits == "Strawberry") {  // the last box of the chore
    say("Now wash your hand");
    DirtOnhand();
    handdwashColiderOn();
  }
}

// --- dirt ---

void cleaning_organising::DirtCollectionPoint() {
  DetectObject::Name.clear();
  show(DirtTaskPoint, true);
  say("Clean some dirt from the kitchen");
}

void cleaning_organising::DirtTaskStart() {
  playerOff();
  show(DirtTaskPoint, false);
  show(DirtTask, true);
}

void cleaning_organising::coolectDirt() {
  if (placeTapped(DirtList, DirtPos, DetectObject::Name, {1.5f, 0.7f, 0.25f, false})) run(DirtJumpCompleteTime());
}

// The 1 s wait lets the last piece settle before the close-up goes. Control, taken away in
// DirtTaskStart, returns here because the player has to walk with the bag.
Routine cleaning_organising::DirtJumpCompleteTime() {
  co_await wait(1.0f);
  show(DirtTask, false);
  playerOn();
  show(Poly, true);
  say("Take the dirt poly");
}

void cleaning_organising::TakePoly() { run(polyToHand()); }

Routine cleaning_organising::polyToHand() {
  if (Poly) Poly->layer = layers::kHand;  // the bag only: its children keep their layers
  setCollider(Poly, false);
  setBobbing(Poly, false);
  // Scaling, jump and turn all last 0.4 s, so awaiting the turn alone covers the three.
  scaleToAnchor(Poly, PolyONhandPos, {0.1f, 0.1f, 0.1f}, 0.4f);
  jumpTo(Poly, PolyONhandPos, 0.1f, 1, 0.4f);
  co_await rotateTo(Poly, PolyONhandPos, 0.4f);
  say("Throw it to the trush bin");
  // The hand may have moved during those 0.4 s, so the bag is set on the anchor's present position
  // before it is parented. If either is null, both steps are skipped.
  if (Poly && PolyONhandPos) {
    Poly->transform().setPosition(PolyONhandPos->position());
    parentTo(Poly, PolyONhandPos);
  }
  setCollider(Bin, true);
  setBlinking(Bin, true);
}

void cleaning_organising::ThrowPoly() { run(polyToBin()); }

Routine cleaning_organising::polyToBin() {
  // Takes back the hand layer given in polyToHand before the bag leaves the hand.
  if (Poly) Poly->layer = layers::kDefault;
  makeRoot(Poly);
  interaction(Bin, false, false, true, false);
  // The lid slides along z only, from 0 when closed to 0.3 when open, and must be open before the
  // bag jumps. The closing move at the end is not awaited, as nothing here depends on it.
  co_await localMoveTo(binlid, {0.15f, 0.42f, 0.3f}, 0.4f);
  jumpTo(Poly, polyOnBinPos, 2.0f, 1, 0.4f);
  co_await rotateTo(Poly, polyOnBinPos, 0.4f);
  DirtOnhand();
  say("Now wash your hands");
  handdwashColiderOn();
  localMoveTo(binlid, {0.15f, 0.42f, 0}, 0.4f);
}

// --- hands ---

// The whole hand takes the texture: the palm and every part under it (fingers, thumb, arm).
void cleaning_organising::setHandTexture(const std::string& texture) {
  if (!hand) return;
  // Walks the hierarchy with an explicit stack. A part without a MeshRenderer gets no texture, but
  // its children are still visited; the order does not matter because each part receives the same
  // texture.
  std::vector<Transform*> parts{&hand->transform()};
  while (!parts.empty()) {
    Transform* t = parts.back();
    parts.pop_back();
    if (MeshRenderer* r = t->gameObject().getComponent<MeshRenderer>()) r->setTexture(texture);
    parts.insert(parts.end(), t->children().begin(), t->children().end());
  }
}

void cleaning_organising::DirtOnhand() { setHandTexture(DirtOnhandTexture); }
void cleaning_organising::clearDirt() { setHandTexture(cleanhandTrxtue); }

void cleaning_organising::handdwashColiderOn() {
  setCollider(Handwash, true);
  setBlinking(Handwash, true);
}

// The caller supplies the prompt shown after the washing. It is passed by value because
// HandwashAnimationTiming still needs it 12 s later.
void cleaning_organising::WashHandTask(std::string text) {
  audio().washHand();
  show(WashingHandTask, true);
  playerOff();
  clearAction();
  run(HandwashAnimationTiming(text));
  interaction(Handwash, false, false, true, false);
}

Routine cleaning_organising::HandwashAnimationTiming(std::string text) {
  co_await wait(12.0f);
  show(WashingHandTask, false);
  playerOn();
  say(text);
  // The clean texture is set only at the end, so the hands keep their dirt until the washing view
  // is gone.
  clearDirt();
}

}  // namespace zk

using zk::cleaning_organising;

ZK_REGISTER_COMPONENT(cleaning_organising) {
  ZK_FIELDS(schema, cleaning_organising, DirtOnhandTexture, cleanhandTrxtue);
  ZK_REFS(schema, cleaning_organising, PlateList, plateInsidePosList, PlateList2, PlatePos, AppleList,
          OranngeApplePosList, OrangeList, OranngeApplePosList2, StrawberyList, StrawberyPosList, DirtList, DirtPos);
  ZK_REFS(schema, cleaning_organising, CleanPlatePoint, PlateCleaningTask, washingMachineDoor, Platestand, BubbleVfx,
          ShineVfx, DirtyPlates, cleanPlate, mainDIswasher, FakedishWasher, OrganisePlateTask, shineVFx2);
  ZK_REFS(schema, cleaning_organising, fruitsOrganisnigPoint, fruitsOrganisnigPoint2, fruitsVegCamera, apples, oranges,
          strawbery, AppleOrganizerBox, OrangesOrganizerBox, StrawberyOrganiserBox, ApllePos, OrangePos, strawberyPos,
          AppleOnBox, orangesOnBox, StrawberyOnBox, boXPosOnhand, AppleBox, OrangeBox, strawberyBox, AplleBoxPos,
          OrangeBoxPos, strawberyboxpos, FinalsApples, FinalOrange, finalstrawbery);
  ZK_REFS(schema, cleaning_organising, DirtTaskPoint, DirtTask, Poly, PolyONhandPos, polyOnBinPos, Bin, binlid);
  ZK_REFS(schema, cleaning_organising, hand, Handwash, WashingHandTask);
  // Handler names are strings of their own: renaming a method does not change them, but editing a
  // string breaks whatever refers to the handler by that name.
  schema.handler("cleantaskStart", &cleaning_organising::cleantaskStart)
      .handler("clean_plateTask", &cleaning_organising::clean_plateTask)
      .handler("clean_plateStrat", &cleaning_organising::clean_plateStrat)
      .handler("Organise_plateStrat", &cleaning_organising::Organise_plateStrat)
      .handler("organisingTaskStart", &cleaning_organising::organisingTaskStart)
      .handler("CameraOn", &cleaning_organising::CameraOn)
      .handler("OrganiseApples", &cleaning_organising::OrganiseApples)
      .handler("TakeBoxOnhand", &cleaning_organising::TakeBoxOnhand)
      .handler("PlaceicecreamOnBowl", &cleaning_organising::PlaceicecreamOnBowl)
      .handler("DirtCollectionPoint", &cleaning_organising::DirtCollectionPoint)
      .handler("DirtTaskStart", &cleaning_organising::DirtTaskStart)
      .handler("coolectDirt", &cleaning_organising::coolectDirt)
      .handler("TakePoly", &cleaning_organising::TakePoly)
      .handler("ThrowPoly", &cleaning_organising::ThrowPoly)
      .handler("WashHandTask", &cleaning_organising::WashHandTask)
      .handler("DirtOnhand", &cleaning_organising::DirtOnhand)
      .handler("handdwashColiderOn", &cleaning_organising::handdwashColiderOn)
      .handler("clearDirt", &cleaning_organising::clearDirt);
}
