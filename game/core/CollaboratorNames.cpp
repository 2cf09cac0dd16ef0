// The scene-object names components find their collaborators by when they start. Each one
// must belong to a single object of a scene: the scene loader reports a second one.
#include "engine/core/Registry.h"

namespace zk {
namespace {

const bool kRegistered = [] {
  for (const char* name : {"GameManager", "ResturentGameManager", "DetectionManager", "Hands", "Numbercounter",
                           "TaskManager", "FoodTrayManager"})
    LookupNames::instance().add(name);
  return true;
}();

}  // namespace
}  // namespace zk
