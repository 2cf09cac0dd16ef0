/*
 * Turns two handlers, registered by name, into scene loads through the shared SceneManager,
 * keeping no state.
 */
#include "game/restaurant/Level_button.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"

namespace zk {

// These fixed numbers must follow the build's scene order.
void Level_button::scene_One() { SceneManager::instance().loadScene(1); }
void Level_button::scene_Two() { SceneManager::instance().loadScene(2); }

}  // namespace zk

using zk::Level_button;

ZK_REGISTER_COMPONENT(Level_button) {
  schema.handler("scene_One", &Level_button::scene_One).handler("scene_Two", &Level_button::scene_Two);
}
