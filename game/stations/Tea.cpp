/*
 * Runs a tea order as a chain of presses, where a handler starts the motion and a timed routine
 * then awaits the next object. Water leads straight to the kettle switch, while milk goes through
 * sugar first; from there boiling, pouring, dipping and taking the tray are common to all three
 * teas. Switch serves twice, pressed once to boil and again to pour. ResetTeaTask prepares the
 * corner for the next order.
 */
#include "game/stations/Tea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/Moves.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

void Tea::TeaTaskStart(std::string name) {
  show(ElectricKetttle, true);
  if (TeaMakerLead) TeaMakerLead->transform().setLocalEulerAngles({0, 0, 109});  // the lid opens
  show(TeaTray, true);
  if (name == "blackTea") {
    show(BlackTeabag, true);
    await(Water);
    say("Pick up the water pot and pour water into the kettle ");
  } else if (name == "MilkTea") {
    show(BlackTeabag, true);
    await(Milk);
    say("Pick up the milk and pour milk into the kettle ");
  } else if (name == "GrnTea") {
    // The black box may still be showing from an earlier order, since ResetTeaTask hides only the
    // green one. That is also why the other two branches need not hide the green box.
    show(BlackTeabag, false);
    show(GreenTeabag, true);
    await(Water);
    say("Pick up the water pot and pour water into the kettle ");
  } else {
    unknownArgument("TeaTaskStart", name);
  }
}

void Tea::PutWaterMilk(std::string name) {
  if (name == "milk") {
    markTaken(Milk);
    charge("Milk", 30);
    // Both routines start now and run side by side. The jug arrives after 0.7 s and the stream
    // shows; MilkStayTiming hides it at 5 s, leaving about 4.3 s of pouring. The stay must remain
    // longer than the flight.
    run(jumpAndPour(Milk, milkPourPos, MilkVfx, &AudioManager::LiquidItemPouring, 0.3f, 0.7f));
    run(MilkStayTiming());
    clearAction();
  } else if (name == "Water") {
    markTaken(Water);
    charge("WATER", 15);
    run(jumpAndPour(Water, WaterPourPos, WaterVFx, &AudioManager::LiquidItemPouring, 0.3f, 0.7f));
    run(WaterforCfeeStayTiming());
    clearAction();
  } else {
    unknownArgument("PutWaterMilk", name);
  }
}

Routine Tea::MilkStayTiming() {
  co_await wait(5.0f);
  show(MilkVfx, false);
  co_await moves::putBack(Milk, MilkPosOnounter, 0.7f, 0.7f);
  say("Pick up the sugar and pour into the kettle ");
  await(sugar);
}

Routine Tea::WaterforCfeeStayTiming() {
  co_await wait(5.0f);
  show(WaterVFx, false);
  co_await moves::putBack(Water, WaterPosOnounter, 0.7f, 0.7f);
  // Plain water needs no sugar, so the switch comes next; MilkStayTiming awaits the sugar instead.
  await(Switch);
  say("Turn on the kettle ");
}

void Tea::Sugar() {
  charge("SUGAR", 30);
  run(jumpAndPour(sugar, sugarpourpoa, Sugarvfx, &AudioManager::PowderItemPouring, 0.3f, 0.7f));
  markTaken(sugar);
  run(SugarStayTiming());
  clearAction();
}

Routine Tea::SugarStayTiming() {
  co_await wait(5.0f);
  show(Sugarvfx, false);
  co_await moves::putBack(sugar, sugarPointOnCounter, 0.7f, 0.7f);
  await(Switch);
  say("Turn on the kettle ");
}

void Tea::TurnOnSwitch() {
  show(BoilVfx, true);
  audio().WaterBoilig();
  audio().Timersfx();
  if (TeaMakerLead) TeaMakerLead->transform().setLocalEulerAngles({0, 0, 0});  // the lid closes
  clock(true);
  say("Wait for the tea to get done");
  markTaken(Switch);
  resetPose(Switch);  // it stops bobbing where it was pressed: it boils on its base
  run(WaterBoilTiming());
  clearAction();
}

Routine Tea::WaterBoilTiming() {
  co_await wait(10.5f);
  show(BoilVfx, false);
  audio().stopSlot(AudioManager::kWaterBoilig);
  clock(false);
  // Raised before the kettle is offered again, so a press on it already finds the flag up.
  teadone = true;
  await(Switch);
  say("Now pick up the kettle and pour it into the cup ");
}

