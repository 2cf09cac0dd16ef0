// The highlight switch of a task object: the object the current step waits for blinks,
// bobs and can be found by the view ray; once taken its own colour comes back and it can
// no longer be found. `objectInteraction` switches the object's collider, ObjectBlinking,
// ObjectColorReset and Up_Down at once; a part the object does not carry (or a null
// object) is skipped. Stations, trays and levels call this, never the parts one by one.
#pragma once

namespace zk {

class GameObject;
class MeshRenderer;

struct Highlight {
  // The combinations the game uses (collider, blinking, colour reset, bobbing).
  enum State {
    Awaited,         // on  on  off on : findable, blinking, bobbing
    AwaitedInPlace,  // on  on  off off: machines and whatever must not move
    Hint,            // off on  off off: blinking, not yet findable
    Findable,        // on  off off off
    Taken,           // off off on  off: own colour back, no longer findable
    Off,             // off off off off
  };

  static void objectInteraction(GameObject* myobj, bool colider, bool blinking, bool colorResset, bool updown);
  static void set(GameObject* obj, State s);

  // The renderer whose material the highlight tints: the object's own, else the first one
  // below it (a task object may be a group of meshes).
  static MeshRenderer* rendererOf(GameObject& obj);
};

}  // namespace zk
