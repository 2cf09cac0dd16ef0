// Animator: plays a small keyframe clip while enabled (cutscene figures, the fade of the
// black canvas, spinning blades, clock hands). Each key may set any of position, rotation
// (Euler degrees), scale (all local) and colour (of the object's MeshRenderer); channels
// interpolate linearly between the keys that carry them. Enabling restarts the clip.
//
//   "clip": {"loop": true, "keys": [{"t": 0, "rotation": [0,0,0]}, {"t": 1, "rotation": [0,0,-360]}]}
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Animator : public Component {
 public:
  nlohmann::json clip = nlohmann::json::object();
  float speed = 1.0f;

  void onEnable() override;
  void update() override;

  float length() const { return length_; }
  float playTime() const { return time_; }
  bool finished() const { return !loop_ && time_ >= length_; }
  // Checks a clip; returns an error text or nothing (used by the scene validator).
  static std::optional<std::string> checkClip(const nlohmann::json& clip);

 private:
  struct Key {
    float t;
    std::optional<Vec3> position, rotation, scale;
    std::optional<Color> color;
  };
  void parse();
  void apply(float t);
  std::vector<Key> keys_;
  bool parsed_ = false;
  bool loop_ = false;
  float length_ = 0;
  float time_ = 0;
};

}  // namespace zk
