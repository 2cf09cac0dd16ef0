/*
 * Each handler sets the active flag of the object the component sits on; Toggle reads that
 * object's own flag, so a hidden parent does not affect which way it flips.
 */
#include "game/restaurant/PanelSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zk {

void PanelSwitch::Show() { gameObject().setActive(true); }
void PanelSwitch::Hide() { gameObject().setActive(false); }
void PanelSwitch::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

}  // namespace zk

using zk::PanelSwitch;

ZK_REGISTER_COMPONENT(PanelSwitch) {
  schema.handler("Show", &PanelSwitch::Show).handler("Hide", &PanelSwitch::Hide).handler("Toggle", &PanelSwitch::Toggle);
}
