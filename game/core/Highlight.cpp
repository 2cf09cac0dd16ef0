/*
 * Maps a named highlight state to four on/off flags through a table and applies them to whichever
 * of the four components the object carries. Components stay attached and are only enabled or
 * disabled, so states can be switched in either direction.
 */
#include "game/core/Highlight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/Up_Down.h"

namespace zk {

void Highlight::objectInteraction(GameObject* myobj, bool colider, bool blinking, bool colorResset, bool updown) {
  if (!myobj) return;
  if (auto* c = myobj->getComponent<Collider>()) c->setEnabled(colider);
  if (auto* b = myobj->getComponent<ObjectBlinking>()) b->setEnabled(blinking);
  if (auto* r = myobj->getComponent<ObjectColorReset>()) r->setEnabled(colorResset);
  if (auto* u = myobj->getComponent<Up_Down>()) u->setEnabled(updown);
}

void Highlight::set(GameObject* obj, State s) {
  struct Row {
    bool collider, blinking, colorReset, bobbing;
  };
  // Indexed by the enum's value, so rows must keep the enum's order: Taken is 4 and picks the
  // fifth row, which leaves only the colour reset on.
  static constexpr Row kRows[] = {
      {true, true, false, true},    // Awaited
      {true, true, false, false},   // AwaitedInPlace
      {false, true, false, false},  // Hint
      {true, false, false, false},  // Findable
      {false, false, true, false},  // Taken
      {false, false, false, false}, // Off
  };
  const Row& r = kRows[s];
  objectInteraction(obj, r.collider, r.blinking, r.colorReset, r.bobbing);
}

MeshRenderer* Highlight::rendererOf(GameObject& obj) { return obj.getComponentInChildren<MeshRenderer>(); }

}  // namespace zk
