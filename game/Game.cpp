#include "game/Game.h"

namespace zk::game {
const char* version() { return "0.1"; }
}  // namespace zk::game
