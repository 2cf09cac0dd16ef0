/*
 * Records the object's world position and rotation at start, overwriting values loaded from the
 * scene; an angle of -90 is stored as 270.
 */
#include "game/core/ObjectPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zk {

void ObjectPos::start() {
  Temppos = transform().position();
  Vec3 e = transform().eulerAngles();
  tempRot = Vec3(normalizeAngle(e.x), normalizeAngle(e.y), normalizeAngle(e.z));
}

}  // namespace zk

using zk::ObjectPos;

ZK_REGISTER_COMPONENT(ObjectPos) { schema.field("Temppos", &ObjectPos::Temppos).field("tempRot", &ObjectPos::tempRot); }
