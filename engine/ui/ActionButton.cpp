/*
 * Registers the action button with its interactable flag as a scene field.
 */
#include "engine/ui/ActionButton.h"

#include "engine/core/Registry.h"

using zk::ActionButton;

ZK_REGISTER_COMPONENT(ActionButton) { schema.field("interactable", &ActionButton::interactable); }
