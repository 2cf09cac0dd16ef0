// PlayerPointDetection (on the player's "Hands"): remembers the tag of the last trigger
// volume the hands entered. Leaving a volume changes nothing; level scripts wait for
// pointName to equal the tag of a walk-to point.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zk {

class PlayerPointDetection : public Component {
 public:
  std::string pointName;

  // Solid things the hands brush against (walls, counters) are not points.
  void onTriggerEnter(Collider& other) override;
};

}  // namespace zk
