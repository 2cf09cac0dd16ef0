// The cake's own path of the bakery, after the dough chain has poured the batter into the
// mold: the mold into the oven, the gloves, the baked cake to the counter and onto the cake
// board, a sauce, whipped cream and the topping ("chocolate": cherries, "berry":
// strawberries), the cake tray into the hands; and the reset after the delivery.
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk {

namespace {
const Vec3 kInHand{0.2f, 0.05f, 0.2f};  // what the mold and the baked cake add to the hand anchor's scale
}

// --- order start ---

void forcake_bread_cokkies::forCake() {
  show(cakeTaskElement, true);
  show(cakemold, true);
  show(CakeBoard, true);
}

// --- oven and gloves ---

// The press stays set: the oven is only findable once the mold is in hand.
void forcake_bread_cokkies::TakeMold() { run(moldInHand()); }

// The oven becomes a target only after the 0.4 s flight to the hand, so the mold cannot be put in
// before it is held.
Routine forcake_bread_cokkies::moldInHand() {
  co_await takeIntoHand(cakemold, moldOnhand, kInHand, 0.4f);
  awaitWithoutBobbing(oven);
  say("Place it into the Oven ");
}

void forcake_bread_cokkies::for_cakeMaking() {
  markTaken(oven);
  run(moldIntoOven());
  clearAction();
}

Routine forcake_bread_cokkies::moldIntoOven() {
  co_await ovenDoor(true, 0.4f);
  floorLayer(cakemold);
  // The bake is started before the mold moves and both run together. The mold lands after 0.2 s
  // and the door begins to close after 0.5 s, so the flight must stay shorter than that first
  // wait.
  run(cakeMake_Timing());
  moveTo(cakemold, moldposonoven, 0.2f);
  co_await rotateTo(cakemold, moldposonoven, 0.2f);
  show(cakemold, false);
  show(CakeM0ldOnOven, true);
}

// Takes 0.5 s plus 10.5 s, so the cake is ready about 11 s after the start. CakeM0ldOnOven, hidden
// here at the end, was shown by moldIntoOven at about 0.2 s; the order of the two holds only
// through these times.
Routine forcake_bread_cokkies::cakeMake_Timing() {
  co_await wait(0.5f);
  audio().OvenSfx();
  audio().Timersfx();
  say("Wait for the cake to be baked");
  ovenDoor(false, 0.2f);
  clock(true);
  show(OvenLight, true);

  co_await wait(10.5f);
  show(CakeM0ldOnOven, false);
  clock(false);
  show(OvenLight, false);
  show(BackedCake, true);
  say("Wear the gloves ");
  markTaken(ovenBody);
  // The baked cake is already visible here, but the gloves are the next step. They stay in use
  // until PutThecakeOnCabinet ends the gloves task.
  GlovesColiderOn();
  ovenDoor(true, 0.6f);
}

// The press stays set: the counter is only findable once the cake is in hand.
void forcake_bread_cokkies::TakeBackedCake() { run(bakedCakeInHand()); }

Routine forcake_bread_cokkies::bakedCakeInHand() {
  co_await takeIntoHand(BackedCake, moldOnhand, kInHand, 0.4f);
  ovenDoor(false, 0.6f);
  say("Place it into the kitchen counter ");
  // The board is rendered only as long as it is the target; PutThecakeOnCabinet switches the
  // renderer off again once the cake is put down.
  setRenderer(CakeBoard, true);
  awaitWithoutBobbing(CakeBoard);
}

void forcake_bread_cokkies::PutThecakeOnCabinet() {
  glovesTaskDone();
  markTaken(CakeBoard);
  setRenderer(CakeBoard, false);
  floorLayer(BackedCake);
  run(cakeToCounter());
}

// Three objects stand for the cake in turn: BackedCake is carried, bakedcakeOnCabinet rests on the
// counter, and cake is the one that the player presses next.
Routine forcake_bread_cokkies::cakeToCounter() {
  moveTo(BackedCake, BackedCakePosOncabinet, 0.3f);
  co_await rotateTo(BackedCake, BackedCakePosOncabinet, 0.3f);
  show(BackedCake, false);
  show(bakedcakeOnCabinet, true);
  say("Put the cake on the cake board ");
  awaitWithoutBobbing(cake);
}

// --- decoration and hand-over ---

void forcake_bread_cokkies::putcakOnTheCakeBoard(std::string name) {
  run(cakeToBoard(name));
  clearAction();
}

Routine forcake_bread_cokkies::cakeToBoard(std::string name) {
  jumpTo(cake, cakePosOncakeBoard, 0.3f, 1, 1.0f);
  // The jump takes 1.0 s and the rotation 1.3 s, so awaiting the longer one makes sure that both
  // are over before the cake is swapped. If the jump is made longer than the rotation, the await
  // has to move to it.
  co_await rotateTo(cake, cakePosOncakeBoard, 1.3f);
  show(cake, false);
  show(cakeOnBoard, true);
  // The name decides which sauce bottle is opened. An unknown name is reported and opens neither,
  // so the chain stops with the cake on the board.
  if (name == "chocolate") {
    say("Pour  chocolate sauce ");
    await(chcolatesauce);
  } else if (name == "berry") {
    say("Pour  strawberry  sauce");
    await(strawberrysauce);
  } else {
    unknownArgument("putcakOnTheCakeBoard", name);
  }
}

void forcake_bread_cokkies::putChocolateSauce(std::string name) {
  if (name == "chocolate")
    markTaken(chcolatesauce);
  else if (name == "berry")
    markTaken(strawberrysauce);
  else
    unknownArgument("putChocolateSauce", name);
  // Runs for an unknown name too, but sauceOnCake then returns at once and does not report it a
  // second time.
  run(sauceOnCake(name));
  clearAction();
}

// Brings the bottle over the cake, then starts the effect and the growth of the sauce layer
// together. The layer grows over 2.5 s, the same time that ChocosaucePour_Timing waits before it
// stops the effect, so the two values have to be changed together.
Routine forcake_bread_cokkies::sauceOnCake(std::string name) {
  const bool chocolate = name == "chocolate";
  if (!chocolate && name != "berry") co_return;
  GameObject* bottle = chocolate ? chcolatesauce : strawberrysauce;
  jumpTo(bottle, chocoSaucePourPos, 0.3f, 1, 1.0f);
  co_await rotateTo(bottle, chocoSaucePourPos, 1.3f);
  show(chocolate ? chocolatSauceVfx : strawberyyVfX, true);
  if (chocolate)
    scaleTo(chocolatelayer, {2.7f, 2.7f, 2.7f}, 2.5f);
  else
    scaleTo(StrawberyLayer, {5, 5, 5}, 2.5f);
  run(ChocosaucePour_Timing(name));
}

// Ends the pouring and takes the bottle back, and only then opens the whipped cream. From the
// press on the bottle that is 1.3 s to get there, 2.5 s of pouring and 1.3 s back, about 5.1 s in
// all.
Routine forcake_bread_cokkies::ChocosaucePour_Timing(std::string name) {
  co_await wait(2.5f);
  if (name == "chocolate") {
    show(chocolatSauceVfx, false);
    moveTo(chcolatesauce, chocoSaucePosOnCabinet, 1.0f);
    co_await rotateTo(chcolatesauce, chocoSaucePosOnCabinet, 1.3f);
  } else if (name == "berry") {
    show(strawberyyVfX, false);
    moveTo(strawberrysauce, strawberySosPosOncanimet, 1.0f);
    co_await rotateTo(strawberrysauce, strawberySosPosOncanimet, 1.3f);
  } else {
    co_return;
  }
  awaitWithoutBobbing(whippedCream);
  say("Decorate with the whipped cream ");
}

void forcake_bread_cokkies::ForwhippedCream(std::string name) {
  // The cream object is hidden while whippedcreamAnim plays in its place; WhippedCream_Timing
  // swaps them back after 4.5 s.
  show(whippedCream, false);
  show(whippedcreamAnim, true);
  run(WhippedCream_Timing(name));
  clearAction();
}

Routine forcake_bread_cokkies::WhippedCream_Timing(std::string name) {
  co_await wait(4.5f);
  show(whippedCream, true);
  markTaken(whippedCream);
  show(whippedcreamAnim, false);
  if (name == "chocolate") {
    show(whippedCreamOnCake, true);
    // The collider is on the topping and the blinking on its plate, so toppingOnCake has to end
    // both separately.
    setCollider(Cherry, true);
    setBlinking(CherryPlate, true);
    say("Pick some cherries ");
  } else if (name == "berry") {
    show(whippedcreamOnStrawberyCake, true);
    setCollider(strawberry, true);
    setBlinking(berryPlate, true);
    say("Pick some Strawberries ");
  } else {
    unknownArgument("ForwhippedCream", name);
  }
}

void forcake_bread_cokkies::Put_Cherry(std::string name) {
  run(toppingOnCake(name));
  clearAction();
}

Routine forcake_bread_cokkies::toppingOnCake(std::string name) {
  const bool chocolate = name == "chocolate";
  // Returns before anything is touched, so an unknown name leaves the topping and its plate
  // unchanged.
  if (!chocolate && name != "berry") {
    unknownArgument("Put_Cherry", name);
    co_return;
  }
  GameObject* topping = chocolate ? Cherry : strawberry;
  const float seconds = chocolate ? 1.0f : 0.4f;  // the strawberries land sooner
  markTaken(chocolate ? CherryPlate : berryPlate);
  setCollider(topping, false);
  // Jump and rotation use the same duration, 1.0 s for the cherries and 0.4 s for the
  // strawberries, so one co_await covers both. Both toppings fly to the same point, cherryPos.
  jumpTo(topping, cherryPos, 0.5f, 1, seconds);
  co_await rotateTo(topping, cherryPos, seconds);
  show(topping, false);
  show(chocolate ? CherryOnCake : StrawberyOncake, true);
  awaitWithoutBobbing(CakeTrayForDelivery);
  say("Take the tray");
}

void forcake_bread_cokkies::TakeDecoratedcakeCake() {
  // The cake on the counter is hidden only now, when the decorated one leaves on its tray.
  show(bakedcakeOnCabinet, false);
  run(cakeTrayInHand());
  clearAction();
}

Routine forcake_bread_cokkies::cakeTrayInHand() {
  // Without a tray object there is neither a hand position nor a delivery point to show.
  co_await takeIntoHand(CakeTrayForDelivery, tray ? tray->TrayOnHandPosition : nullptr, {1, 1, 1}, 0.4f);
  say("Deliver at the delivery Window");
  if (tray) show(tray->DeliverPoint, true);
}

// --- the reset after delivery ---

// Only "berry" (what the delivery passes) clears the decorations, both cakes' alike; any
// other name leaves the sauce and toppings of the delivered cake for the next one.
void forcake_bread_cokkies::cakeTaskElementReset(std::string name) {
  show(cakeTaskElement, false);
  // The batter shrinks back to nothing over 5.5 s, so the mold is empty for the next cake only
  // after that time, not when this call returns.
  scaleTo(cakemixtureOnMold, {0, 0, 0}, 5.5f);
  localMoveTo(cakemixtureOnMold, {0, 0, 0}, 5.5f);

  scaleTo(cakemold, {0.67f, 0.21f, 0.67f}, 0.8f);
  // The carried objects go back under the task group, as taking them into the hand had moved them
  // elsewhere. Without a task group their parent is left as it is, but scale and pose are still
  // restored.
  if (cakeTaskElement) parentTo(cakemold, &cakeTaskElement->transform());
  resetPose(cakemold);

  if (cakeTaskElement) parentTo(BackedCake, &cakeTaskElement->transform());
  scaleTo(BackedCake, {0.58f, 0.17f, 0.59f}, 0.8f);
  resetPose(BackedCake);
  resetPose(cake);
  resetPose(Cherry);
  resetPose(strawberry);

  if (cakeTaskElement) parentTo(CakeTrayForDelivery, &cakeTaskElement->transform());
  if (CakeTrayForDelivery) CakeTrayForDelivery->layer = 0;
  show(CakeTrayForDelivery, true);
  scaleTo(CakeTrayForDelivery, {54, 51, 68}, 0.8f);
  resetPose(CakeTrayForDelivery);
  floorLayer(CakeTrayForDelivery);

  show(cakeOnBoard, false);
  // The routines hid these three one by one as their fixed copies appeared on the cake. They must
  // be turned on again here, because forCake shows only the group, the mold and the board.
  show(Cherry, true);
  show(strawberry, true);
  show(cake, true);

  if (name == "berry") {
    // Both layers go back to zero scale, the value from which the next pour grows them, to 2.7 for
    // chocolate or 5 for strawberry.
    scaleTo(StrawberyLayer, {0, 0, 0}, 2.5f);
    scaleTo(chocolatelayer, {0, 0, 0}, 2.5f);
    for (GameObject* o : {whippedcreamOnStrawberyCake, StrawberyOncake, whippedCreamOnCake, CherryOnCake}) show(o, false);
  }
}

void forcake_bread_cokkies::describeCake(Schema<forcake_bread_cokkies>& schema) {
  // Covers the cake's own fields only; shared ones used above, such as oven, OvenLight and tray,
  // are not in this list. The handlers below are registered under strings, so renaming a method
  // does not change the name it is registered under.
  ZK_REFS(schema, forcake_bread_cokkies, cakeTaskElement, cakemold, moldOnhand, cakemixtureOnMold, cakeMixerPos,
          CakeM0ldOnOven, BackedCake, CakeBoard, BackedCakePosOncabinet, bakedcakeOnCabinet, cake, cakePosOncakeBoard,
          cakeOnBoard, chcolatesauce, strawberrysauce, chocoSaucePourPos, chocoSaucePosOnCabinet,
          strawberySosPosOncanimet, chocolatSauceVfx, strawberyyVfX, chocolatelayer, StrawberyLayer, whippedCream,
          whippedcreamAnim, whippedCreamOnCake, whippedcreamOnStrawberyCake, Cherry, CherryPlate, strawberry, berryPlate,
          cherryPos, CherryOnCake, StrawberyOncake, CakeTrayForDelivery);
  schema.handler("forCake", &forcake_bread_cokkies::forCake)
      .handler("TakeMold", &forcake_bread_cokkies::TakeMold)
      .handler("for_cakeMaking", &forcake_bread_cokkies::for_cakeMaking)
      .handler("TakeBackedCake", &forcake_bread_cokkies::TakeBackedCake)
      .handler("PutThecakeOnCabinet", &forcake_bread_cokkies::PutThecakeOnCabinet)
      .handler("putcakOnTheCakeBoard", &forcake_bread_cokkies::putcakOnTheCakeBoard)
      .handler("putChocolateSauce", &forcake_bread_cokkies::putChocolateSauce)
      .handler("ForwhippedCream", &forcake_bread_cokkies::ForwhippedCream)
      .handler("Put_Cherry", &forcake_bread_cokkies::Put_Cherry)
      .handler("TakeDecoratedcakeCake", &forcake_bread_cokkies::TakeDecoratedcakeCake)
      .handler("cakeTaskElementReset", &forcake_bread_cokkies::cakeTaskElementReset);
}

}  // namespace zk