// Does not test teadone itself; the caller does. The stream runs from about 0.7 s until
// kettleStayTiming hides it at 5.5 s.
void Tea::KettlePour() {
  run(jumpAndPour(Switch, KettlePourPos, KettleVfx, &AudioManager::TeaoffePour, 0.3f, 0.7f));
  markTaken(Switch);
  run(kettleStayTiming());
  clearAction();
}

Routine Tea::kettleStayTiming() {
  co_await wait(5.5f);
  show(KettleVfx, false);
  co_await moves::putBack(Switch, KettleposOncounter, 0.7f, 0.7f);
  await(BlackTeabag);
  await(GreenTeabag);
  say("Pick up the tea bag");
}

// The press stays set: the tray only becomes findable when the tea has grown.
void Tea::teaBagAnim(std::string name) {
  // kettleStayTiming awaited both boxes whatever the order, so both are marked taken here.
  markTaken(BlackTeabag);
  markTaken(GreenTeabag);
  // A taken box stops bobbing where it was pressed; the one on show goes back down on the
  // counter, or the next order would find it hanging in the air.
  for (GameObject* box : {BlackTeabag, GreenTeabag})
    if (box && box->activeInHierarchy()) resetPose(box);
  show(TeaBaganimation, true);
  if (name == "blackTea")
    run(dip(BlackTea));
  else if (name == "MilkTea")
    run(dip(MilkTea));
  else if (name == "GrnTea")
    run(dip(GreenTea));
  else
    unknownArgument("teaBagAnim", name);
}

Routine Tea::dip(GameObject* teaBody) {
  // Parented first because the tweens are local to TeaPos. They share one length, 4.5 s, so
  // waiting on the move also covers the growth.
  parentTo(teaBody, TeaPos);
  scaleTo(teaBody, {1, 1, 1}, 4.5f);
  co_await localMoveTo(teaBody, {0, 0, 0}, 4.5f);
  show(TeaBaganimation, false);
  awaitWithoutBobbing(TeaTray);
  say("Now take the tray");
}

void Tea::TakeTray() {
  carryLayer(TeaTray);
  markTaken(TeaTray);
  run(trayToHand(tray ? tray->TrayOnHandPosition : nullptr));
  clearAction();
}

Routine Tea::trayToHand(Transform* hand) {
  co_await moves::takeIntoHand(TeaTray, hand, {.scaleAdd = {1, 1, 1}, .land = moves::Carry::Land::SnapPosition});
  say("Deliver at the delivery Window ");
  if (tray) show(tray->DeliverPoint, true);
}

void Tea::ResetTeaTask() {
  scaleTo(GreenTea, {0, 0, 0}, 4.5f);
  scaleTo(BlackTea, {0, 0, 0}, 4.5f);
  scaleTo(MilkTea, {0, 0, 0}, 4.5f);
  // resetPose restores position and rotation but not scale, which the carry changed, so the scale
  // gets its own tween. The tray also has to leave the hand, or it would keep following the
  // player.
  scaleTo(TeaTray, {48, 46, 63}, 0.8f);
  parentTo(TeaTray, TeaTask);
  resetPose(TeaTray);
  floorLayer(TeaTray);
  show(GreenTeabag, false);
  show(ElectricKetttle, false);
}


}  // namespace zk

using zk::Tea;

ZK_REGISTER_COMPONENT(Tea) {
  ZK_FIELDS(schema, Tea, teadone);
  ZK_REFS(schema, Tea, ElectricKetttle, TeaMakerLead, Switch, KettlePourPos, KettleposOncounter, BoilVfx, KettleVfx,
          Water, WaterPourPos, WaterPosOnounter, WaterVFx, Milk, milkPourPos, MilkPosOnounter, MilkVfx, sugar,
          sugarpourpoa, sugarPointOnCounter, Sugarvfx, BlackTeabag, GreenTeabag, TeaBaganimation, BlackTea, GreenTea,
          MilkTea, TeaPos, TeaTray, TeaTask);
  // Handlers are looked up by these strings, so renaming a method here must leave its string as
  // callers use it.
  schema.handler("TeaTaskStart", &Tea::TeaTaskStart)
      .handler("PutWaterMilk", &Tea::PutWaterMilk)
      .handler("Sugar", &Tea::Sugar)
      .handler("TurnOnSwitch", &Tea::TurnOnSwitch)
      .handler("KettlePour", &Tea::KettlePour)
      .handler("teaBagAnim", &Tea::teaBagAnim)
      .handler("TakeTray", &Tea::TakeTray)
      .handler("ResetTeaTask", &Tea::ResetTeaTask);
}
