// ServicePump: advances the store and network services once per frame from the engine's
// frame-start hook, so nothing in them ever runs off the main loop or blocks a frame: the
// ads SDK and the review service by unscaled time (a full-screen ad pauses the game's time
// scale, the SDK must not pause with it), and every connectivity probe still running.
// Depends on: engine/core (frame hooks, statics), engine/platform.
#pragma once

#include <memory>
#include <vector>

namespace zk {

class HttpProbe;

class ServicePump {
 public:
  // Polls the probe once per frame until it has answered or is dropped by its owner.
  static void track(const std::shared_ptr<HttpProbe>& probe);
  static std::size_t trackedProbes();

  // One frame of every service; the frame hook calls it, tests may too.
  static void pumpFrame(float unscaledDt);

 private:
  static std::vector<std::weak_ptr<HttpProbe>>& probes();
};

}  // namespace zk
