// Vibration: a short buzz of the phone's motor. Desktop machines have none: the call is
// logged at debug level and counted, so tests can see that a buzz was asked for. Whether
// to buzz at all is the game's setting ("vibrationActive"), checked by the caller.
#pragma once

namespace zk {

struct Vibration {
  static void vibrate();
  static int count();  // buzzes asked for since start (or the last Engine reset)
};

}  // namespace zk
