// Level_button: two menu buttons that load a scene: the restaurant (build index 1) and
// the backstage room (build index 2).
#pragma once

#include "engine/core/Component.h"

namespace zk {

class Level_button : public Component {
 public:
  void scene_One();
  void scene_Two();
};

}  // namespace zk
