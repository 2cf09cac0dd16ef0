/*
 * Writes maincolor on each update while enabled, not just once, so a tint set by other code is
 * replaced at the next update.
 */
#include "game/core/ObjectColorReset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Highlight.h"

namespace zk {

void ObjectColorReset::awake() { renderer_ = Highlight::rendererOf(gameObject()); }

void ObjectColorReset::update() {
  if (renderer_) renderer_->setMaterialColor(maincolor);
}

}  // namespace zk

using zk::ObjectColorReset;

ZK_REGISTER_COMPONENT(ObjectColorReset) { schema.field("maincolor", &ObjectColorReset::maincolor); }
